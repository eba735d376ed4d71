#include "dbf/engine_errors.h"

#include <gtest/gtest.h>

#include "util/code_pages.h"
#include "util/platform/io_result.h"
#include "util/scripted_prompts.h"

namespace vrk1::dbf {
namespace {

TEST(EngineErrors, CodeTextsKeepTheirExactWording) {
  struct Case {
    int code;
    const char* utf8;
  };
  const Case cases[] = {
      {0, "Unzulässiger DOS-Funktionscode"},
      {12, "Unzulässiger Dateizugriff "},
      {18, "Zu viele Dateien geöffnet"},
      {210, "Keine dBASE-Datei"},
      {227, "Speichermediumplatz unzureichend "},
      {228, "Anzahl Push/Pops nicht ausgeglichen "},
      {1004, "Speichermedium voll          "},
      {1103, "Unzulässige Ausführung "},
      {1300, "File format not supported"},
      {7, "Unbekannter Fehler"},
      {9999, "Unbekannter Fehler"},
  };
  for (const Case& c : cases) EXPECT_EQ(CodeText(c.code), Oem(c.utf8)) << c.code;
  EXPECT_EQ(ErrorText(9999), "Fehler Nr. 9999 (Unbekannter Fehler)");
  EXPECT_EQ(CodeText(18), CodeText(4));
}

TEST(EngineErrors, DeviceCodesReuseTheLowerTexts) {
  for (int code = 150; code <= 161; ++code) EXPECT_EQ(CodeText(code), CodeText(code - 131));
  EXPECT_EQ(CodeText(162), CodeText(32));
}

TEST(EngineErrors, RaiseSwitchTurnsAReportIntoAnException) {
  ErrorReporter errors;
  EXPECT_FALSE(errors.SetRaise(true));
  try {
    errors.Report(210, "X");
    FAIL() << "no exception";
  } catch (const ERodizError& error) {
    EXPECT_STREQ(error.what(), "Fehler Nr. 210 (Keine dBASE-Datei)\r\nX");
    EXPECT_EQ(error.Code(), 210);
  }
  EXPECT_EQ(errors.LastError(), 210);
}

// With raise off the report halts the program, but only the top level shows the box.
TEST(EngineErrors, RaiseOffHaltsThroughTheTopWithTheFatalBoxAndTheCode) {
  ScriptedPromptBackend box;
  ErrorReporter errors;
  int status = -1;
  try {
    errors.Report(210, Oem("Datei ungültig"));
  } catch (const std::exception&) {
    FAIL() << "a halt must pass every command boundary";
  } catch (const ProgramHalted& halt) {
    status = ShowProgramHalted(&box, halt);
  }
  EXPECT_EQ(status, 210);
  ASSERT_EQ(box.Events().size(), 1u);
  EXPECT_EQ(box.Events()[0].kind, "error");
  EXPECT_EQ(box.Events()[0].caption, "Programm angehalten.");
  EXPECT_EQ(box.Events()[0].text,
            Utf8ToCp1252("Fehler Nr. 210 (Keine dBASE-Datei)\r\nDatei ungültig"));
  EXPECT_TRUE(errors.Fatal());
  // Once halted, later reports (say from the unwinding) are ignored.
  EXPECT_NO_THROW(errors.Report(5, "again"));
}

TEST(EngineErrors, ExitStatusIsCappedAt255) {
  ErrorReporter errors;
  try {
    errors.Report(1003, "Record # 1 [GetMemo]");
    FAIL() << "no halt";
  } catch (const ProgramHalted& halt) {
    EXPECT_EQ(ShowProgramHalted(nullptr, halt), 255);
  }
}

TEST(EngineErrors, ScopedSwitchesAreRestoredWhenAnErrorUnwinds) {
  ErrorReporter errors;
  errors.SetRaise(true);
  try {
    const ScopedReporting quiet(errors, false);
    const ScopedRaise raise(errors, false);
    errors.Report(212, "quiet");  // reporting off: no reaction
    EXPECT_FALSE(errors.Reporting());
    throw std::runtime_error("unwinding");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(errors.Reporting());
  EXPECT_THROW(errors.Report(213, "x"), ERodizError);  // raise is on again
}

TEST(EngineErrors, WithReportingOffOnlyTheStateIsSet) {
  ScriptedPromptBackend box;
  ErrorReporter errors;
  errors.SetRaise(true);
  EXPECT_TRUE(errors.SetReporting(false));
  errors.Report(212, "detail");
  EXPECT_TRUE(box.Events().empty());
  EXPECT_EQ(errors.LastError(), 212);
  EXPECT_TRUE(errors.ErrorPending());
  EXPECT_EQ(errors.FetchErrorDetail(), "detail");
  EXPECT_EQ(errors.FetchErrorDetail(), "");
  EXPECT_FALSE(errors.ErrorPending());
  EXPECT_EQ(errors.LastError(), 212);
  EXPECT_FALSE(errors.SetReporting(true));
}

TEST(EngineErrors, CodeZeroHasNoReaction) {
  ScriptedPromptBackend box;
  ErrorReporter errors;
  errors.Report(0, "nothing");
  EXPECT_TRUE(box.Events().empty());
}

// The engine and the text files share one errno table: a read-only disk is write-protected
// (150) for both, where the engine once said access denied (5) and the text files 150.
TEST(EngineErrors, SystemErrorsMapToDosCodes) {
  EXPECT_EQ(DosCodeFromErrno(ENOENT, false), 2);
  EXPECT_EQ(DosCodeFromErrno(ENOTDIR, false), 3);
  EXPECT_EQ(DosCodeFromErrno(EMFILE, false), 4);
  EXPECT_EQ(DosCodeFromErrno(EACCES, true), 5);
  EXPECT_EQ(DosCodeFromErrno(EROFS, true), 150);
  EXPECT_EQ(DosCodeFromErrno(ENAMETOOLONG, true), 123);
  EXPECT_EQ(DosCodeFromErrno(ENOSPC, true), 101);
  EXPECT_EQ(DosCodeFromErrno(EIO, true), 29);  // the device failed: no full disk
  EXPECT_EQ(DosCodeFromErrno(EISDIR, true), 5);
  EXPECT_EQ(DosCodeFromErrno(EIO, false), 100);
  for (const int error :
       {ENOENT, ENOTDIR, EMFILE, EACCES, EPERM, EROFS, ENAMETOOLONG, ENOSPC, EIO, EISDIR}) {
    EXPECT_EQ(DosCodeFromErrno(error, true), IoResultFromErrno(error, IoDirection::Write)) << error;
    EXPECT_EQ(DosCodeFromErrno(error, false), IoResultFromErrno(error, IoDirection::Read)) << error;
  }
  EXPECT_EQ(CodeText(150), Oem("Diskette schreibgeschützt"));
  EXPECT_EQ(CodeText(123), "Dateiname zu lang");
}

}  // namespace
}  // namespace vrk1::dbf
