#include "dbf/engine_errors.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include "util/code_pages.h"
#include "util/platform/io_result.h"
#include "util/prompt_backend.h"

namespace vrk1::dbf {
namespace {

struct CodeEntry {
  int code;
  const char* utf8;
};

// The texts exactly as the engine stores them; trailing blanks belong to them.
constexpr CodeEntry kCodeTexts[] = {
    {0, "Unzulässiger DOS-Funktionscode"},
    {1, "Unzulässiger DOS-Funktionscode"},
    {code::kFileNotFound, "Datei nicht gefunden"},
    {code::kPathNotFound, "Pfad nicht gefunden"},
    {code::kTooManyOpenFiles, "Zu viele Dateien geöffnet"},
    {code::kAccessDenied, "Dateizugriff verweigert"},
    {6, "Unzulässiges Datei-Handle"},
    {8, "Zu wenig Speicher"},
    {9, "Unzulässige Speicherblock-Adresse"},
    {10, "Ungültige MS-DOS-Umgebung"},
    {11, "Unzulässiges Aufrufformat"},
    {12, "Unzulässiger Dateizugriff "},
    {13, "Datenfehler"},
    {14, "Ungültiges Peripheriegerät"},
    {15, "Unzulässige Laufwerknummer."},
    {16, "Entfernen des aktiven Verzeichnisses unzulässig"},
    {17, "Umbenennung auf ein anderes Laufwerk unzulässig"},
    {18, "Zu viele Dateien geöffnet"},
    {19, "Diskette schreibgeschützt"},
    {20, "Ungültiges Peripheriegerät"},
    {21, "Laufwerk nicht bereit"},
    {22, "Unbekannter Befehl"},
    {23, "Prüfsummenfehler"},
    {24, "Ungültiger Diskparameterblock"},
    {25, "Plattenpositionierungsfehler"},
    {26, "Unbekanntes Medium"},
    {27, "Sektor nicht gefunden."},
    {28, "Kein Papier im Drucker"},
    {29, "Schreibfehler bei Zugriff auf Peripheriegerät"},
    {30, "Lesefehler bei Zugriff auf Peripheriegerät"},
    {31, "Allgemeiner Fehler"},
    {code::kSharingViolation, "Fehler beim gemeinsamen Dateizugriff"},
    {33, "Fehler bei Dateisperre"},
    {34, "Unzulässiger Diskettenwechsel"},
    {35, "Zugriff zum Dateikontrollblock unmöglich"},
    {36, "Überlauf des gemeinsamen Dateipuffers"},
    {50, "Netzwerkanfrage nicht unterstützt"},
    {51, "Gerät mit Fernzugriff nicht bereit"},
    {52, "Doppelte Namensgebung auf Netzwerk"},
    {53, "Netzwerkname nicht gefunden"},
    {54, "Netzwerk überlastet"},
    {55, "Gerät nicht mehr auf dem Netzwerk vorhanden"},
    {56, "NetBios Befehlsgrenze überschritten"},
    {57, "Gerätefehler im Netzwerk-Adapter"},
    {58, "Falsche Antwort vom Netzwerk"},
    {59, "Unerwarteter Netzwerkfehler"},
    {60, "Konflikt beim Adapter mit Fernzugriff"},
    {code::kReadError, "Disketten-/Festplatten-Lesefehler"},
    {code::kWriteError, "Disketten-/Festplatten-Schreibfehler"},
    {102, "Datei nicht zugewiesen (assign)"},
    {103, "Datei nicht geöffnet"},
    {104, "Datei zur Eingabe nicht geöffnet"},
    {105, "Datei zur Ausgabe nicht geöffnet"},
    {106, "Unzulässiges Zahlenformat"},
    {kIoNameTooLong, "Dateiname zu lang"},
    {150, "Diskette schreibgeschützt"},
    {151, "Ungültiges Peripheriegerät"},
    {152, "Laufwerk nicht bereit"},
    {153, "Unbekannter Befehl"},
    {154, "Prüfsummenfehler"},
    {155, "Ungültiger Diskparameterblock"},
    {156, "Plattenpositionierungsfehler"},
    {157, "Unbekanntes Medium"},
    {158, "Sektor nicht gefunden."},
    {159, "Kein Papier im Drucker"},
    {160, "Schreibfehler bei Zugriff auf Peripheriegerät"},
    {161, "Lesefehler bei Zugriff auf Peripheriegerät"},
    {162, "Fehler beim gemeinsamen Dateizugriff"},
    {200, "Division durch Null"},
    {201, "Bereichsprüffehler"},
    {202, "Stapelüberlauf"},
    {203, "Heapüberlauf"},
    {204, "Unzulässige Zeigeroperation"},
    {205, "Fließkommaüberlauf"},
    {206, "Fließkommaunterlauf"},
    {207, "Fließkommafehler"},
    {208, "Overlay-Manager nicht installiert"},
    {209, "Overlay-Lesefehler"},
    {code::kNotDbase, "Keine dBASE-Datei"},
    {code::kBadField, "Unzulässige Feldangabe"},
    {code::kOutOfRange, "Anfrage außerhalb Bereich"},
    {code::kUnexpectedEof, "Unerwartetes Dateiende"},
    {code::kAlreadyInUse, "Datenbank wird bereits benutzt"},
    {code::kNoTableOpen, "Keine Datenbank (bzw. kein Arbeitsbereich) geöffnet."},
    {216, "Allgemeine Schutzverletzung (GPF)"},
    {code::kNoMemory, "Zu wenig Platz im Arbeitsspeicher"},
    {218, "Unzulässige Zeigervariable"},
    {219, "Datei-Handle nicht duplizierbar"},
    {code::kBadParameter, "Unzulässiger Parameter"},
    {221, "Index-Datei nicht geöffnet"},
    {code::kDamagedIndex, "Beschädigte Index-Datei"},
    {223, "Falsche Index-Version"},
    {224, "Zyklische Relation"},
    {code::kExclusiveRequired, "Exklusiver Zugriff erforderlich"},
    {226, "BROWSE nicht aktiv"},
    {code::kDiskSpace, "Speichermediumplatz unzureichend "},
    {code::kUnbalancedPushPop, "Anzahl Push/Pops nicht ausgeglichen "},
    {229, "dBASE IV Memo-Dateien nicht unterstützt"},
    {230, "Keine dBASE Variablen geladen"},
    {231, "Bildschirmbibliothek nicht gefunden"},
    {239, "Fehlender Doppelpunkt in der Zeitangabe"},
    {240, "Nicht-numerisches Zeichen in der Zeitangabe"},
    {241, "Ungültige Zeitangabe"},
    {242, "Negative Zeitangabe"},
    {243, "Negatives TimeDiff-Ergebnis"},
    {code::kInternal, "Interner RODIZ-Fehler"},
    {code::kBadBufferSize, "Unzulässige Größe des Datenpuffers"},
    {code::kBadMemoAddress, "Unzulässige Memo-Adresse"},
    {code::kMediumFull, "Speichermedium voll          "},
    {code::kMemoWriteError, "Memo-Schreibfehler"},
    {code::kMemoAlreadyOpen, "Memo ist bereits geöffnet"},
    {code::kMemoPackSpace, "Unzureichender Speichermediumplatz zum Packen der Memo-Datei"},
    {code::kMemoNotLockable, "Memo-Datei nicht sperrbar"},
    {code::kMemoNotUnlockable, "Memo-Datei nicht entsperrbar"},
    {code::kMemoBadOperation,
     "Unzulässige Memo-Operation: Datei nicht geöffnet oder kein Memo-Feld in der Datei"},
    {code::kNotForLists, "Nicht anwendbar bei eingebundenen Listen"},
    {1101, "Virtuelle Datei-Verwaltungs-Unit nicht eingebunden"},
    {1102, "Fehler in der Verwaltung der virtuellen Datei"},
    {code::kBadExecution, "Unzulässige Ausführung "},
    {code::kRecordNotLocked, "Datensatz nicht gesperrt"},
    {1201, "Datei nicht gesperrt"},
    {code::kSemaphoreFile,
     "Semaphore-Dateifehler. Abhilfe: Am Netzwerk anmelden oder SHARE.EXE vor dem Start von "
     "Windows laden"},
    {1300, "File format not supported"},
};

constexpr char kFatalCaption[] = "Programm angehalten.";

}  // namespace

std::string CodeText(int code) {
  for (const CodeEntry& entry : kCodeTexts) {
    if (entry.code == code) return Oem(entry.utf8);
  }
  return "Unbekannter Fehler";
}

std::string ErrorText(int code) {
  return "Fehler Nr. " + std::to_string(code) + " (" + CodeText(code) + ")";
}

int ShowProgramHalted(PromptBackend* box, const ProgramHalted& halt) {
  if (box != nullptr) {
    box->ShowError(OemToAnsi(kFatalCaption), OemToAnsi(halt.Message()));
  } else {
    std::fprintf(stderr, "%s\n%s\n", kFatalCaption, Cp850ToUtf8(halt.Message()).c_str());
  }
  return ErrorReporter::ExitStatus(halt.Code());
}

void ErrorReporter::SetQuietly(int code, std::string detail) {
  lastCode_ = fetchCode_ = code;
  detail_ = std::move(detail);
}

void ErrorReporter::Report(int code, std::string detail) {
  SetQuietly(code, std::move(detail));
  if (reporting_) React(code, detail_);
}

std::string ErrorReporter::FetchErrorDetail() {
  fetchCode_ = 0;
  return std::exchange(detail_, std::string());
}

void ErrorReporter::React(int code, const std::string& detail) {
  if (fatal_) return;
  if (code == 0) return;
  const std::string message = ErrorText(code) + "\r\n" + detail;
  if (raise_) throw ERodizError(code, message);
  fatal_ = true;
  throw ProgramHalted(code, message);
}

int DosCodeFromErrno(int error, bool writing) {
  // The program's one errno table: the engine's codes are the same DOS numbers.
  return IoResultFromErrno(error, writing ? IoDirection::Write : IoDirection::Read);
}

}  // namespace vrk1::dbf
