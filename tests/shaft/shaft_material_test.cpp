// The material of a shaft check from the current material: refused for the groups DIN 743
// does not cover, naming the reason; K1 from the catalogue's size model, relative to the
// row's size class and taken from the grade's row whose class holds d_eff.
#include "shaft/shaft_material.h"

#include <gtest/gtest.h>

#include <string>

#include "shaft/readme_example.h"
#include "shaft/shaft_evaluation.h"
#include "util/code_pages.h"

namespace vrk1 {
namespace {

CurrentMaterial Material(int64_t group, const char* groupName, const char* name) {
  CurrentMaterial m;
  m.group = {group, groupName};
  m.base.groupNo = group;
  m.base.identCode = "X-01";
  m.base.name = name;
  m.base.rm = 700;
  m.base.re = 490;
  m.hasFatigue = true;
  m.fatigue.sigmaW = 315;
  m.fatigue.sigmaBW = 330;
  m.fatigue.tauW = 190;
  return m;
}

TEST(ShaftMaterialTest, GroupsOutsideTheStandardAreRefusedWithTheReason) {
  const struct {
    int64_t group;
    const char* name;
    const char* reason;
  } refused[] = {
      {5, "Federstahl", "DIN 743-3 nennt den Größeneinfluss K1 nur für Bau-, Einsatz-, "},
      {6, "Werkzeugstahl", "DIN 743-3 nennt den Größeneinfluss K1"},
      {7, "Nichtrostender Stahl", "DIN 743-3 nennt den Größeneinfluss K1"},
      {8, "Stahlguss", "DIN 743-3 nennt den Größeneinfluss K1"},
      {9, "Gusseisen Lamellengraphit", "DIN 743 gilt nur für Wellen aus Stahl"},
      {10, "Gusseisen Kugelgraphit", "DIN 743 gilt nur für Wellen aus Stahl"},
      {11, "Aluminium-Knetlegierung", "DIN 743 gilt nur für Wellen aus Stahl"},
      {12, "Aluminium-Gusslegierung", "DIN 743 gilt nur für Wellen aus Stahl"},
      {13, "Kupferlegierung", "DIN 743 gilt nur für Wellen aus Stahl"},
      {14, "Titanlegierung", "DIN 743 gilt nur für Wellen aus Stahl"},
      {15, "Nickellegierung", "DIN 743 gilt nur für Wellen aus Stahl"},
      {30, "Thermoplast", "DIN 743 gilt nur für Wellen aus Stahl"},
      {31, "Faserverbundwerkstoff", "DIN 743 gilt nur für Wellen aus Stahl"},
  };
  for (const auto& c : refused) {
    const Checked<ShaftMaterial> m =
        ShaftMaterialOf(Material(c.group, Oem(c.name).c_str(), "W"), 40);
    ASSERT_FALSE(m) << c.name;
    const std::string text = Cp850ToUtf8(m.refusal);
    EXPECT_EQ(text.find(std::string("Wellennachweis nach DIN 743 nicht möglich für W (") + c.name +
                        "): "),
              0u)
        << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
  }
  for (int64_t group : {1, 2, 3, 4}) EXPECT_TRUE(ShaftMaterialOf(Material(group, "", "S"), 40));
}

TEST(ShaftMaterialTest, NoMaterialAndAnInvalidOneAreRefused) {
  CurrentMaterial none;
  EXPECT_EQ(Cp850ToUtf8(ShaftMaterialOf(none, 40).refusal),
            "Wellennachweis: zuerst einen Werkstoff wählen");
  CurrentMaterial invalid = Material(3, "", "C45");
  invalid.materialInvalid = true;
  EXPECT_FALSE(ShaftMaterialOf(invalid, 40));
}

// 42CrMo4 of d <= 16 mm (Rm 1100, Re 900) at d_eff = 60 mm: the grade's row of
// 40 < d <= 100 mm holds it (Rm 900, Re 650), inside its class nothing is scaled, so
// K1 = 900/1100 and 650/900 of the row's own values. The fatigue values stay the 10 mm
// bar's, and the size notes name the model and the other row.
TEST(ShaftMaterialTest, SizeFactorsComeFromTheRowWhoseClassHoldsTheDiameter) {
  CurrentMaterial m = Material(3, "Vergütungsstahl", "42CrMo4");
  m.base.identCode = "VER-09";
  m.base.rm = 1100;
  m.base.re = 900;
  m.fatigue.sigmaW = 495;
  m.fatigue.sigmaBW = 520;
  m.fatigue.tauW = 300;
  m.size.size = {0, 16};
  m.size.siblings = {{"VER-43", {16, 40}, 1000, 750}, {"VER-44", {40, 100}, 900, 650}};
  const Checked<ShaftMaterial> values = ShaftMaterialOf(m, 60);
  ASSERT_TRUE(values);
  EXPECT_DOUBLE_EQ(values.value->k1Tensile, 900.0 / 1100);
  EXPECT_DOUBLE_EQ(values.value->k1Yield, 650.0 / 900);
  EXPECT_EQ(values.value->fatigue, (std::array<double, 3>{495, 520, 300}));
  EXPECT_EQ(values.value->fatigueBar, 10);
  ASSERT_EQ(values.value->sizeNotes.size(), 2u);
  EXPECT_EQ(Cp850ToUtf8(values.value->sizeNotes[1]),
            "Für d = 60 mm gilt VER-44 (40 < d <= 100 mm)");
  // Inside the row's own class the stored values stand.
  const Checked<ShaftMaterial> small = ShaftMaterialOf(m, 16);
  ASSERT_TRUE(small);
  EXPECT_EQ(small.value->k1Tensile, 1);
  EXPECT_EQ(small.value->k1Yield, 1);
}

// The README's worked example: 42CrMo4 (VER-09), shoulder 50/60 with r = 2 mm, Rz 6.3 µm,
// rotating bending 1500 N·m, torque 2000 ± 500 N·m, overload case 1. Worked by hand:
// σB(d) = 900, σS(d) = 650; bending α 2.1181, n 1.0649, β 1.9891, K2 0.8733/0.9808 = 0.8904,
// K_F 0.8851, K 2.3636, σ_bWK 180.0, ψ 0.1111, σ_bADK 164.3; torsion α 1.5533, n 1.0433,
// β 1.4888, K_F 0.9339, K 1.7427, τ_tWK 140.8, τ_tADK 133.9; S_D 1.32, S_F 3.63: erfüllt.
TEST(ShaftMaterialTest, TheReadmeExampleFromInputToVerdict) {
  const Checked<ShaftEvaluation> e =
      EvaluateShaft(testing::ReadmeShoulder(), testing::ReadmeSteel());
  ASSERT_TRUE(e) << Cp850ToUtf8(e.refusal);
  const ShaftResult& r = e.value->result;
  const LoadFactors& b = r.Of(ShaftLoad::Bending);
  const LoadFactors& t = r.Of(ShaftLoad::Torsion);
  EXPECT_NEAR(r.tensileStrength, 900, 1e-9);
  EXPECT_NEAR(r.yieldStrength, 650, 1e-9);
  EXPECT_NEAR(*b.support, 1.0648725717, 1e-9);
  EXPECT_NEAR(b.beta, 1.9890834982, 1e-9);
  EXPECT_NEAR(b.k2, 0.8904472003, 1e-9);
  EXPECT_NEAR(b.kF, 0.8851293651, 1e-9);
  EXPECT_NEAR(b.k, 2.3635812122, 1e-9);
  EXPECT_NEAR(b.wk, 180.0042000946, 1e-8);
  EXPECT_NEAR(b.psi, 0.1111139918, 1e-9);
  EXPECT_NEAR(*b.adk, 164.3215493713, 1e-8);
  EXPECT_NEAR(b.fk, 780, 1e-9);
  EXPECT_NEAR(*t.support, 1.0433423619, 1e-9);
  EXPECT_NEAR(t.beta, 1.4887899900, 1e-9);
  EXPECT_NEAR(t.kF, 0.9339493849, 1e-9);
  EXPECT_NEAR(t.k, 1.7426794651, 1e-9);
  EXPECT_NEAR(t.wk, 140.8489342797, 1e-8);
  EXPECT_NEAR(*t.adk, 133.9312979376, 1e-8);
  EXPECT_NEAR(t.fk, 450.3332099679, 1e-8);
  EXPECT_NEAR(*r.fatigueSafety, 1.3170979125, 1e-9);
  EXPECT_NEAR(r.yieldSafety, 3.6341513649, 1e-9);
  EXPECT_TRUE(r.Fulfilled());
}

TEST(ShaftMaterialTest, AnInputProblemComesBeforeTheMaterial) {
  ShaftInput in;  // d = 0
  in.loads[1] = {0, 100};
  const Checked<ShaftEvaluation> e = EvaluateShaft(in, CurrentMaterial{});
  EXPECT_FALSE(e);
  EXPECT_EQ(e.refusal.find("Durchmesser d"), 0u) << Cp850ToUtf8(e.refusal);
}

}  // namespace
}  // namespace vrk1
