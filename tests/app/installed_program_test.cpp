// The installed program for a new user: a tree laid out as the package installs it (a
// copy of VRK1_INSTALLED_ROOT, such as a package unpacked with dpkg-deb -x; otherwise
// this build installed into a scratch folder), started with an empty home and no
// configuration beside the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace vrk1 {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;
using testing::RunProgram;
using testing::TempFolder;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Batch runs see no display; the user's folders come from HOME alone.
const std::vector<std::string> kClean = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                         "XDG_CONFIG_HOME", "XDG_DATA_HOME"};

class InstalledProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test has a tree of its own: one of them plays a package update in it.
    root_ = scratch_.Path() / "root";
    const char* given = std::getenv("VRK1_INSTALLED_ROOT");
    if (given && *given) {
      fs::copy(given, root_, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    } else {
      const ProgramRun install = RunProgram(
          VRK1_CMAKE_COMMAND, {"--install", VRK1_BINARY_DIR, "--prefix", (root_ / "usr").string()});
      ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    }
    ASSERT_TRUE(fs::exists(Program())) << Program();
    ASSERT_FALSE(fs::exists(root_ / "usr/bin/vrk1.cfg"));
    fs::create_directories(Home());
    fs::create_directories(Projects());
    fs::copy_file(Shared() / "demo/welle.vrk", Projects() / "welle.vrk");
  }

  fs::path Program() const { return root_ / "usr/bin/wvrk1"; }
  fs::path Shared() const { return root_ / "usr/share/vrk1"; }
  fs::path Home() const { return scratch_.Path() / "home"; }
  fs::path Projects() const { return Home() / "projects"; }
  fs::path UserCatalogue() const { return Home() / ".local/share/vrk1/catalogue"; }
  fs::path UserConfiguration() const { return Home() / ".config/korvane/vrk1.cfg"; }

  // The installed program as the user starts it from folder.
  ProgramRun Run(const std::vector<std::string>& args, const fs::path& folder) const {
    std::vector<std::string> command = {"HOME=" + Home().string(), Program().string()};
    command.insert(command.end(), args.begin(), args.end());
    return RunProgram("/usr/bin/env", command, kClean, folder.string());
  }

  TempFolder scratch_;
  fs::path root_;
};

TEST_F(InstalledProgram, FirstStartMakesTheUsersConfigurationAndCatalogue) {
  const ProgramRun run = Run({"welle.vrk", "/I"}, Projects());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::exists(Projects() / "welle.txt"));
  const std::string configuration = Slurp(UserConfiguration());
  EXPECT_NE(configuration.find("DBF Ordner\r\n" + UserCatalogue().string() + "\r\n"),
            std::string::npos);
  EXPECT_NE(configuration.find("Default Data Directory\r\n\r\n"), std::string::npos);
  for (const char* table : {"vrk1typ", "vrk1base", "vrk1dyn", "vrk1ch", "vrk1comp"}) {
    const std::string name = std::string(table) + ".dbf";
    EXPECT_EQ(Slurp(UserCatalogue() / name), Slurp(Shared() / "catalogue" / name)) << name;
  }
  // Nothing is written beside the program or into the shipped data.
  EXPECT_FALSE(fs::exists(root_ / "usr/bin/vrk1.cfg"));
  EXPECT_FALSE(fs::exists(Shared() / "catalogue/vrk1base.ndx"));
}

TEST_F(InstalledProgram, BatchModesWorkFromAnyFolder) {
  ASSERT_EQ(Run({"welle.vrk", "/I"}, Projects()).exitCode, 0);
  fs::create_directories(Home() / "elsewhere");
  const ProgramRun drawing = Run({"../projects/welle.vrk", "/CAD1:9"}, Home() / "elsewhere");
  EXPECT_EQ(drawing.exitCode, 0) << drawing.err;
  EXPECT_TRUE(fs::exists(Projects() / "welle.dxf"));
  const ProgramRun sheet = Run({(Projects() / "welle.vrk").string(), "/I"}, "/");
  EXPECT_EQ(sheet.exitCode, 0) << sheet.err;
}

// The export for FE and CAD programs: the project's material in batch, and a group of the
// shipped catalogue through the installed tool, which leaves the shipped tables alone.
TEST_F(InstalledProgram, MaterialsAreExportedForFeAndCadPrograms) {
  const ProgramRun project = Run({"welle.vrk", "/EXP:inp"}, Projects());
  EXPECT_EQ(project.exitCode, 0) << project.err;
  EXPECT_NE(Slurp(Projects() / "welle.inp").find("*MATERIAL, NAME="), std::string::npos);
  const fs::path group = Home() / "gruppe3.xml";
  const ProgramRun tool =
      RunProgram("/usr/bin/env",
                 {"HOME=" + Home().string(), (root_ / "usr/bin/vrk1-exchange").string(), "export",
                  "matml", (Shared() / "catalogue").string(), group.string(), "--group", "3"},
                 kClean, "/");
  EXPECT_EQ(tool.exitCode, 0) << tool.err;
  EXPECT_NE(Slurp(group).find("<MatML_Doc>"), std::string::npos);
  EXPECT_FALSE(fs::exists(Shared() / "catalogue/vrk1base.ndx"));
}

TEST_F(InstalledProgram, PackageUpdateLeavesTheUsersCatalogue) {
  ASSERT_EQ(Run({"welle.vrk", "/I"}, Projects()).exitCode, 0);
  const std::string users = Slurp(UserCatalogue() / "vrk1base.dbf");
  const std::string configuration = Slurp(UserConfiguration());
  // An update ships other materials: here the shipped base table loses its last bytes
  // (a table the user's copy must not become).
  const fs::path shipped = Shared() / "catalogue/vrk1base.dbf";
  fs::permissions(shipped, fs::perms::owner_write, fs::perm_options::add);
  fs::resize_file(shipped, fs::file_size(shipped) - 1);
  const ProgramRun run = Run({"welle.vrk", "/I"}, Projects());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Slurp(UserCatalogue() / "vrk1base.dbf"), users);
  EXPECT_EQ(Slurp(UserConfiguration()), configuration);
}

// Relative XDG variables are to be ignored (the XDG base directory specification): every
// working folder once got a configuration and a catalogue of its own. Without a home the
// program says so and makes nothing in the working folder or in a missing home's place.
TEST_F(InstalledProgram, RelativeXdgFoldersAreIgnoredAndAMissingHomeIsNamed) {
  const ProgramRun relative =
      RunProgram("/usr/bin/env",
                 {"HOME=" + Home().string(), "XDG_CONFIG_HOME=cfg", "XDG_DATA_HOME=data",
                  Program().string(), "welle.vrk", "/I"},
                 kClean, Projects().string());
  EXPECT_EQ(relative.exitCode, 0) << relative.err;
  EXPECT_TRUE(fs::exists(UserConfiguration()));
  EXPECT_TRUE(fs::exists(UserCatalogue() / "vrk1base.dbf"));
  EXPECT_FALSE(fs::exists(Projects() / "cfg"));
  EXPECT_FALSE(fs::exists(Projects() / "data"));
  const struct {
    std::vector<std::string> home;
    const char* said;
  } kCases[] = {{{"-u", "HOME"}, "HOME ist nicht gesetzt"},
                {{"HOME=" + (Home() / "missing").string()}, "ist kein Ordner"}};
  for (const auto& c : kCases) {
    std::vector<std::string> command = c.home;
    command.insert(command.end(), {Program().string(), "welle.vrk", "/I"});
    const ProgramRun run = RunProgram("/usr/bin/env", command, kClean, Projects().string());
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(Projects() / ".local")) << c.said;
    EXPECT_FALSE(fs::exists(Projects() / ".config")) << c.said;
    EXPECT_FALSE(fs::exists(Home() / "missing")) << c.said;
  }
}

}  // namespace
}  // namespace vrk1
