#include "app/project_commands.h"

#include "app/program_identity.h"
#include "app/project_file.h"
#include "help/change_log_file.h"
#include "material/current_material.h"
#include "material/material_database.h"
#include "util/code_pages.h"
#include "util/dates.h"
#include "util/platform/directory.h"
#include "util/platform/file_io.h"
#include "util/platform/io_result.h"
#include "util/write_failure.h"

namespace vrk1 {
namespace {

constexpr const char* kTemplateName = "aktuell";

std::string DamagedChangeLogText(const std::string& path) {
  return Oem("Änderungsdatei ") + path + Oem(" ist beschädigt und wird nicht überschrieben !");
}

}  // namespace

std::string ProjectFilePath(const std::string& dataFolder, const std::string& name) {
  // A "." in a folder's name does not count as an extension.
  if (platform::FileNameHasDot(name)) return name;
  return dataFolder + "/" + name + "." + kProjectExtension;
}

ProjectCommands::ProjectCommands(ProgramState& state, Settings& settings, Prompts& prompts,
                                 MaterialSelector selectMaterial, platform::FileSystem& files)
    : state_(state),
      settings_(settings),
      prompts_(prompts),
      selectMaterial_(std::move(selectMaterial)),
      files_(files) {}

bool ProjectCommands::WriteFile(const std::string& path) {
  ProjectData data;
  data.textLines = state_.TextLines;
  data.identCode = state_.material.base.identCode;
  data.meanStress = state_.stress.meanStress;
  data.amplitude = state_.stress.amplitude;
  data.thickness = state_.material.thickness;
  data.loadCase = state_.stress.loadCase;
  data.shaft = state_.shaft;
  // A project opened through a link is saved to the file the link names; the change log
  // is derived from the name and replaces whatever stands in its place.
  return Replace(path, FormatProject(settings_.numbers, data),
                 platform::FileWriter::Mode::ReplaceLinked) &&
         WriteChangeLog(path);
}

void ProjectCommands::ReadChangeLog(const std::string& projectPath) {
  const std::string path = ChangeLogPath(projectPath);
  state_.changeLog.Reset(TodayText(settings_.numbers));
  if (!platform::FileExists(path)) return;
  const auto text = platform::ReadWholeFile(path);
  const auto log = text ? ParseChangeLog(*text) : std::nullopt;
  if (!log) {
    damagedChangeLog_ = path;
    prompts_.ErrorMessage(DamagedChangeLogText(path));
    return;
  }
  state_.changeLog = *log;
}

bool ProjectCommands::WriteChangeLog(const std::string& projectPath) {
  const std::string path = ChangeLogPath(projectPath);
  if (!platform::FileExists(path)) {
    if (state_.changeLog.IsUntouched()) return true;
  } else {
    const auto text = platform::ReadWholeFile(path);
    if (path == damagedChangeLog_ || !text || !ParseChangeLog(*text)) {
      prompts_.ErrorMessage(DamagedChangeLogText(path));
      state_.flags.AbortFlag = true;
      return false;
    }
  }
  return Replace(path, FormatChangeLog(state_.changeLog), platform::FileWriter::Mode::Replace);
}

bool ProjectCommands::Replace(const std::string& path, std::string_view content,
                              platform::FileWriter::Mode mode) {
  const int code = platform::ReplaceFile(path, content, mode, files_);
  if (code == kIoOk) return true;
  prompts_.ErrorMessage(WriteFailureMessage(path, code));
  state_.flags.AbortFlag = true;
  return false;
}

bool ProjectCommands::WriteProject(const std::optional<std::string>& name, bool overwrite) {
  std::string path;
  if (name) {
    path = ProjectFilePath(state_.DataFolder, *name);
  } else {
    const std::string folder =
        state_.SaveAsFolder.empty() ? state_.DataFolder : state_.SaveAsFolder;
    const FileDialogRequest request{"Speichern unter", folder, "Projekt (*.vrk)", ""};
    const auto chosen = prompts_.AskSaveFile(request);
    if (!chosen) {
      state_.flags.AbortFlag = true;
      return false;
    }
    path = platform::HasExtension(*chosen) ? *chosen : *chosen + "." + kProjectExtension;
  }
  const std::string bareName = platform::StemOf(path);
  if (state_.LoadedFromCommandLine && settings_.archiveMode && bareName != kTemplateName) {
    state_.flags.AbortFlag = true;
    return false;
  }
  if (!overwrite && platform::FileExists(path) && path.find(kTemplateName) == std::string::npos) {
    bool replace = false;
    if (!Carried(state_.flags,
                 prompts_.AskYesNo(path + Oem(" existiert bereits.   Überschreiben ?"), replace))) {
      return false;
    }
    if (!replace) {
      state_.flags.AbortFlag = true;
      return false;
    }
  }
  if (!WriteFile(path)) return false;
  if (!name) {
    // The project takes the chosen name only once its file was written: a name that
    // failed must neither stand in the title nor be offered again.
    state_.DataFolder = state_.SaveAsFolder = platform::ParentOf(path);
    state_.ProjectName = platform::StemOf(path);
  }
  return true;
}

bool ProjectCommands::CreateEmptyProject(const std::string& path) {
  return WriteFile(path);
}

bool ProjectCommands::ReadProject(const std::string& path) {
  const auto text = platform::ReadWholeFile(path);
  const ProjectReading reading = text ? ReadProjectText(*text) : ProjectReading{};
  const std::optional<ProjectData>& project = reading.project;
  if (!project) {
    prompts_.ErrorMessage(reading.problem.empty()
                              ? Oem("Projektdatei kann nicht gelesen werden: ") + path
                              : Oem("Projektdatei ") + path + ": " + reading.problem);
    state_.flags.AbortFlag = true;
    return false;
  }
  if (const auto problem = ProjectValueProblem(*project)) {
    prompts_.ErrorMessage(Oem("Projektdatei ") + path + ": " + *problem);
    state_.flags.AbortFlag = true;
    return false;
  }
  state_.ProjectFile = path;
  state_.TextLines = project->textLines;
  state_.stress.meanStress = project->meanStress;
  state_.stress.amplitude = project->amplitude;
  state_.stress.loadCase = static_cast<int16_t>(project->loadCase);
  state_.shaft = project->shaft;
  const bool selected = SelectProjectMaterial(project->identCode);
  ReadChangeLog(path);
  state_.material.thickness = project->thickness;
  state_.flags.AbortFlag = false;
  // Deriving would clear the invalid mark (and the thickness of a material without group).
  if (selected) DeriveMaterialValues(state_.material, state_.remarks);
  return true;
}

bool ProjectCommands::SelectProjectMaterial(const std::string& identCode) {
  CurrentMaterial& material = state_.material;
  ClearRemarks(material, state_.remarks);  // they belong to the material read before
  if (identCode.empty()) {
    material = CurrentMaterial{};
    return true;
  }
  const Outcome selected = selectMaterial_(identCode);
  if (selected) return true;
  // The material read before must not stay current: a save would write its ident code into
  // this project and a diagram would show its values. Keeping the project's code lets a
  // save write the project back as it was. A failure of the tables has said why itself.
  state_.flags.AbortFlag = true;
  if (selected.Code() == kNoSuchMaterial) {
    const std::string text = "Ident Code " + identCode + " nicht gefunden !";
    prompts_.ErrorMessage(text);
    state_.remarks.Add(text);
  }
  material = CurrentMaterial{};
  material.base.identCode = material.fatigue.identCode = material.chem.identCode =
      material.comp.identCode = identCode;
  material.materialInvalid = true;
  return false;
}

void ProjectCommands::AddRecentFile(const std::string& name) {
  recent_.Add(ProjectFilePath(state_.DataFolder, name));
}

bool ProjectCommands::OpenRecentFile(int i) {
  const std::string path = recent_.Entry(i);
  if (path.empty()) return false;
  if (!platform::FileExists(path)) {
    recent_.Remove(path);
    prompts_.ErrorMessage("File " + path + " not found !");
    return false;
  }
  state_.ProjectName = platform::StemOf(path);
  state_.DataFolder = platform::ParentOf(path);
  if (!ReadProject(path)) return false;
  AddRecentFile(state_.ProjectName);
  state_.DataChanged = false;
  return true;
}

std::string ProjectCommands::RecentFilesPath() const {
  // Without a program folder (no home) there is no such file, never one in "/".
  if (state_.ProgramFolder.empty()) return {};
  return state_.ProgramFolder + "/" + kShortName + ".cff";
}

void ProjectCommands::ReadRecentFiles() {
  if (const auto text = platform::ReadWholeFile(RecentFilesPath())) {
    recent_.Parse(*text);
  } else {
    recent_.Parse("");
  }
}

void ProjectCommands::WriteRecentFiles() {
  const std::string text = recent_.Format(kShortName, state_.DataFolder);
  Carried(state_.flags, prompts_.CreateWithRetry([&] {
    (void)platform::MakeFolders(state_.ProgramFolder);  // the write reports a missing folder
    return platform::ReplaceFile(RecentFilesPath(), text, platform::FileWriter::Mode::ReplaceLinked,
                                 files_);
  }));
}

}  // namespace vrk1
