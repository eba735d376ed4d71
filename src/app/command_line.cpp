#include "app/command_line.h"

#include "util/number_format.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

bool StartsWithCad(const std::string& s) {
  return Upper(LeftStr(s, 4)) == "/CAD";
}
bool StartsWithCompare(const std::string& s) {
  return Upper(LeftStr(s, 4)) == "/CMP";
}
bool StartsWithExport(const std::string& s) {
  return Upper(LeftStr(s, 5)) == "/EXP:";
}

// "/CADi:j" and "/CMPi:j": the device is the fifth character, the kind runs from the
// seventh on.
void TakeDeviceAndKind(const std::string& parameter, CommandLine& cl) {
  cl.cadDevice = static_cast<int>(ParseInt(parameter.substr(4, 1)));
  cl.cadKind = parameter.size() > 6 ? static_cast<int>(ParseInt(parameter.substr(6))) : 0;
}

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
    cl.mode = CommandLine::Mode::BatchCad;
    TakeDeviceAndKind(second, cl);
    return cl;
  }
  if (StartsWithExport(second)) {
    cl.mode = CommandLine::Mode::BatchExport;
    cl.exportFormat = second.substr(5);
    return cl;
  }
  if (StartsWithCompare(second)) {
    const bool sheet = upper == "/CMPI";
    cl.mode = sheet ? CommandLine::Mode::BatchCompareText : CommandLine::Mode::BatchCompareCad;
    if (!sheet) TakeDeviceAndKind(second, cl);
    // The materials compared with the project's follow; switches such as "/NOGUI" do not
    // name one.
    for (size_t i = 2; i < args.size(); ++i) {
      if (!args[i].starts_with('/')) cl.compareWith.push_back(args[i]);
    }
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
      "            i: 1=DXF, 2=IGS, 5=TXT, 6=SVG, 7=PDF",
      "             j: index (1,2,3, ..)",
      "",
      "/CMPi:j Id2 [Id3] -> CAD-Datei, verglichen mit den Werkstoffen Id2, Id3",
      "            i wie bei /CAD, j: 1,2,3 Smith, 6,7,8 Haigh",
      "/CMPI Id2 [Id3]   -> TXT-Datei, Werkstoffe nebeneinander",
      "",
      "/EXP:f   -> Werkstoff als Datei der FE- und CAD-Programme",
      "            f: inp (CalculiX/Abaqus), fcmat (FreeCAD 0.20),",
      "               fcmat1 (FreeCAD 1.x), matml (MatML 3.1)",
      "",
      "/NOGOUI  -> No GUI, exit on fatal error",
      "",
      "",
      "",
      "/?       -> Help",
      "",
      "",
  };
  for (const char* example :
       {" test.vrk             ->  GUI", " test.vrk /I /NOGUI   ->  test.txt",
        " test.vrk /CAD1:1     ->  test.dxf", " test.vrk /CAD7:1     ->  test.pdf",
        " test.vrk /EXP:inp    ->  test.inp", " test.edi /E /NOGUI   ->  test.edi"}) {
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
