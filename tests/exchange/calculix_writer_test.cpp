// The CalculiX / Abaqus include: its cards, the units it states and keeps, and names and
// comments that no text of the catalogue can break. (CalculiX itself reads the file in
// exchange_peer_test.cpp.)
#include "exchange/calculix_writer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

#include "sample_materials.h"

namespace vrk1 {
namespace {

using testing::HostileMaterial;
using testing::Steel42CrMo4;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The data line after a keyword line.
std::string After(const std::vector<std::string>& lines, const std::string& keyword) {
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] == keyword) return lines[i + 1];
  }
  return "(no " + keyword + ")";
}

TEST(CalculixWriterTest, CardsHoldTheValuesInNewtonMillimetreSecondTonne) {
  const std::string text = CalculixMaterials({Steel42CrMo4()});
  const std::vector<std::string> lines = Lines(text);
  EXPECT_NE(text.find("** Einheiten: N, mm, s, t"), std::string::npos);
  EXPECT_NE(text.find("*MATERIAL, NAME=VER-09\n"), std::string::npos);
  EXPECT_EQ(After(lines, "*ELASTIC"), "210000., 0.3");  // N/mm², not Pa
  EXPECT_EQ(After(lines, "*DENSITY"), "7.85e-09");      // 7.85 kg/dm³ = 7.85e-9 t/mm³
  // The yield point, then the hardening up to Rm (plastic_curve_test.cpp's hand calculation).
  EXPECT_EQ(After(lines, "*PLASTIC"), "903.857142857143, 0.");
  EXPECT_NE(text.find("\n1182.5, 0.06668970"), std::string::npos);
  EXPECT_EQ(lines.back().substr(0, 7), "1182.5,");
}

TEST(CalculixWriterTest, CommentsNameTheMaterialItsSourceAndSizeClass) {
  const std::string text = CalculixMaterials({Steel42CrMo4()});
  for (const char* expected : {"** Werkstoff: 42CrMo4, Werkstoff-Nr. 1.7225, Ident-Code VER-09",
                               "** Gruppe: Vergütungsstahl", "** Werte gelten für d <= 16 mm",
                               "** Quelle: EN ISO 683-2:2018, Tab. +QT"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }
}

TEST(CalculixWriterTest, EveryLineStaysWithinWhatTheFormatReads) {
  ExchangeMaterial m = Steel42CrMo4();
  m.sources[0] = std::string(240, 'Q') + " Ende";
  for (const std::string& line : Lines(CalculixMaterials({m}))) {
    EXPECT_LE(line.size(), 132u) << line;
    EXPECT_TRUE(line.starts_with("*") || std::isdigit(static_cast<unsigned char>(line.at(0))))
        << line;
  }
}

// A name the format does not take gets a safe one, the real one stays in a comment; two
// materials whose safe names meet are told apart (CalculiX reads names in capitals).
TEST(CalculixWriterTest, NamesTheFormatForbidsGetSafeDistinctNames) {
  ExchangeMaterial hostile = HostileMaterial();
  ExchangeMaterial twin = Steel42CrMo4();
  twin.identCode = "x__1";
  ExchangeMaterial digit = Steel42CrMo4();
  digit.identCode = "1.0503";
  const std::vector<std::string> names = CalculixMaterialNames({hostile, digit, twin});
  EXPECT_EQ(names[0], "X_____1");
  EXPECT_EQ(names[1], "M_1_0503");
  EXPECT_EQ(names[2], "x__1");
  const std::string text = CalculixMaterials({hostile, Steel42CrMo4()});
  EXPECT_NE(text.find("*MATERIAL, NAME=X_____1\n"), std::string::npos);
  EXPECT_NE(text.find("Ident-Code X&<ä\"1"), std::string::npos);
  EXPECT_NE(text.find(std::string("Werkstoff: ") + testing::kHostileName), std::string::npos);
  EXPECT_NE(text.find(testing::kHostileSource), std::string::npos);
  ExchangeMaterial same = hostile;
  same.identCode = "x_____1";
  EXPECT_EQ(CalculixMaterialNames({hostile, same})[1], "x_____1_2");
}

TEST(CalculixWriterTest, MaterialsWithoutPlasticityOrElasticConstantsSaySo) {
  ExchangeMaterial iron = Steel42CrMo4();
  iron.re = iron.rm;  // brittle
  const std::string brittle = CalculixMaterials({iron});
  EXPECT_EQ(brittle.find("\n*PLASTIC\n"), std::string::npos);
  EXPECT_NE(brittle.find("** kein *PLASTIC"), std::string::npos);
  ExchangeMaterial bare = Steel42CrMo4();
  bare.mue = 0;
  bare.rho = 0;
  const std::string text = CalculixMaterials({bare});
  EXPECT_EQ(text.find("\n*ELASTIC\n"), std::string::npos);
  EXPECT_EQ(text.find("\n*DENSITY\n"), std::string::npos);
  EXPECT_NE(text.find("** kein *ELASTIC"), std::string::npos);
}

}  // namespace
}  // namespace vrk1
