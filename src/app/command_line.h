#pragma once
// The command line: a project file name and an optional second parameter choosing a
// batch mode, or "?" for the usage text.
#include <string>
#include <vector>

namespace vrk1 {

struct CommandLine {
  enum class Mode {
    Interactive,       // no parameter
    Usage,             // "?" or "/?"
    MissingExtension,  // a project name without "." and no batch switch
    OpenProject,       // a project to read, then the program goes on (also "/E")
    BatchText,         // "/I": data sheet as text file
    BatchCad,          // "/CADi:j": diagram kind j on device i
    BatchCompareCad,   // "/CMPi:j ID2 [ID3]": materials compared in diagram j on device i
    BatchCompareText,  // "/CMPI ID2 [ID3]": the comparison sheet as text file
    BatchExport,       // "/EXP:<format>": the material into an FE or CAD program's file
  };
  Mode mode = Mode::Interactive;
  std::string projectName;               // as typed
  int cadDevice = 0;                     // i of "/CADi:j"
  int cadKind = 0;                       // j of "/CADi:j" and "/CMPi:j"
  std::vector<std::string> compareWith;  // the ident codes after "/CMP…"
  std::string exportFormat;              // <format> of "/EXP:<format>", as typed
  bool edit = false;                     // "/E"
  bool noGui = false;                    // "/NOGUI" anywhere
  bool gFlag = false;                    // "/G" as second parameter
  int parameterCount = 0;                // how many parameters were given
};

// args excludes the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The usage text, one entry per line.
std::vector<std::string> UsageLines();
std::string UsageText();

// True when the file name part (not the folders) of a path contains a ".".
bool FileNameHasDot(const std::string& path);

}  // namespace vrk1
