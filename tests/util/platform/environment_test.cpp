// What the process was given comes back as OEM names, converted once at the edge.
#include "util/platform/environment.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "support/temp_folder.h"
#include "util/code_pages.h"

namespace vrk1::platform {
namespace {

namespace fs = std::filesystem;

TEST(Environment, FoldersFromTheEnvironmentAreOemNames) {
  const char* const kName = "VRK1_TEST_FOLDER";
  ASSERT_EQ(setenv(kName, "/tmp/Maß", 1), 0);  // the environment holds UTF-8
  EXPECT_EQ(FolderFromEnvironment(kName), Oem("/tmp/Maß"));
  EXPECT_EQ(EnvironmentValue(kName), "/tmp/Maß");
  ASSERT_EQ(unsetenv(kName), 0);
  EXPECT_EQ(FolderFromEnvironment(kName), "");
}

TEST(Environment, ArgumentsAreOemNames) {
  const char* const argv[] = {"wvrk1", "Maß.vrk", "/I"};
  EXPECT_EQ(ProgramArguments(3, argv), (std::vector<std::string>{Oem("Maß.vrk"), "/I"}));
  EXPECT_TRUE(ProgramArguments(1, argv).empty());
}

TEST(Environment, TheCurrentFolderIsAnOemName) {
  testing::TempFolder folder;
  fs::create_directory(folder.Path() / u8"Maß");
  const fs::path before = fs::current_path();
  fs::current_path(folder.Path() / u8"Maß");
  const std::string current = CurrentFolder();
  fs::current_path(before);
  EXPECT_EQ(current, fs::canonical(folder.Path()).string() + "/" + Oem("Maß"));
}

}  // namespace
}  // namespace vrk1::platform
