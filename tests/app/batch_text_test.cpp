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

// The demo's 42CrMo4 of d <= 16 mm at 40 mm: the values of the catalogue's row of
// 16 < d <= 40 mm, EN ISO 683-2's minima there (the bare classic factor gave Re 792).
TEST_F(BatchTextTest, TheSizeReducedBlockTakesTheRowOfTheSizeClassAndNamesIt) {
  ASSERT_EQ(Batch("welle", project_).exitCode, 0);
  const auto text =
      RunProgram("/usr/bin/iconv", {"-f", "cp1252", "-t", "utf-8", folder_ / "projekte/welle.txt"});
  for (const char* expected :
       {"Größeneinfluss: klassisch 1.2 - 0.2 * log d, bezogen auf d = 16 mm",
        "Zugfestigkeit\tRm\tMPa\t  1000", "Streckgrenze\tRe\tMPa\t   750",
        "Für d = 40 mm gilt VER-43 (16 < d <= 40 mm)",
        "Werkstoff, ungekerbter polierter Stab, ohne Kerb- und Oberflächeneinfluss"}) {
    EXPECT_NE(text.out.find(expected), std::string::npos) << expected << "\n" << text.out;
  }
}

// Every block names where its values come from; a catalogue without the source table
// gives the same sheet with "Quelle: nicht angegeben" in those lines.
TEST_F(BatchTextTest, TheSheetNamesTheSourcesAndWithoutTheSourceTableNone) {
  const auto sheetText = [&](const std::string& name) {
    EXPECT_EQ(Batch(name, project_).exitCode, 0);
    const auto text = RunProgram(
        "/usr/bin/iconv", {"-f", "cp1252", "-t", "utf-8", folder_ / ("projekte/" + name + ".txt")});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    return text.out;
  };
  const std::string sourced = sheetText("welle");
  std::istringstream lines(sourced);
  std::string expected;
  int sourceLines = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("Quelle: ")) {
      ++sourceLines;
      line = "Quelle: nicht angegeben\r";
    }
    expected += line + "\n";
  }
  EXPECT_EQ(sourceLines, 4) << sourced;  // base values, fatigue, chemistry, designations
  for (const char* text :
       {"Quelle: Schätzung: FKM-Richtlinie 6. Ausg. 2012, f_W,sigma 0,45",
        "Sig.bW, tau W: ungekerbter polierter Stab d = 10 mm, Stützzahl enthalten",
        "Hinweis: Die Bezeichnungen sind vergleichbar, nicht identisch.", "Quelle: EN ISO 683-"}) {
    EXPECT_NE(sourced.find(text), std::string::npos) << text << "\n" << sourced;
  }
  fs::remove(folder_.Catalogue() / "vrk1src.dbf");
  // The header names the run's own file and the time: the sheets are compared below it.
  const auto body = [](const std::string& sheet) { return sheet.substr(sheet.find("WERKSTOFF:")); };
  EXPECT_EQ(body(sheetText("ohne")), body(expected));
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
