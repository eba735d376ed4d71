// The FreeCAD cards as text: the keys and units FreeCAD writes, and texts that cannot end
// a line, a section or a string early. (FreeCAD 0.20 itself reads the 0.20 card in
// exchange_peer_test.cpp; a YAML reader reads the 1.x card there.)
#include "exchange/freecad_cards.h"

#include <gtest/gtest.h>

#include "sample_materials.h"

namespace vrk1 {
namespace {

using testing::HostileMaterial;
using testing::Steel42CrMo4;

TEST(FreeCadCardsTest, TheOldCardListsTheValuesWithFreeCadsUnits) {
  const std::string card = FreeCad020Card(Steel42CrMo4());
  EXPECT_TRUE(card.starts_with("; 42CrMo4\n; VRK1 "));
  for (const char* line : {"\n[General]\nName = 42CrMo4\n", "\nFather = Metal\n",
                           "\nKindOfMaterial = Vergütungsstahl\n", "\nMaterialNumber = 1.7225\n",
                           "\nReferenceSource = EN ISO 683-2:2018, Tab. +QT\n", "\n[Mechanical]\n",
                           "\nDensity = 7850 kg/m^3\n",  // 7.85 kg/dm³
                           "\nPoissonRatio = 0.3\n", "\nUltimateTensileStrength = 1100 MPa\n",
                           "\nYieldStrength = 900 MPa\n", "\nYoungsModulus = 210000 MPa\n"}) {
    EXPECT_NE(card.find(line), std::string::npos) << line;
  }
  EXPECT_NE(card.find("Description = Vergütungsstahl, EN ISO 683-2, d <= 16 mm, vergütet (+QT), "
                      "Werte für d <= 16 mm. Ident-Code VER-09. Quelle: EN ISO 683-2:2018"),
            std::string::npos);
}

TEST(FreeCadCardsTest, TheYamlCardNamesFreeCadsModelsByTheirUuids) {
  const std::string card = FreeCad1Card(Steel42CrMo4());
  EXPECT_TRUE(card.starts_with("---\n"));
  for (const char* line :
       {"\nGeneral:\n  UUID: \"", "\n  Name: \"42CrMo4\"\n",
        "\n  Father:\n    UUID: '9cdda8b6-b606-4778-8f13-3934d8668e67'\n    Father: \"Metal\"\n",
        "\n  MaterialStandard:\n    UUID: '1e2c0088-904a-4537-925f-64064c07d700'\n",
        "\n  LinearElastic:\n    UUID: '7b561d1d-fb9b-44f6-9da9-56a4f74d7536'\n",
        "\n    Density: \"7850 kg/m^3\"\n", "\n    YoungsModulus: \"210000 MPa\"\n",
        "\n    UltimateTensileStrength: \"1100 MPa\"\n", "\n    YieldStrength: \"900 MPa\"\n",
        "\n    PoissonRatio: \"0.3\"\n"}) {
    EXPECT_NE(card.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(card, FreeCad1Card(Steel42CrMo4()));  // the same card twice is the same file
}

TEST(FreeCadCardsTest, HostileTextsStayInsideTheirValue) {
  const ExchangeMaterial m = HostileMaterial();
  const std::string old = FreeCad020Card(m);
  // Only the first line's ";" would cut the name FreeCAD reads there; the Name key keeps it.
  EXPECT_TRUE(old.starts_with("; A&B <C> \"D\" 'E' , # ä µ 한국\n"));
  EXPECT_NE(old.find(std::string("\nName = ") + testing::kHostileName + "\n"), std::string::npos);
  EXPECT_NE(old.find(std::string("\nReferenceSource = ") + testing::kHostileSource + "\n"),
            std::string::npos);
  const std::string yaml = FreeCad1Card(m);
  EXPECT_NE(yaml.find("  Name: \"A&B <C> \\\"D\\\" 'E' ; # ä µ 한국\"\n"), std::string::npos);
}

TEST(FreeCadCardsTest, FileNamesHoldNoFolder) {
  ExchangeMaterial m = Steel42CrMo4();
  EXPECT_EQ(FreeCadCardFileName(m), "42CrMo4.FCMat");
  m.name = "../AlSi/7";
  EXPECT_EQ(FreeCadCardFileName(m), "_.._AlSi_7.FCMat");
  m.name = "";
  EXPECT_EQ(FreeCadCardFileName(m), "VER-09.FCMat");
}

}  // namespace
}  // namespace vrk1
