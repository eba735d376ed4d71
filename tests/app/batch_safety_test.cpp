// The safety factors at the operating point end to end: the built program writes the data
// sheet ("/I") and the Haigh diagram's drawing text ("/CAD5:6") of projects on the worked
// fatigue example (Re 400, σW 200, σSch 300; bending σbF 600, σbW 300, σbSch 480; torsion
// τF 300, τW 180, τSch 270, d = 10), in a catalogue of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/program_site.h"
#include "dbf/engine_errors.h"
#include "dbf/engine_settings.h"
#include "material/test_catalogue.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/platform/file_io.h"

namespace vrk1 {
namespace {

namespace fs = std::filesystem;

std::string Project(const char* mean, const char* amplitude, int loadCase) {
  const std::string rule(65, '-');
  return rule + "\r\nVRK1  -  Werkstoffdatenbank\r\nVersion 8.2\r\n" + rule +
         "\r\nWelle\r\n\r\n\r\nIdent-Code\r\nREF\r\nSigma-m\r\n" + mean + "\r\nSigma-a\r\n" +
         amplitude + "\r\nd\r\n10\r\n" + std::to_string(loadCase) + "\r\n";
}

class BatchSafetyTest : public ::testing::Test {
 protected:
  static fs::path Catalogue(const testing::TempFolder& folder) {
    dbf::ErrorReporter errors;
    errors.SetRaise(true);
    dbf::EngineContext engine(errors);
    testing::MakeSimilarityCatalogue(engine, folder.String());
    return folder.Path();
  }

  // The run's output file, in UTF-8.
  std::string Run(const std::string& name, const std::string& project, const char* mode) {
    std::ofstream(site_ / (name + ".vrk"), std::ios::binary) << project;
    const auto run = site_.Run({name + ".vrk", mode});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return Cp1252ToUtf8(platform::ReadWholeFile(site_ / (name + ".txt")).value_or(""));
  }

  testing::TempFolder source_;
  testing::ProgramSite site_{Catalogue(source_)};
};

// Worked by hand (safety_factors_test.cpp has the same with all digits).
struct Case {
  const char* name;
  const char* mean;
  const char* amplitude;
  int loadCase;
  const char* f1;
  const char* f2;
  const char* sf;
  bool outside;
};
const Case kCases[] = {
    {"zug", "100", "50", 1, "3.33", "2.40", "2.67", false},
    {"zug_ast2", "300", "60", 1, "1.67", "1.11", "1.11", false},
    {"biegung", "160", "100", 2, "2.60", "2.14", "2.31", false},
    {"torsion", "-60", "90", 3, "1.78", "1.64", "2.00", false},
    {"aussen", "100", "200", 1, "0.83", "0.86", "1.33", true},
};

TEST_F(BatchSafetyTest, DataSheetHoldsTheBlockWithThreeFactors) {
  for (const Case& c : kCases) {
    const std::string sheet = Run(c.name, Project(c.mean, c.amplitude, c.loadCase), "/I");
    EXPECT_NE(sheet.find("Sicherheit im Betriebspunkt"), std::string::npos) << c.name << sheet;
    for (const auto& [label, value] : {std::pair{"Dauerfestigkeit, Überlastfall F1\tS_D\t\t", c.f1},
                                       std::pair{"Dauerfestigkeit, Überlastfall F2\tS_D\t\t", c.f2},
                                       std::pair{"Fließgrenze\tS_F\t\t", c.sf}}) {
      const size_t at = sheet.find(label);
      ASSERT_NE(at, std::string::npos) << c.name << " " << label << "\n" << sheet;
      const size_t from = at + std::string(label).size();
      std::string shown = sheet.substr(from, sheet.find("\r\n", from) - from);
      shown.erase(0, shown.find_first_not_of(' '));  // right-aligned with the stresses
      for (char& ch : shown) ch = ch == ',' ? '.' : ch;
      EXPECT_EQ(shown, value) << c.name << " " << label;
    }
    EXPECT_EQ(sheet.find("Betriebspunkt außerhalb der Dauerfestigkeit") != std::string::npos,
              c.outside)
        << c.name;
  }
  const std::string none = Run("ohne", Project("0", "0", 1), "/I");
  EXPECT_EQ(none.find("Sicherheit im Betriebspunkt"), std::string::npos) << none;
}

TEST_F(BatchSafetyTest, HaighDiagramShowsThemInItsTextColumn) {
  const std::string drawing = Run("haigh", Project("100", "50", 1), "/CAD5:6");
  for (const char* line : {"\tSicherheit im Betriebspunkt\r\n", "\tS_D F1 = 3.33\r\n",
                           "\tS_D F2 = 2.40\r\n", "\tS_F = 2.67\r\n"}) {
    EXPECT_NE(drawing.find(line), std::string::npos) << line << "\n" << drawing;
  }
}

}  // namespace
}  // namespace vrk1
