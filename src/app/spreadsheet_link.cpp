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

bool IsLibreOffice(const std::string& program) {
  const std::string name = platform::FileNameOf(program);
  for (const char* known : {"libreoffice", "soffice", "localc"}) {
    if (name.rfind(known, 0) == 0) return true;
  }
  return false;
}

}  // namespace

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

bool SpreadsheetLink::Fail(std::string_view message) {
  prompts_.ErrorMessage(message);
  state_.flags.AbortFlag = true;
  return false;
}

bool SpreadsheetLink::ProgramMissing() {
  if (ProgramIsThere(settings_.spreadsheetProgram)) return false;
  prompts_.InfoMessage(std::string(kCannotStart) + ": " + settings_.spreadsheetProgram +
                       " not found !");
  state_.flags.AbortFlag = true;
  return true;
}

bool SpreadsheetLink::Open(const std::string& file, SheetColumns columns) {
  const int start =
      start_(SpreadsheetArguments(settings_.spreadsheetProgram, file, settings_.numbers, columns));
  if (start == 0) return true;
  prompts_.InfoMessage(std::string(kCannotStart) + ": " +
                       NotStartedMessage(settings_.spreadsheetProgram, file, start));
  state_.flags.AbortFlag = true;
  return false;
}

bool SpreadsheetLink::PrintoutToSpreadsheet() {
  if (ProgramMissing()) return false;
  if (!Carried(state_.flags, reports_.WithDefaultTarget(target::kTxtFile, [this] {
        return PrintDataSheet(reports_, state_.material, state_.stress, target::kAsk, state_.shaft);
      }))) {
    return false;
  }
  return Open(reports_.TempFolder() + "$$" + std::to_string(reports_.ExportCounter()) + ".txt",
              SheetColumns::Standard);
}

bool SpreadsheetLink::StartWithProject() {
  if (state_.ProjectName.empty()) {
    prompts_.InfoMessage(
        Oem("Zuerst müssen Sie Ihre Eingabedaten speichern (Menü \"Datei->Speichern\")"));
    state_.flags.AbortFlag = true;
    return false;
  }
  const WaitCursor wait(prompts_);
  if (ProgramMissing()) return false;
  return HandOverProject();
}

bool SpreadsheetLink::ExportProject() {
  if (ProgramMissing()) return false;
  if (state_.DataChanged && !shell_.SaveProject()) return false;
  return HandOverProject();
}

bool SpreadsheetLink::HandOverProject() {
  if (state_.ProjectName.empty()) return Fail("File not found. Use \"File->Save\"");
  const std::string project = shell_.ProjectPath();
  const auto text = platform::ReadWholeFile(project);
  if (!text) return Fail(Oem("Projektdatei kann nicht gelesen werden: ") + project);
  const std::string copy = settings_.runFolder + "/" + platform::StemOf(project) + ".txt";
  if (!Carried(state_.flags,
               prompts_.CheckCreated(platform::ReplaceFile(copy, SheetCopyOfProject(*text))))) {
    return false;
  }
  projectCopy_ = copy;
  return Open(copy, SheetColumns::Text);
}

bool SpreadsheetLink::ImportProject() {
  if (state_.ProjectName.empty()) return Fail("File not found. Use \"File->Save\"");
  if (state_.DataChanged) {
    bool discard = false;
    if (!Carried(state_.flags, prompts_.AskYesNo("Bisherige Eingaben verwerfen ?", discard))) {
      return false;
    }
    if (!discard) {
      state_.flags.AbortFlag = true;
      return false;
    }
  }
  const FileDialogRequest request{
      "Import Excel -> VRK1",
      projectCopy_.empty() ? state_.DataFolder : platform::ParentOf(projectCopy_),
      "Tabelle (*.csv *.txt)", platform::FileNameOf(projectCopy_)};
  const auto sheet = prompts_.AskOpenFile(request);
  if (!sheet) {
    state_.flags.AbortFlag = true;
    return false;
  }
  const auto bytes = platform::ReadWholeFile(*sheet);
  if (!bytes) return Fail(Oem("Datei kann nicht gelesen werden: ") + *sheet);
  const ProjectReading reading = ReadProjectText(ProjectTextFromSheet(*bytes));
  const std::optional<ProjectData>& project = reading.project;
  if (!project && !reading.problem.empty()) return Fail(*sheet + ": " + reading.problem);
  if (!project) return Fail(*sheet + Oem(" enthält keine Projektdaten (Spalte A)"));
  if (const auto problem = ProjectValueProblem(*project)) return Fail(*sheet + ": " + *problem);
  const std::string path = shell_.ProjectPath();
  if (!Carried(state_.flags, prompts_.CheckCreated(platform::ReplaceFile(
                                 path, FormatProject(settings_.numbers, *project),
                                 platform::FileWriter::Mode::ReplaceLinked)))) {
    return false;
  }
  if (!shell_.Projects().ReadProject(path)) return false;
  state_.DataChanged = false;
  return true;
}

}  // namespace vrk1
