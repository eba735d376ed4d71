// The shaft check in the batch modes: "/I" writes the block "Wellennachweis nach DIN 743"
// of the demo project data/demo/wellennachweis.vrk, "/CADi:13" its component Haigh diagram on
// every file device; a check DIN 743 refuses writes no drawing and says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/program_site.h"
#include "support/run_program.h"
#include "util/platform/file_io.h"

namespace vrk1 {
namespace {

namespace fs = std::filesystem;
using vrk1::testing::RunProgram;

class BatchShaftTest : public ::testing::Test {
 protected:
  BatchShaftTest() {
    project_ =
        platform::ReadWholeFile(std::string(VRK1_SOURCE_DIR) + "/data/demo/wellennachweis.vrk")
            .value_or("");
    Write("welle_din743", project_);
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(site_ / (name + ".vrk"), std::ios::binary) << text;
  }
  std::string Utf8Sheet(const std::string& name) {
    return RunProgram("/usr/bin/iconv", {"-f", "cp1252", "-t", "utf-8", site_ / (name + ".txt")})
        .out;
  }

  testing::ProgramSite site_;
  std::string project_;
};

TEST_F(BatchShaftTest, TheDataSheetCarriesTheCheckWithItsVerdict) {
  const auto run = site_.Batch("welle_din743.vrk", "/I");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string sheet = Utf8Sheet("welle_din743");
  for (const char* expected :
       {"Wellennachweis nach DIN 743", "DIN 743-1 bis -3 (2012), 42CrMo4",
        "Für d = 60 mm gilt VER-44 (40 < d <= 100 mm)", "Kerbwirkungszahl\tbeta\t\t",
        "Sicherheit gegen Dauerbruch\tS_D\t\t", "Wellennachweis nach DIN 743: erfüllt"}) {
    EXPECT_NE(sheet.find(expected), std::string::npos) << expected << "\n" << sheet;
  }
}

TEST_F(BatchShaftTest, TheComponentDiagramOnEveryFileDevice) {
  for (const auto& [mode, extension] :
       {std::pair{"/CAD1:13", "dxf"}, std::pair{"/CAD2:13", "igs"}, std::pair{"/CAD5:13", "txt"},
        std::pair{"/CAD6:13", "svg"}, std::pair{"/CAD7:13", "pdf"}}) {
    const auto run = site_.Batch("welle_din743.vrk", mode);
    ASSERT_EQ(run.exitCode, 0) << mode << run.err;
    const std::string file = site_ / (std::string("welle_din743.") + extension);
    ASSERT_TRUE(fs::exists(file)) << mode;
    EXPECT_GT(fs::file_size(file), 1000u) << mode;
  }
  const std::string dxf = platform::ReadWholeFile(site_ / "welle_din743.dxf").value_or("");
  EXPECT_NE(dxf.find("Bauteil-Haigh-Diagramm Biegung (d=50mm)"), std::string::npos);
  EXPECT_NE(dxf.find("Bauteil DIN 743"), std::string::npos);
  const auto checked = RunProgram(
      "/usr/bin/python3",
      {std::string(VRK1_SOURCE_DIR) + "/tests/cad/dxf_check.py", site_ / "welle_din743.dxf"});
  EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
}

TEST_F(BatchShaftTest, ARefusedCheckDrawsNothingAndNamesTheReason) {
  std::string aluminium = project_;
  aluminium.replace(aluminium.find("VER-09"), 6, "ALK-01");
  Write("alu", aluminium);
  const auto drawn = site_.Batch("alu.vrk", "/CAD1:13");
  EXPECT_EQ(drawn.exitCode, 1);
  EXPECT_FALSE(fs::exists(site_ / "alu.dxf"));
  EXPECT_NE(drawn.err.find("DIN 743 gilt nur für Wellen aus Stahl"), std::string::npos)
      << drawn.err;
  // The data sheet still says what was asked and why there is no check.
  ASSERT_EQ(site_.Batch("alu.vrk", "/I").exitCode, 0);
  EXPECT_NE(Utf8Sheet("alu").find("Wellennachweis nach DIN 743 nicht möglich"), std::string::npos);
  // Without a check the component diagram has nothing to draw.
  const auto none = site_.Batch("welle.vrk", "/CAD1:13");
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_NE(none.err.find("Kein Wellennachweis eingegeben"), std::string::npos) << none.err;
}

TEST_F(BatchShaftTest, ADamagedCheckRefusesTheProjectNamingTheLine) {
  std::string damaged = project_;
  damaged.replace(damaged.find("Absatz\r\n"), 6, "Kerbe");
  Write("kaputt", damaged);
  const auto run = site_.Batch("kaputt.vrk", "/I");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Zeile 19: \"Kerbe\" ist keine Kerbform"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(site_ / "kaputt.txt"));
}

}  // namespace
}  // namespace vrk1
