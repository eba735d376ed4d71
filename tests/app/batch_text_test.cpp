// "/I" end to end: the built program writes the demo project's data sheet as PROJECT.txt
// beside the project, in the Windows code page, and ends with 1 when there is nothing to
// write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/program_site.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "util/platform/file_io.h"

namespace vrk1 {
namespace {

namespace fs = std::filesystem;
using vrk1::testing::RunProgram;

class BatchTextTest : public ::testing::Test {
 protected:
  BatchTextTest() {
    fs::create_directories(folder_.Path() / "projekte");
    project_ = platform::ReadWholeFile(folder_ / "welle.vrk").value_or("");
  }

  testing::ProgramRun Batch(const std::string& name, const std::string& project) {
    std::ofstream(folder_ / ("projekte/" + name + ".vrk"), std::ios::binary) << project;
    return folder_.Run({"projekte/" + name + ".vrk", "/I"});
  }

  testing::ProgramSite folder_;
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
  const auto missingProject = folder_.Run({"projekte/fehlt.vrk", "/I"});
  EXPECT_EQ(missingProject.exitCode, 1);
  EXPECT_FALSE(fs::exists(folder_ / "projekte/fehlt.txt"));
}

TEST_F(BatchTextTest, AProjectNamedLikeItsDataSheetIsNeverOverwritten) {
  std::ofstream(folder_ / "projekte/x.txt", std::ios::binary) << project_;
  const auto run = folder_.Run({"projekte/x.txt", "/I"});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("Projektdatei"), std::string::npos) << run.err;
  EXPECT_EQ(platform::ReadWholeFile(folder_ / "projekte/x.txt").value_or(""), project_);
}

}  // namespace
}  // namespace vrk1
