/*
 * Starts the configured spreadsheet program on files this code writes, and reads project lines
 * back from a sheet the user saved. Each command first checks that the program is there. It then
 * writes a file, either the data sheet through the output channel or a copy of the saved project
 * file in the run folder, and hands it to the Starter with the words from SpreadsheetArguments.
 * The last copy handed over is kept in projectCopy_, which is where the import's file dialog
 * starts. Failures the user can mend go through Notice and the rest through prompts_.Fail; both
 * come back as failed outcomes that end the command.
 */
#include "app/spreadsheet_link.h"

#include "app/program_state.h"
#include "app/project_file.h"
#include "app/project_sheet.h"
#include "app/shell.h"
#include "output/data_sheet.h"
#include "output/external_programs.h"
#include "output/output_channel.h"
#include "util/code_pages.h"
#include "util/platform/file_io.h"
#include "util/platform/path_names.h"
#include "util/platform/program_start.h"
#include "util/prompts.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

constexpr const char* kCannotStart = "Excel kann nicht gestartet werden";

// LibreOffice's text import: the filter name, then field separator (9 = tab), text
// delimiter (34 = '"'), character set (1 = Windows-1252), first line, column formats
// (column 1 as text: "1/2") and the language (1031 German "x,xx", 1033 English "x.xx").
constexpr const char* kTextFilter = "--infilter=Text - txt - csv (StarCalc):9,34,1,1,";

// Compares the program's file name by prefix, so soffice.exe or soffice.bin count too; case is not
// ignored.
bool IsLibreOffice(const std::string& program) {
  const std::string name = platform::FileNameOf(program);
  for (const char* known : {"libreoffice", "soffice", "localc"}) {
    if (name.rfind(known, 0) == 0) return true;
  }
  return false;
}

// What the user can mend (a program to install, a project to save) is said as a notice,
// not an error, and still ends the command.
Outcome Notice(Prompts& prompts, const std::string& message) {
  // Failed carries the same text, so a caller that passes the outcome on needs no message of its
  // own.
  prompts.InfoMessage(message);
  return Outcome::Failed(message);
}

}  // namespace

// Splits the configured command line into words and appends to them. For example, "soffice --calc"
// with Text columns and SpreadsheetDecimal 0 gives soffice, --calc, the filter ending in
// ":9,34,1,1,1/2,1031", then the file. Standard columns leave the column field empty
// (":9,34,1,1,,1031").
std::vector<std::string> SpreadsheetArguments(std::string_view commandLine, const std::string& file,
                                              const NumberSettings& numbers, SheetColumns columns) {
  std::vector<std::string> args = platform::CommandArguments(commandLine);
  if (!args.empty() && IsLibreOffice(args.front())) {
    args.push_back(std::string(kTextFilter) + (columns == SheetColumns::Text ? "1/2" : "") +
                   (numbers.SpreadsheetDecimal == 1 ? ",1033" : ",1031"));
  }
  args.push_back(file);
  return args;
}

SpreadsheetLink::SpreadsheetLink(ProgramState& state, Settings& settings, Prompts& prompts,
                                 Shell& shell, OutputChannel& reports, Starter start)
    : state_(state),
      settings_(settings),
      prompts_(prompts),
      shell_(shell),
      reports_(reports),
      start_(std::move(start)) {}

Outcome SpreadsheetLink::ProgramThere() {
  if (ProgramIsThere(settings_.spreadsheetProgram)) return Outcome::Done();
  return Notice(prompts_,
                std::string(kCannotStart) + ": " + settings_.spreadsheetProgram + " not found !");
}

Outcome SpreadsheetLink::Open(const std::string& file, SheetColumns columns) {
  // start_ answers 0 or an errno value; a non-zero value is turned into the reason by
  // NotStartedMessage.
  const int start =
      start_(SpreadsheetArguments(settings_.spreadsheetProgram, file, settings_.numbers, columns));
  if (start == 0) return Outcome::Done();
  return Notice(prompts_, std::string(kCannotStart) + ": " +
                              NotStartedMessage(settings_.spreadsheetProgram, file, start));
}

Outcome SpreadsheetLink::PrintoutToSpreadsheet() {
  // Checked before printing, so no data sheet is written when nothing could open it.
  if (Outcome there = ProgramThere(); !there) return there;
  if (Outcome printed = reports_.WithDefaultTarget(ReportTarget::kTxtFile,
                                                   [this] {
                                                     return PrintDataSheet(
                                                         reports_, state_.material, state_.stress,
                                                         ReportTarget::kAsk, state_.shaft);
                                                   });
      !printed) {
    return printed;
  }
  // The file name is built after the print from the channel's temp folder and export counter; a
  // counter of 3 gives $$3.txt. Standard columns let the spreadsheet read numbers as numbers.
  return Open(reports_.TempFolder() + "$$" + std::to_string(reports_.ExportCounter()) + ".txt",
              SheetColumns::Standard);
}

Outcome SpreadsheetLink::StartWithProject() {
  // Checked before the wait cursor appears, so the notice shows with the normal cursor. Unlike
  // ExportProject, unsaved changes are not saved here, so the copy holds the file as it was last
  // saved.
  if (state_.ProjectName.empty()) {
    return Notice(prompts_, Oem("Zuerst müssen Sie Ihre Eingabedaten speichern "
                                "(Menü \"Datei->Speichern\")"));
  }
  // Held until the function returns, across the program check and the hand-over.
  const WaitCursor wait(prompts_);
  if (Outcome there = ProgramThere(); !there) return there;
  return HandOverProject();
}

Outcome SpreadsheetLink::ExportProject() {
  if (Outcome there = ProgramThere(); !there) return there;
  // Saving first makes the file on disk, which HandOverProject reads, hold the current input; a
  // failed or cancelled save ends the export.
  if (state_.DataChanged) {
    if (Outcome saved = shell_.SaveProject(); !saved) return saved;
  }
  return HandOverProject();
}

Outcome SpreadsheetLink::HandOverProject() {
  if (state_.ProjectName.empty()) return prompts_.Fail("File not found. Use \"File->Save\"");
  // The file on disk is read, not the state in memory; DataFolder/welle.vrk, for example, is
  // copied to runFolder/welle.txt.
  const std::string project = shell_.ProjectPath();
  const auto text = platform::ReadWholeFile(project);
  if (!text) return prompts_.Fail(Oem("Projektdatei kann nicht gelesen werden: ") + project);
  const std::string copy = settings_.runFolder + "/" + platform::StemOf(project) + ".txt";
  if (Outcome written =
          prompts_.CheckCreated(platform::ReplaceFile(copy, SheetCopyOfProject(*text)));
      !written) {
    return written;
  }
  // Recorded only once the copy is written, so a failed copy leaves the import's starting folder
  // as it was.
  projectCopy_ = copy;
  // Text columns keep every cell exactly as written, so the lines can come back through
  // ImportProject unchanged.
  return Open(copy, SheetColumns::Text);
}

Outcome SpreadsheetLink::ImportProject() {
  if (state_.ProjectName.empty()) return prompts_.Fail("File not found. Use \"File->Save\"");
  // The question comes before the file dialog; answering no cancels without touching the project.
  if (state_.DataChanged) {
    bool discard = false;
    if (Outcome asked = prompts_.AskYesNo("Bisherige Eingaben verwerfen ?", discard); !asked) {
      return asked;
    }
    if (!discard) return Outcome::Cancelled();
  }
  // Before the first hand-over the dialog starts in the data folder with no file chosen;
  // afterwards it starts in the copy's folder with the copy's name.
  const FileDialogRequest request{
      "Import Excel -> VRK1",
      projectCopy_.empty() ? state_.DataFolder : platform::ParentOf(projectCopy_),
      "Tabelle (*.csv *.txt)", platform::FileNameOf(projectCopy_)};
  const auto sheet = prompts_.AskOpenFile(request);
  if (!sheet) return Outcome::Cancelled();
  const auto bytes = platform::ReadWholeFile(*sheet);
  if (!bytes) return prompts_.Fail(Oem("Datei kann nicht gelesen werden: ") + *sheet);
  const ProjectReading reading = ReadProjectText(ProjectTextFromSheet(*bytes));
  const std::optional<ProjectData>& project = reading.project;
  // A reading with no project and no problem means the sheet held no project lines in column A.
  if (!project && !reading.problem.empty()) return prompts_.Fail(*sheet + ": " + reading.problem);
  if (!project) return prompts_.Fail(*sheet + Oem(" enthält keine Projektdaten (Spalte A)"));
  // Every check comes before the write, so a sheet that fails any of them leaves both the project
  // file and the state alone.
  if (const auto problem = ProjectValueProblem(*project)) {
    return prompts_.Fail(*sheet + ": " + *problem);
  }
  const std::string path = shell_.ProjectPath();
  if (Outcome written = prompts_.CheckCreated(
          platform::ReplaceFile(path, FormatProject(settings_.numbers, *project),
                                platform::FileWriter::Mode::ReplaceLinked));
      !written) {
    return written;
  }
  // The written file is read back as the project, so the program holds what the file says;
  // DataChanged is cleared only after that read succeeds.
  if (Outcome read = shell_.Projects().ReadProject(path); !read) return read;
  state_.DataChanged = false;
  return Outcome::Done();
}

}  // namespace vrk1
