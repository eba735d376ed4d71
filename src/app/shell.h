#pragma once
// The commands of the application shell that need no window: start-up, the batch modes,
// the save question and the window title. The main window calls them; tests run them
// with a scripted prompt backend.
//
// Borrows the program state, the settings and the prompts, which must outlive it; owns
// the project commands. The services are filled by the subsystems that provide them; a
// service that is not there makes its step fail with a message rather than pretend
// success.
#include <functional>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/program_state.h"
#include "app/project_commands.h"
#include "diagrams/diagram_kinds.h"
#include "util/prompts.h"
#include "util/run_folder.h"
#include "util/settings.h"

namespace vrk1 {

struct ShellServices {
  // Selects the material of a project by its ident code: done when found, failed with
  // kNoSuchMaterial when there is none, or failed for a reason it said itself (no tables).
  ProjectCommands::MaterialSelector selectMaterial{};
  // Batch outputs: the data sheet as text file, a diagram kind on a CAD device.
  std::function<bool()> writeDataSheetText{};
  std::function<Outcome(DiagramKind kind, int device)> drawDiagram{};
  // Batch comparison of the project's material with the materials of compareWith: the
  // diagram cadKind on cadDevice, or the comparison sheet as text file.
  std::function<bool(const CommandLine&)> compareMaterials{};
  // Batch export of the project's material into an FE or CAD program's file
  // ("/EXP:<format>"), beside the project under its name.
  std::function<bool(const std::string& format)> exportMaterial{};
};

// The project file name as the window title shows it: with ".vrk" unless it has an
// extension already; "" for none.
std::string ProjectTitleName(const std::string& projectName);

class Shell {
 public:
  Shell(ProgramState& state, Settings& settings, Prompts& prompts, ShellServices services);
  Shell(const Shell&) = delete;  // the project commands refer back to this shell
  Shell& operator=(const Shell&) = delete;

  ShellServices& Services() { return services_; }
  ProjectCommands& Projects() { return projects_; }

  // Reads the configuration file; false when there is none, so that the defaults apply.
  bool ReadSettings();
  // The command-line part of start-up. An exit code means the program ends with it
  // (usage text, batch modes, missing extension); nothing means it goes on.
  std::optional<int> RunCommandLine(const CommandLine& commandLine);
  // The rest of start-up once the command line let the program go on: the user at start,
  // the data folder and the template project. An exit code means the program ends.
  std::optional<int> FinishStartup();

  // Asks whether to keep unsaved input: done when the work may go on (saved, dropped or
  // nothing to save), cancelled when the user keeps it, failed when saving failed. Input
  // without a project name may also be saved under a name chosen now ("Speichern unter…").
  Outcome AskSaveChanges();
  // File "Speichern": under the project's name, or a name asked for when there is none;
  // done when written (DataChanged cleared, a new name added to the recent files).
  Outcome SaveProject();
  // The path of the project open now, which the save question names and "Ja" writes:
  // DataFolder/ProjectName.vrk, or the name as typed when it has an extension.
  std::string ProjectPath() const;
  // Window title by ProjectName; new work without a name says which project it began from.
  std::string WindowTitle() const;
  // The project file as named on the command line while that is still the project open
  // ("" when none was, or once the project was saved or opened under another name).
  std::string TypedProjectName() const;
  // Diagram kind that the configured result picture redraws, if any.
  std::optional<DiagramKind> ResultGraphicKind() const;
  // Makes the program's own subfolder below the temporary folder (again when the folder
  // changed) and sets Settings::runFolder; false, after a message naming the folder, when
  // it cannot be made.
  bool PrepareRunFolder();

 private:
  std::optional<int> RunBatch(const CommandLine& commandLine);
  // The diagram switches' device and kind; false after a message when they name none.
  bool CheckBatchDrawing(const CommandLine& commandLine);
  // Done when the project named is open, read or made new and empty.
  Outcome OpenCommandLineProject(const CommandLine& commandLine);

  ProgramState& state_;
  Settings& settings_;
  Prompts& prompts_;
  ShellServices services_;
  ProjectCommands projects_;
  std::string typedProjectName_;  // project name as given on the command line
  RunFolder runFolder_;           // removed when the shell, that is the program, ends
};

}  // namespace vrk1
