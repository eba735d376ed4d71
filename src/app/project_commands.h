#pragma once
// Writing and reading project files, the "null.vrk" template and the recent files.
//
// Borrows the program state, settings and prompts, which outlive it. The material of a
// project is selected through selectMaterial (by ident code, from the base table in
// ident-code order), which the database layer provides; it fails with kNoSuchMaterial when
// there is no such material, and reports any other failure itself.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/program_state.h"
#include "app/recent_files.h"
#include "util/platform/file_writer.h"
#include "util/prompts.h"
#include "util/settings.h"

namespace vrk1 {

// DataFolder/name.vrk, or the name itself when it holds a "." already.
std::string ProjectFilePath(const std::string& dataFolder, const std::string& name);

class ProjectCommands {
 public:
  using MaterialSelector = std::function<Outcome(const std::string& identCode)>;

  // files: where projects and change logs are saved (tests put faults in the way).
  ProjectCommands(ProgramState& state, Settings& settings, Prompts& prompts,
                  MaterialSelector selectMaterial,
                  platform::FileSystem& files = platform::LocalFiles());

  // Writes the project under name, or under a name chosen in a save dialog when there
  // is none. overwrite skips the question before replacing a file (File "Save").
  // Cancelled when the user gives up at a question or the dialog.
  Outcome WriteProject(const std::optional<std::string>& name, bool overwrite);
  // Restores text lines, stress input, thickness and material; failed (and said) when
  // the file cannot be read. A project without ident code leaves no material current; one
  // whose material cannot be selected is still read, says which code is missing and
  // leaves a material marked invalid that holds nothing but that code.
  Outcome ReadProject(const std::string& path);
  // Writes the current (empty) working data under path.
  Outcome CreateEmptyProject(const std::string& path);

  RecentFiles& Recent() { return recent_; }
  void AddRecentFile(const std::string& name);
  // Reads the project of entry i when its file exists; otherwise removes the entry and
  // says so. Done when a project was read.
  Outcome OpenRecentFile(int i);
  void ReadRecentFiles();
  Outcome WriteRecentFiles();

 private:
  std::string RecentFilesPath() const;
  // Makes the material of the ident code current; false when it cannot be selected.
  bool SelectProjectMaterial(const std::string& identCode);
  Outcome WriteFile(const std::string& path);
  // Replaces the file at path with content; a failure is said.
  Outcome Replace(const std::string& path, std::string_view content,
                  platform::FileWriter::Mode mode);
  // The change log of the project file at projectPath from its companion file; an empty
  // log when there is none. A damaged one is reported and remembered, so that it is not
  // overwritten unread.
  void ReadChangeLog(const std::string& projectPath);
  // Writes the change log beside the project file, unless it holds nothing and there is
  // no companion yet. A companion that is damaged (or was when the project was read) is
  // kept: failed, and said.
  Outcome WriteChangeLog(const std::string& projectPath);

  ProgramState& state_;
  Settings& settings_;
  Prompts& prompts_;
  MaterialSelector selectMaterial_;
  platform::FileSystem& files_;
  RecentFiles recent_;
  std::string damagedChangeLog_;  // companion found damaged when its project was read
};

}  // namespace vrk1
