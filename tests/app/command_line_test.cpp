#include "app/command_line.h"

#include <gtest/gtest.h>

namespace vrk1 {
namespace {

using Mode = CommandLine::Mode;

TEST(CommandLine, ModesBySecondParameter) {
  struct Case {
    std::vector<std::string> args;
    Mode mode;
    int device;
    int kind;
  };
  const Case cases[] = {
      {{}, Mode::Interactive, 0, 0},
      {{"?"}, Mode::Usage, 0, 0},
      {{"/?"}, Mode::Usage, 0, 0},
      {{"test"}, Mode::MissingExtension, 0, 0},
      {{"dir.x/test"}, Mode::MissingExtension, 0, 0},
      {{"test.vrk"}, Mode::OpenProject, 0, 0},
      {{"test.vrk", "/E"}, Mode::OpenProject, 0, 0},
      {{"test.vrk", "/x"}, Mode::OpenProject, 0, 0},
      {{"test", "/i"}, Mode::BatchText, 0, 0},
      {{"test.vrk", "/I", "/NOGUI"}, Mode::BatchText, 0, 0},
      {{"test.vrk", "/CAD1:4"}, Mode::BatchCad, 1, 4},
      {{"test.vrk", "/cad1:4"}, Mode::BatchCad, 1, 4},
      {{"test.vrk", "/Cad2:12"}, Mode::BatchCad, 2, 12},
      {{"test.vrk", "/CAD5"}, Mode::BatchCad, 5, 0},
      {{"test.vrk", "/CMP1:2", "BAU-02"}, Mode::BatchCompareCad, 1, 2},
      {{"test.vrk", "/cmp5:8", "BAU-02", "BAU-03"}, Mode::BatchCompareCad, 5, 8},
      {{"test.vrk", "/CMPI", "BAU-02"}, Mode::BatchCompareText, 0, 0},
      {{"test.vrk", "/cmpi", "/NOGUI"}, Mode::BatchCompareText, 0, 0},
      {{"test.vrk", "/EXP:inp"}, Mode::BatchExport, 0, 0},
      {{"test.vrk", "/exp:MatML", "/NOGUI"}, Mode::BatchExport, 0, 0},
      {{"test.vrk", "/EXP"}, Mode::OpenProject, 0, 0},
  };
  for (const Case& c : cases) {
    const CommandLine cl = ParseCommandLine(c.args);
    const std::string label =
        c.args.empty() ? "(none)" : c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : "");
    EXPECT_EQ(cl.mode, c.mode) << label;
    EXPECT_EQ(cl.cadDevice, c.device) << label;
    EXPECT_EQ(cl.cadKind, c.kind) << label;
  }
}

TEST(CommandLine, SwitchesAnywhere) {
  EXPECT_TRUE(ParseCommandLine({"a.vrk", "/I", "/nogui"}).noGui);
  EXPECT_TRUE(ParseCommandLine({"a.vrk", "/e"}).edit);
  EXPECT_TRUE(ParseCommandLine({"a.vrk", "/G"}).gFlag);
  EXPECT_FALSE(ParseCommandLine({"a.vrk"}).noGui);
}

TEST(CommandLine, MaterialsComparedFollowTheSwitch) {
  const CommandLine cl = ParseCommandLine({"a.vrk", "/CMP2:6", "BAU-02", "/NOGUI", "VG-07"});
  EXPECT_EQ(cl.compareWith, (std::vector<std::string>{"BAU-02", "VG-07"}));
  EXPECT_TRUE(cl.noGui);
  EXPECT_TRUE(ParseCommandLine({"a.vrk", "/CMPI"}).compareWith.empty());
}

TEST(CommandLine, ExportFormatFollowsTheColonAsTyped) {
  EXPECT_EQ(ParseCommandLine({"a.vrk", "/EXP:fcmat1"}).exportFormat, "fcmat1");
  EXPECT_EQ(ParseCommandLine({"a.vrk", "/exp:MatML"}).exportFormat, "MatML");
  EXPECT_EQ(ParseCommandLine({"a.vrk", "/EXP:"}).exportFormat, "");
}

TEST(CommandLine, UsageTextLines) {
  const std::vector<std::string> lines = UsageLines();
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(lines[0], "VRK1 Command Line Mode");
  EXPECT_EQ(lines[2], "wvrk1 Filename [/I] [/CADi:j] [/NOGUI]");
  EXPECT_EQ(lines[7], "            i: 1=DXF, 2=IGS, 5=TXT, 6=SVG, 7=PDF");
  // The lines the program added speak German, as its menu does.
  EXPECT_EQ(lines[10], "/CMPi:j Id2 [Id3] -> CAD-Datei, verglichen mit den Werkstoffen Id2, Id3");
  EXPECT_EQ(lines[12], "/CMPI Id2 [Id3]   -> TXT-Datei, Werkstoffe nebeneinander");
  EXPECT_EQ(lines[14], "/EXP:f   -> Werkstoff als Datei der FE- und CAD-Programme");
  EXPECT_EQ(lines[18], "/NOGOUI  -> No GUI, exit on fatal error");
  EXPECT_EQ(lines[22], "/?       -> Help");
  EXPECT_EQ(lines[26], "Example: wvrk1 test.vrk /I /NOGUI   ->  test.txt");
  EXPECT_EQ(lines[28], "Example: wvrk1 test.vrk /CAD7:1     ->  test.pdf");
  EXPECT_EQ(lines[29], "Example: wvrk1 test.vrk /EXP:inp    ->  test.inp");
  EXPECT_EQ(lines[30], "Example: wvrk1 test.edi /E /NOGUI   ->  test.edi");
}

}  // namespace
}  // namespace vrk1
