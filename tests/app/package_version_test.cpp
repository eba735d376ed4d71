// The package's version rises with every commit: the program's version and the number of
// commits in the checkout's history (8.2.N), and the build folder takes the next number by
// itself once HEAD moves, so that a package built later installs as an upgrade.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "support/run_program.h"
#include "util/platform/file_io.h"
#include "util/strings.h"
#include "util/version.h"

namespace vrk1 {
namespace {

std::string FirstLine(const std::string& text) {
  return Trim(text.substr(0, text.find('\n')));
}

TEST(PackageVersion, IsTheProgramVersionDotTheCommitCount) {
  const std::string cpack = std::string(VRK1_BINARY_DIR) + "/CPackConfig.cmake";
  const std::string config = platform::ReadWholeFile(cpack).value_or("");
  std::smatch version;
  ASSERT_TRUE(
      std::regex_search(config, version, std::regex(R"re(CPACK_PACKAGE_VERSION "([^"]*)")re")));
  const testing::ProgramRun count =
      testing::RunProgram("/usr/bin/git", {"-C", VRK1_SOURCE_DIR, "rev-list", "--count", "HEAD"});
  if (count.exitCode != 0) {
    EXPECT_EQ(version[1], std::string(kVersion) + ".0");
    GTEST_SKIP() << "no git history here: the version ends in .0";
  }
  // The build runs CMake again when HEAD moves: the ref log of HEAD is among its inputs.
  const testing::ProgramRun gitDir = testing::RunProgram(
      "/usr/bin/git", {"-C", VRK1_SOURCE_DIR, "rev-parse", "--absolute-git-dir"});
  ASSERT_EQ(gitDir.exitCode, 0);
  const std::string headLog = FirstLine(gitDir.out) + "/logs/HEAD";
  const std::string ninja =
      platform::ReadWholeFile(std::string(VRK1_BINARY_DIR) + "/build.ninja", 64 << 20).value_or("");
  const std::string makefile =
      platform::ReadWholeFile(std::string(VRK1_BINARY_DIR) + "/CMakeFiles/Makefile.cmake")
          .value_or("");
  EXPECT_TRUE(ninja.find(headLog) != std::string::npos ||
              makefile.find(headLog) != std::string::npos)
      << headLog;
  // HEAD's number, unless a commit came after the last build: the next build takes it.
  const bool committedSince =
      std::filesystem::last_write_time(headLog) > std::filesystem::last_write_time(cpack);
  if (!committedSince) {
    EXPECT_EQ(version[1], std::string(kVersion) + "." + FirstLine(count.out));
  }
}

}  // namespace
}  // namespace vrk1
