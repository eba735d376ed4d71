#pragma once
// The engine's one error mechanism. Every failing engine operation builds a detail text
// and hands it, with a numeric code, to the reporter. Programs switch raise on for their
// whole run: a reported error then becomes an ERodizError that unwinds to the command that
// started the work, which shows it and ends the command (batch runs: exit status 1). With
// the raise switch off a reported error stops the program, but never from inside the
// engine: it raises ProgramHalted, which only the program's top level catches
// (ShowProgramHalted). With the reporting switch off a failure only sets the last error.
//
// Owns the error state. Texts in and out are OEM (code page 850).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace vrk1 {
class PromptBackend;
}

namespace vrk1::dbf {

// The codes the engine sets itself, each with its text (CodeText, the table in
// engine_errors.cpp, which also holds the DOS and run-time codes the engine passes on).
// A plain enum: codes travel as int through the reporter and out as exit statuses.
namespace code {
enum Code : int {
  kNone = 0,
  kFileNotFound = 2,          // "Datei nicht gefunden"
  kPathNotFound = 3,          // "Pfad nicht gefunden"
  kTooManyOpenFiles = 4,      // "Zu viele Dateien geöffnet"
  kAccessDenied = 5,          // "Dateizugriff verweigert"
  kSharingViolation = 32,     // "Fehler beim gemeinsamen Dateizugriff"
  kReadError = 100,           // "Disketten-/Festplatten-Lesefehler"
  kWriteError = 101,          // "Disketten-/Festplatten-Schreibfehler"
  kNotDbase = 210,            // "Keine dBASE-Datei"
  kBadField = 211,            // "Unzulässige Feldangabe"
  kOutOfRange = 212,          // "Anfrage außerhalb Bereich"
  kUnexpectedEof = 213,       // "Unerwartetes Dateiende"
  kAlreadyInUse = 214,        // "Datenbank wird bereits benutzt"
  kNoTableOpen = 215,         // "Keine Datenbank (bzw. kein Arbeitsbereich) geöffnet."
  kNoMemory = 217,            // "Zu wenig Platz im Arbeitsspeicher"
  kBadParameter = 220,        // "Unzulässiger Parameter"
  kDamagedIndex = 222,        // "Beschädigte Index-Datei"; also a table without fields
  kStaleIndex = 223,          // "Falsche Index-Version": made for another state of the table
  kExclusiveRequired = 225,   // "Exklusiver Zugriff erforderlich"
  kDiskSpace = 227,           // "Speichermediumplatz unzureichend"
  kUnbalancedPushPop = 228,   // "Anzahl Push/Pops nicht ausgeglichen"
  kInternal = 254,            // "Interner RODIZ-Fehler"
  kBadBufferSize = 266,       // "Unzulässige Größe des Datenpuffers"
  kExpressionTooLong = 300,   // no text of its own
  kDivisionByZero = 358,      // no text of its own
  kBadMemoAddress = 1003,     // "Unzulässige Memo-Adresse"
  kMediumFull = 1004,         // "Speichermedium voll"
  kMemoWriteError = 1005,     // "Memo-Schreibfehler"
  kMemoAlreadyOpen = 1007,    // "Memo ist bereits geöffnet"
  kMemoPackSpace = 1012,      // "Unzureichender Speichermediumplatz zum Packen der Memo-Datei"
  kMemoNotLockable = 1017,    // "Memo-Datei nicht sperrbar"
  kMemoNotUnlockable = 1018,  // "Memo-Datei nicht entsperrbar"
  kMemoBadOperation = 1019,   // "Unzulässige Memo-Operation: ..."
  kNotForLists = 1100,        // "Nicht anwendbar bei eingebundenen Listen"
  kBadExecution = 1103,       // "Unzulässige Ausführung"
  kRecordNotLocked = 1200,    // "Datensatz nicht gesperrt"
  kSemaphoreFile = 1202,      // "Semaphore-Dateifehler. ..."
  kMissingFileName = 1404,    // a dataset without DbfFileName; no text of its own
};
}  // namespace code

// The German text of an error code (trailing blanks kept); "Unbekannter Fehler" for
// codes outside the table.
std::string CodeText(int code);
// "Fehler Nr. " + code + " (" + CodeText(code) + ")".
std::string ErrorText(int code);

// Raised on a reported error while the raise switch is on.
class ERodizError : public std::runtime_error {
 public:
  ERodizError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};

// Raised on a reported error while the raise switch is off: the program cannot go on.
// Deliberately not a std::exception, so that no command boundary mistakes it for an error
// it may show and survive; the program's top level catches it.
class ProgramHalted {
 public:
  ProgramHalted(int code, std::string message) : code_(code), message_(std::move(message)) {}
  int Code() const { return code_; }
  const std::string& Message() const { return message_; }

 private:
  int code_;
  std::string message_;  // ErrorText + "\r\n" + detail, OEM
};

// The stop: the message in the error box captioned "Programm angehalten." (box null:
// standard error). Returns the exit status the program ends with.
[[nodiscard]] int ShowProgramHalted(PromptBackend* box, const ProgramHalted& halt);

class ErrorReporter {
 public:
  // Sets the last error (both copies) and the detail; runs the reaction when reporting
  // is on, which raises ERodizError (raise on) or ProgramHalted (raise off).
  void Report(int code, std::string detail);
  // Sets code and detail without any reaction, whatever the switches say.
  void SetQuietly(int code, std::string detail);
  void Clear() { lastCode_ = fetchCode_ = 0; }

  int LastError() const { return lastCode_; }
  // Hands out the pending detail and clears it together with the second code copy.
  std::string FetchErrorDetail();
  bool ErrorPending() const { return fetchCode_ != 0; }

  bool SetReporting(bool on) { return Swap(reporting_, on); }
  bool SetRaise(bool on) { return Swap(raise_, on); }
  bool Reporting() const { return reporting_; }
  bool Fatal() const { return fatal_; }

  // A process exit status for a code: the code capped at 255.
  static int ExitStatus(int code) { return code > 255 ? 255 : code; }

 private:
  static bool Swap(bool& flag, bool on) {
    const bool previous = flag;
    flag = on;
    return previous;
  }
  void React(int code, const std::string& detail);

  int lastCode_ = 0;   // read by LastError
  int fetchCode_ = 0;  // cleared with the detail
  std::string detail_;
  bool reporting_ = true;
  bool raise_ = false;
  bool fatal_ = false;  // the program was halted; later reports are ignored
};

// Sets a switch of the reporter for one scope and restores the previous value on every
// way out, exceptions included.
class ScopedReporting {
 public:
  ScopedReporting(ErrorReporter& errors, bool on)
      : errors_(errors), previous_(errors.SetReporting(on)) {}
  ~ScopedReporting() { errors_.SetReporting(previous_); }
  ScopedReporting(const ScopedReporting&) = delete;
  ScopedReporting& operator=(const ScopedReporting&) = delete;

 private:
  ErrorReporter& errors_;
  bool previous_;
};

class ScopedRaise {
 public:
  ScopedRaise(ErrorReporter& errors, bool on) : errors_(errors), previous_(errors.SetRaise(on)) {}
  ~ScopedRaise() { errors_.SetRaise(previous_); }
  ScopedRaise(const ScopedRaise&) = delete;
  ScopedRaise& operator=(const ScopedRaise&) = delete;

 private:
  ErrorReporter& errors_;
  bool previous_;
};

// Turns an errno value of a failed system call into the DOS code the table knows, by the
// program's one table (IoResultFromErrno): a read-only disk is 150, a name too long 123.
int DosCodeFromErrno(int error, bool writing);

}  // namespace vrk1::dbf
