#include "app/command_line.h"

#include "util/strings.h"
#include "util/number_format.h"

namespace vrk1 {
namespace {

bool StartsWithCad(const std::string& s) { return Upper(LeftStr(s, 4)) == "/CAD"; }

}  // namespace

bool FileNameHasDot(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  return path.find('.', start) != std::string::npos;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  cl.noGui = HasSwitch(args, "/NOGUI");
  cl.parameterCount = static_cast<int>(args.size());
  if (args.empty()) return cl;
  if (args[0] == "?" || args[0] == "/?") {
    cl.mode = CommandLine::Mode::Usage;
    return cl;
  }
  cl.projectName = args[0];
  const std::string second = args.size() > 1 ? args[1] : "";
  const std::string upper = Upper(second);
  if (upper == "/I") {
    cl.mode = CommandLine::Mode::BatchText;
    return cl;
  }
  if (StartsWithCad(second)) {
    // "/CADi:j": the device is the fifth character, the kind runs from the seventh on.
    cl.mode = CommandLine::Mode::BatchCad;
    cl.cadDevice = static_cast<int>(ParseInt(second.substr(4, 1)));
    cl.cadKind = second.size() > 6 ? static_cast<int>(ParseInt(second.substr(6))) : 0;
    return cl;
  }
  cl.edit = upper == "/E";
  cl.gFlag = upper == "/G";
  cl.mode = FileNameHasDot(cl.projectName) ? CommandLine::Mode::OpenProject
                                           : CommandLine::Mode::MissingExtension;
  return cl;
}

std::vector<std::string> UsageLines() {
  std::vector<std::string> lines = {
      "VRK1 Command Line Mode",
      "",
      "wvrk1 Filename [/I] [/CADi:j] [/NOGUI]",
      "",
      "/I       -> TXT file",
      "",
      "/CADi:j  -> CAD File",
      "            i: 1=DXF, 2=IGS, 5=TXT",
      "             j: index (1,2,3, ..)",
      "",
      "/NOGOUI  -> No GUI, exit on fatal error",
      "",
      "",
      "",
      "/?       -> Help",
      "",
      "",
  };
  for (const char* example : {" test.vrk             ->  GUI", " test.vrk /I /NOGUI   ->  test.txt",
                              " test.vrk /CAD1:1     ->  test.dxf",
                              " test.edi /E /NOGUI   ->  test.edi"}) {
    lines.push_back(std::string("Example: wvrk1") + example);
  }
  return lines;
}

std::string UsageText() {
  std::string text;
  for (const std::string& line : UsageLines()) text += line + "\n";
  return text;
}

}  // namespace vrk1
