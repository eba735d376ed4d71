// "/I" end to end: the built program writes the demo project's data sheet as PROJECT.txt
// beside the project, in the Windows code page, and ends with 1 when there is nothing to
// write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/run_program.h"
#include "support/temp_folder.h"
#include "util/file_io.h"

namespace vrk1 {
namespace {

namespace fs = std::filesystem;
using vrk1::testing::BuiltProgram;
using vrk1::testing::RunProgram;

const std::vector<std::string> kNoDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

class BatchTextTest : public ::testing::Test {
 protected:
  BatchTextTest() {
    const fs::path root = VRK1_SOURCE_DIR;
    fs::copy_file(BuiltProgram("wvrk1"), folder_ / "wvrk1");
    std::string config = ReadWholeFile(root / "data/vrk1.cfg").value_or("");
    // A copy of the catalogue, so index builds meet no other test process.
    const fs::path catalogue = folder_.Path() / "catalogue";
    fs::copy(root / "data/catalogue/dbf", catalogue, fs::copy_options::recursive);
    config.replace(config.find("data/catalogue/dbf"), 18, catalogue.string());
    std::ofstream(folder_ / "vrk1.cfg", std::ios::binary) << config;
    fs::create_directories(folder_.Path() / "projekte");
    project_ = ReadWholeFile(root / "data/demo/welle.vrk").value_or("");
  }

  testing::ProgramRun Batch(const std::string& name, const std::string& project) {
    std::ofstream(folder_ / ("projekte/" + name + ".vrk"), std::ios::binary) << project;
    return RunProgram(folder_ / "wvrk1", {"projekte/" + name + ".vrk", "/I"}, kNoDisplay,
                      folder_.String());
  }

  testing::TempFolder folder_;
  std::string project_;
};

TEST_F(BatchTextTest, WritesTheDataSheetBesideTheProjectInTheWindowsCodePage) {
  const auto run = Batch("welle", project_);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string sheet = folder_ / "projekte/welle.txt";
  ASSERT_TRUE(fs::exists(sheet));
  const auto text = RunProgram("/usr/bin/iconv", {"-f", "cp1252", "-t", "utf-8", sheet});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  for (const char* expected : {"VRK1 V8.2\t", "Antriebswelle Getriebe G3",
                               "Elastizitätsmodul\tE\tMPa\t", "Vergütungsstahl", "bei d = 40 mm"}) {
    EXPECT_NE(text.out.find(expected), std::string::npos) << expected << "\n" << text.out;
  }
  EXPECT_NE(text.out.find("\r\n"), std::string::npos);
}

TEST_F(BatchTextTest, EndsWith1WhenTheProjectOrItsMaterialIsMissing) {
  std::string unknown = project_;
  unknown.replace(unknown.find("VER-09"), 6, "NIX-99");
  const auto missingMaterial = Batch("unbekannt", unknown);
  EXPECT_EQ(missingMaterial.exitCode, 1) << missingMaterial.err;
  EXPECT_FALSE(fs::exists(folder_ / "projekte/unbekannt.txt"));
  const auto missingProject =
      RunProgram(folder_ / "wvrk1", {"projekte/fehlt.vrk", "/I"}, kNoDisplay, folder_.String());
  EXPECT_EQ(missingProject.exitCode, 1);
  EXPECT_FALSE(fs::exists(folder_ / "projekte/fehlt.txt"));
}

TEST_F(BatchTextTest, AProjectNamedLikeItsDataSheetIsNeverOverwritten) {
  std::ofstream(folder_ / "projekte/x.txt", std::ios::binary) << project_;
  const auto run =
      RunProgram(folder_ / "wvrk1", {"projekte/x.txt", "/I"}, kNoDisplay, folder_.String());
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("Projektdatei"), std::string::npos) << run.err;
  EXPECT_EQ(ReadWholeFile(folder_ / "projekte/x.txt").value_or(""), project_);
}

}  // namespace
}  // namespace vrk1
