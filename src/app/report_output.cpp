/*
 * Fills the output services with the program's names and a callback that builds the report's
 * project description from the program state.
 */
#include "app/report_output.h"

#include "app/program_identity.h"
#include "app/program_state.h"
#include "app/shell.h"

namespace vrk1 {

OutputServices ReportServices(const ProgramState& state, const Shell& shell) {
  OutputServices services;
  services.programTitle = kProgramTitle;
  services.version = kVersion;
  services.programBaseName = kShortName;
  services.projectExtension = kProjectExtension;
  // The callback captures references, so each report reads the current project rather than the one
  // open when the services were made.
  services.project = [&state, &shell] {
    ReportProject project;
    project.name = state.ProjectName;
    project.folder = state.DataFolder;
    // typedName is filled only for a project loaded from the command line.
    if (state.LoadedFromCommandLine) project.typedName = shell.TypedProjectName();
    project.file = state.ProjectFile;
    project.textLines = state.TextLines;
    return project;
  };
  return services;
}

}  // namespace vrk1
