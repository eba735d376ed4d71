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
  };
  for (const Case& c : cases) {
    const CommandLine cl = ParseCommandLine(c.args);
    const std::string label = c.args.empty() ? "(none)" : c.args[0] + " " +
                                                              (c.args.size() > 1 ? c.args[1] : "");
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

TEST(CommandLine, UsageTextLines) {
  const std::vector<std::string> lines = UsageLines();
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[0], "VRK1 Command Line Mode");
  EXPECT_EQ(lines[2], "wvrk1 Filename [/I] [/CADi:j] [/NOGUI]");
  EXPECT_EQ(lines[7], "            i: 1=DXF, 2=IGS, 5=TXT");
  EXPECT_EQ(lines[10], "/NOGOUI  -> No GUI, exit on fatal error");
  EXPECT_EQ(lines[14], "/?       -> Help");
  EXPECT_EQ(lines[18], "Example: wvrk1 test.vrk /I /NOGUI   ->  test.txt");
  EXPECT_EQ(lines[20], "Example: wvrk1 test.edi /E /NOGUI   ->  test.edi");
}

}  // namespace
}  // namespace vrk1
