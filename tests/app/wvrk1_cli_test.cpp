// The program run as users start it from a terminal without a display.
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "support/run_program.h"

namespace vrk1 {
namespace {

using vrk1::testing::BuiltProgram;
using vrk1::testing::RunProgram;

const std::vector<std::string> kNoDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

TEST(Wvrk1WithoutDisplay, UsageTextOnStandardOutput) {
  for (const char* option : {"?", "/?"}) {
    const auto run = RunProgram(BuiltProgram("wvrk1"), {option}, kNoDisplay);
    EXPECT_EQ(run.exitCode, 0) << option;
    EXPECT_EQ(run.out, UsageText()) << option;
  }
}

TEST(Wvrk1WithoutDisplay, NameWithoutExtensionIsRefusedWithCodeZero) {
  const auto run = RunProgram(BuiltProgram("wvrk1"), {"test"}, kNoDisplay);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.err.find("Erweiterung .vrk muß mit angegeben werden"), std::string::npos)
      << run.err;
}

TEST(Wvrk1WithoutDisplay, BatchOnAMissingProjectEndsWithCodeOne) {
  for (const char* mode : {"/I", "/cad1:4"}) {
    const auto run = RunProgram(BuiltProgram("wvrk1"), {"/nonexistent/x.vrk", mode}, kNoDisplay);
    EXPECT_EQ(run.exitCode, 1) << mode;
    EXPECT_NE(run.err.find("/nonexistent/x.vrk"), std::string::npos) << run.err;
  }
}

TEST(Wvrk1WithoutDisplay, InteractiveStartSaysThereIsNoDisplay) {
  const auto run = RunProgram(BuiltProgram("wvrk1"), {}, kNoDisplay);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("kein Display"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace vrk1
