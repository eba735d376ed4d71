#pragma once
// The state of the application shell: created once by the program (fresh in every test)
// and handed by reference to the commands that read or change it. The configured
// Language and ResultGraphic live with the other settings (Settings).
#include <array>
#include <optional>
#include <string>

#include "app/command_flags.h"
#include "diagrams/stress_input.h"
#include "help/change_log.h"
#include "material/current_material.h"
#include "shaft/shaft_input.h"
#include "util/remarks_list.h"

namespace vrk1 {

struct ProgramState {
  static constexpr int kTextLineLength = 65;

  CommandFlags flags;        // AbortFlag, MessagesEnabled, CurrentHelpNumber
  bool DataChanged = false;  // working data differs from the project file
  std::string ProjectName;   // project file name without folder ("" = none)
  std::string ProjectFile;   // path of the project file read last ("" = none)
  // The project file (as the title names it) that new work began from when a material
  // choice cleared the project name; "" when the work began from nothing.
  std::string NewWorkFrom;
  // Where the last Save As wrote (kept across runs by the window); the next Save As opens
  // there, and in DataFolder while there is none.
  std::string SaveAsFolder;
  std::string DataFolder;     // folder of project files
  std::string ProgramFolder;  // folder of the configuration file
  std::string StartFolder;    // the current folder when the program started
  bool LoadedFromCommandLine = false;
  bool BatchCad = false;                 // a diagram is being written by "/CAD"
  bool GFlag = false;                    // "/G" was given; kept for later use
  std::array<std::string, 3> TextLines;  // OEM texts of up to 65 characters
  int ParameterCount = 0;                // command-line parameters given at start
  bool NoGui = false;                    // "/NOGUI" was given

  CurrentMaterial material;         // the material the program works on
  RemarksList remarks;              // warnings and errors collected by calculations
  StressInput stress;               // the operating point, part of the project
  std::optional<ShaftInput> shaft;  // the shaft check, part of the project when entered
  DiagramLimits diagramLimits;      // axis limits last entered for a CAD diagram
  ChangeLog changeLog;              // changes and drawing information, kept beside the project
};

}  // namespace vrk1
