#include "app/shell.h"

#include "app/command_line.h"
#include "app/configuration.h"
#include "app/first_start.h"
#include "app/folder_checks.h"
#include "app/program_identity.h"
#include "diagrams/comparison.h"
#include "diagrams/diagram_kinds.h"
#include "util/code_pages.h"
#include "util/dates.h"
#include "util/folders.h"
#include "util/platform/directory.h"
#include "util/platform/environment.h"

namespace vrk1 {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;

// Whether two folder names name the same folder, a trailing "/" aside.
bool SameFolder(std::string a, std::string b) {
  while (a.size() > 1 && a.back() == '/') a.pop_back();
  while (b.size() > 1 && b.back() == '/') b.pop_back();
  return a == b;
}

std::string WithoutExtension(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

}  // namespace

Shell::Shell(ProgramState& state, Settings& settings, Prompts& prompts, ShellServices services)
    : state_(state),
      settings_(settings),
      prompts_(prompts),
      services_(std::move(services)),
      projects_(state, settings, prompts, [this](const std::string& identCode) {
        if (services_.selectMaterial) return services_.selectMaterial(identCode);
        return prompts_.Fail(Oem("Werkstoff ") + identCode +
                             Oem(" kann nicht gewählt werden: keine Werkstoffdatenbank"));
      }) {}

bool Shell::ReadSettings() {
  ConfigurationPlace place{state_.ProgramFolder};
  bool read = ReadConfiguration(place, settings_, state_.StartFolder);
  const std::string executableFolder = platform::ExecutableFolder();
  if (IsInstalledProgram(executableFolder)) {
    if (UserConfigurationFolder().empty() || UserCatalogueFolder().empty()) {
      // Nothing is made in the working folder or where a missing home would be.
      if (!read) {
        prompts_.ErrorMessage(Oem("Kein Ordner für die Einstellungen und den Werkstoffkatalog: ") +
                              platform::HomeProblem());
      }
    } else if (!read) {
      // The user's first start: a configuration of their own from the shipped default.
      place = ConfigurationPlace{UserConfigurationFolder()};
      read = MakeUserConfiguration(place, SharedDataFolder(executableFolder), UserCatalogueFolder(),
                                   prompts_) &&
             ReadConfiguration(place, settings_, state_.StartFolder);
    } else if (SameFolder(settings_.dbfFolder, UserCatalogueFolder())) {
      // A configuration an earlier version wrote though the copy failed names a catalogue
      // that is not there: it is copied now.
      (void)CopyUserCatalogue(SharedDataFolder(executableFolder), UserCatalogueFolder(),
                              prompts_);  // a failure was shown; the folder prompt follows
    }
  }
  state_.ProgramFolder = place.programFolder;
  return read;
}

std::optional<int> Shell::RunCommandLine(const CommandLine& cl) {
  state_.flags.MessagesEnabled = true;
  CheckFolders(settings_, prompts_, state_.StartFolder);
  state_.changeLog.Reset(TodayText(settings_.numbers));
  (void)PrepareRunFolder();  // a failure was reported; what needs the folder refuses
  state_.GFlag = cl.gFlag;
  state_.ParameterCount = cl.parameterCount;
  state_.NoGui = cl.noGui;
  switch (cl.mode) {
    case CommandLine::Mode::Interactive:
      return std::nullopt;
    case CommandLine::Mode::Usage:
      return kExitOk;  // the caller shows the usage text
    case CommandLine::Mode::MissingExtension:
      prompts_.ErrorMessage(Oem("Erweiterung .vrk muß mit angegeben werden"));
      return kExitOk;
    case CommandLine::Mode::BatchText:
    case CommandLine::Mode::BatchCad:
    case CommandLine::Mode::BatchCompareCad:
    case CommandLine::Mode::BatchCompareText:
    case CommandLine::Mode::BatchExport:
      return RunBatch(cl);
    case CommandLine::Mode::OpenProject:
      if (!OpenCommandLineProject(cl)) return kExitOk;
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<int> Shell::RunBatch(const CommandLine& cl) {
  if (settings_.runFolder.empty()) return kExitFailed;
  state_.ProjectName = cl.projectName;
  typedProjectName_ = cl.projectName;
  if (!projects_.ReadProject(cl.projectName)) return kExitFailed;
  // A project without a material would give an empty sheet or diagram.
  if (state_.material.base.identCode.empty()) {
    prompts_.ErrorMessage("Ident-Code fehlt");
    return kExitFailed;
  }
  // A project whose material is not in the catalogue has nothing to write.
  if (state_.material.materialInvalid) return kExitFailed;
  state_.ProjectName = WithoutExtension(cl.projectName);
  if (cl.mode == CommandLine::Mode::BatchText) {
    if (!services_.writeDataSheetText) {
      prompts_.ErrorMessage(Oem("Datenblatt als Textdatei ist nicht verfügbar"));
      return kExitFailed;
    }
    return services_.writeDataSheetText() ? kExitOk : kExitFailed;
  }
  if (cl.mode == CommandLine::Mode::BatchExport) {
    if (!services_.exportMaterial) {
      prompts_.ErrorMessage(Oem("Werkstoff-Export ist nicht verfügbar"));
      return kExitFailed;
    }
    return services_.exportMaterial(cl.exportFormat) ? kExitOk : kExitFailed;
  }
  const bool compare = cl.mode == CommandLine::Mode::BatchCompareCad ||
                       cl.mode == CommandLine::Mode::BatchCompareText;
  if (compare && !services_.compareMaterials) {
    prompts_.ErrorMessage(Oem("Werkstoffvergleich ist nicht verfügbar"));
    return kExitFailed;
  }
  if (!compare && !services_.drawDiagram) {
    prompts_.ErrorMessage(Oem("CAD-Ausgabe ist nicht verfügbar"));
    return kExitFailed;
  }
  if (cl.mode != CommandLine::Mode::BatchCompareText && !CheckBatchDrawing(cl)) {
    return kExitFailed;
  }
  state_.BatchCad = true;
  const bool drawn =
      compare ? services_.compareMaterials(cl)
              : services_.drawDiagram(*DiagramKindFromNumber(cl.cadKind), cl.cadDevice).IsDone();
  state_.BatchCad = false;
  return drawn ? kExitOk : kExitFailed;
}

bool Shell::CheckBatchDrawing(const CommandLine& cl) {
  // Only the file devices write something a batch run can hand back.
  const bool fileDevice = cl.cadDevice == 1 || cl.cadDevice == 2 || cl.cadDevice == 5 ||
                          cl.cadDevice == 6 || cl.cadDevice == 7;
  const bool compare = cl.mode == CommandLine::Mode::BatchCompareCad;
  const std::optional<DiagramKind> kind = DiagramKindFromNumber(cl.cadKind);
  const bool kindKnown = kind && (!compare || IsComparisonKind(*kind));
  if (fileDevice && kindKnown) return true;
  std::string kinds = "1 bis " + std::to_string(DiagramNumber(kLastDiagramKind));
  if (compare) {
    const std::vector<DiagramKind> comparable = ComparisonKinds();
    kinds.clear();
    for (size_t i = 0; i < comparable.size(); ++i) {
      if (i > 0) kinds += i + 1 == comparable.size() ? " oder " : ", ";
      kinds += std::to_string(DiagramNumber(comparable[i]));
    }
  }
  prompts_.ErrorMessage(Oem(compare ? "/CMP" : "/CAD") + std::to_string(cl.cadDevice) + ":" +
                        std::to_string(cl.cadKind) +
                        Oem(": Gerät 1, 2, 5, 6 oder 7 und Diagramm ") + kinds + Oem(" möglich"));
  return false;
}

Outcome Shell::OpenCommandLineProject(const CommandLine& cl) {
  state_.ProjectName = cl.projectName;
  typedProjectName_ = cl.projectName;
  Outcome opened;
  {
    ScopedSilence silence(state_.flags);
    opened = projects_.ReadProject(cl.projectName);
  }
  // A missing project becomes a new, empty one under that name; a file that exists but
  // cannot be read is the user's and is never overwritten.
  if (!opened) {
    opened = platform::FileExists(cl.projectName)
                 ? prompts_.Fail(Oem("Projektdatei kann nicht gelesen werden: ") + cl.projectName)
                 : projects_.CreateEmptyProject(cl.projectName);
  }
  if (opened) state_.LoadedFromCommandLine = true;
  return opened;
}

std::optional<int> Shell::FinishStartup() {
  // A project named on the command line stands for itself; the data folder is still the
  // configured one, where Save As begins.
  if (state_.DataFolder.empty()) state_.DataFolder = settings_.dataFolder;
  if (!state_.LoadedFromCommandLine) {
    state_.DataFolder = settings_.dataFolder;
    if (settings_.askUserAtStart) {
      const Result<std::string> userFolder = AskUserFolder(settings_.dataFolder, prompts_);
      if (!userFolder) return kExitOk;
      state_.DataFolder = *userFolder;
    }
    const std::string templateProject = state_.DataFolder + "/null.vrk";
    if (platform::FileExists(templateProject)) {
      // An unreadable template has been said; the work starts without it.
      (void)projects_.ReadProject(templateProject);
      state_.ProjectName.clear();
    }
  }
  // A project read above whose material could not be selected keeps its mark and the
  // remark naming the code: read from the command line, it said nothing else.
  if (!state_.material.materialInvalid) DeriveMaterialValues(state_.material, state_.remarks);
  state_.DataChanged = false;
  return std::nullopt;
}

std::string Shell::TypedProjectName() const {
  const bool stillOpen = state_.ProjectName == typedProjectName_ ||
                         state_.ProjectName == WithoutExtension(typedProjectName_);
  return stillOpen ? typedProjectName_ : std::string();
}

std::string Shell::ProjectPath() const {
  // A name typed on the command line keeps its "." and so stands for itself until the
  // project is saved or opened under another name.
  return ProjectFilePath(state_.DataFolder, state_.ProjectName);
}

Outcome Shell::AskSaveChanges() {
  if (state_.LoadedFromCommandLine && settings_.archiveMode) {
    state_.DataChanged = false;
    return Outcome::Done();
  }
  if (!state_.DataChanged) return Outcome::Done();
  if (!state_.ProjectName.empty()) {
    const std::string path = ProjectPath();
    bool yes = true;
    if (Outcome asked = prompts_.AskYesNo("Datei speichern (" + path + ") ?", yes); !asked) {
      return asked;
    }
    if (yes) {
      if (Outcome written = projects_.WriteProject(path, true); !written) return written;
    }
    state_.DataChanged = false;
    return Outcome::Done();
  }
  // New work that began from a project no longer carries its name; the user may still
  // believe it open, so saving it under a name is offered beside dropping it.
  constexpr int kDiscard = 0;
  constexpr int kSaveAs = 2;
  const std::optional<int> answer = prompts_.AskButtons(
      "Bisherige Eingaben verwerfen ?", {"&Ja", "&Nein", Utf8ToCp1252("Speichern &unter…")});
  if (answer == kDiscard) {
    state_.DataChanged = false;
    return Outcome::Done();
  }
  if (answer != kSaveAs) return Outcome::Cancelled();
  return SaveProject();
}

Outcome Shell::SaveProject() {
  const bool named = !state_.ProjectName.empty();
  Outcome written = named ? projects_.WriteProject(state_.ProjectName, true)
                          : projects_.WriteProject(std::nullopt, false);
  if (written) {
    state_.DataChanged = false;
    if (!named) projects_.AddRecentFile(state_.ProjectName);
  }
  return written;
}

std::string ProjectTitleName(const std::string& projectName) {
  if (projectName.empty() || projectName.find('.') != std::string::npos) return projectName;
  return projectName + "." + kProjectExtension;
}

std::string Shell::WindowTitle() const {
  const std::string title = kLongTitle;
  if (!state_.ProjectName.empty()) return title + "  -  " + ProjectTitleName(state_.ProjectName);
  if (!state_.NewWorkFrom.empty()) return title + "  -  (neu, aus " + state_.NewWorkFrom + ")";
  return title;
}

bool Shell::PrepareRunFolder() {
  const bool ownBase = settings_.tempFolder == DefaultTempFolder();
  if (auto problem = runFolder_.MakeBelow(settings_.tempFolder, ownBase)) {
    settings_.runFolder.clear();
    settings_.keptIndexFolder.clear();
    prompts_.ErrorMessage(*problem);
    return false;
  }
  settings_.runFolder = runFolder_.Path();
  settings_.keptIndexFolder = runFolder_.KeptPath();
  return true;
}

std::optional<DiagramKind> Shell::ResultGraphicKind() const {
  switch (settings_.ResultGraphic) {
    case 1:
    case 2:
      return DiagramKind::Overview;
    case 3:
      return DiagramKind::HaighAll;
    case 4:
      return DiagramKind::StressStrain;
    case 5:
      return DiagramKind::SmithAll;
    case 0:
      if (settings_.helpLevel == 0) return std::nullopt;
      return DiagramKind::Overview;
    default:
      return std::nullopt;
  }
}

}  // namespace vrk1
