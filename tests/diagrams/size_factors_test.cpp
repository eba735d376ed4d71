#include "diagrams/size_factors.h"

#include <gtest/gtest.h>

#include "material/current_material.h"
#include "util/code_pages.h"

namespace vrk1 {
namespace {

CurrentMaterial Steel(int64_t group, const char* name, double d) {
  CurrentMaterial m;
  m.group.groupNo = group;
  m.base.groupNo = group;
  m.base.name = name;
  m.thickness = d;
  return m;
}

// K1 worked from DIN 743-2 by hand: plateau up to dB, 1 − slope · lg(d/dB), the floor from
// the last diameter on (and beyond the standard's 500 mm).
struct K1Case {
  Din743Class steel;
  bool tensile;
  double d;
  double k1;
};
const K1Case kK1Cases[] = {
    {Din743Class::Structural, true, 16, 1},  // Rm: plateau to 100 mm
    {Din743Class::Structural, true, 100, 1},
    {Din743Class::Structural, true, 200, 0.9307631009972843},  // 1 − 0.23 lg 2
    {Din743Class::Structural, true, 300, 0.89},                // floor
    {Din743Class::Structural, true, 800, 0.89},
    {Din743Class::Structural, false, 32, 1},                    // Re: plateau to 2 · 16 mm
    {Din743Class::Structural, false, 100, 0.8713389943631755},  // 1 − 0.26 lg(100/32)
    {Din743Class::Structural, false, 400, 0.75},
    {Din743Class::QuenchedTempered, true, 16, 1},
    {Din743Class::QuenchedTempered, true, 100, 0.7930711954905405},  // 1 − 0.26 lg 6.25
    {Din743Class::QuenchedTempered, true, 300, 0.67},
    {Din743Class::QuenchedTempered, false, 100, 0.7294007941030144},  // 1 − 0.34 lg 6.25
    {Din743Class::QuenchedTempered, false, 500, 0.57},
    {Din743Class::CaseHardening, true, 10, 1},
    {Din743Class::CaseHardening, false, 40, 0.8368445964444646},  // 1 − 0.41 lg 2.5
    {Din743Class::CaseHardening, true, 150, 0.6},
    {Din743Class::CaseHardeningCrNiMo, true, 100, 0.7930711954905405},
    {Din743Class::CaseHardeningCrNiMo, false, 300, 0.67},
    {Din743Class::Nitriding, false, 50, 1},
    {Din743Class::Nitriding, true, 200, 0.9307631009972843},
    {Din743Class::Nitriding, false, 300, 0.89},
};

TEST(Din743Test, TechnologicalFactorByGroupAndDiameter) {
  for (const K1Case& c : kK1Cases) {
    EXPECT_NEAR(Din743K1(c.steel, c.tensile, c.d), c.k1, 1e-12)
        << static_cast<int>(c.steel) << " " << c.tensile << " d=" << c.d;
  }
}

TEST(Din743Test, GeometricFactorFrom7Point5To150Millimetres) {
  const std::pair<double, double> cases[] = {{5, 1},           {7.5, 1},   {10, 0.9807940},
                                             {100, 0.8270695}, {150, 0.8}, {300, 0.8}};
  for (const auto& [d, k2] : cases) EXPECT_NEAR(Din743K2(d), k2, 1e-6) << d;
}

TEST(Din743Test, GroupsOfTheCatalogue) {
  EXPECT_EQ(Din743ClassOf(Steel(1, "S355J2", 10)), Din743Class::Structural);
  EXPECT_EQ(Din743ClassOf(Steel(2, "16MnCr5", 10)), Din743Class::CaseHardening);
  EXPECT_EQ(Din743ClassOf(Steel(2, "18CrNiMo7-6", 10)), Din743Class::CaseHardeningCrNiMo);
  EXPECT_EQ(Din743ClassOf(Steel(3, "42CrMo4", 10)), Din743Class::QuenchedTempered);
  EXPECT_EQ(Din743ClassOf(Steel(4, "31CrMoV9", 10)), Din743Class::Nitriding);
  for (int64_t other : {5, 7, 9, 11, 30}) {
    EXPECT_EQ(Din743ClassOf(Steel(other, "X", 10)), Din743Class::None) << other;
  }
}

TEST(SizeScalingTest, DinScalesStaticByK1AndBendingTorsionFatigueByK1TimesK2) {
  const SizeScaling din(Steel(3, "42CrMo4", 100), SizeInfluence::Din743);
  EXPECT_TRUE(din.UsesDin743());
  EXPECT_NEAR(din.Factor(StrengthKind::Tensile), 0.7930711954905405, 1e-12);
  EXPECT_NEAR(din.Factor(StrengthKind::Yield), 0.7294007941030144, 1e-12);
  EXPECT_NEAR(din.Factor(StrengthKind::Fatigue), 0.7930711954905405, 1e-12);
  EXPECT_NEAR(din.Factor(StrengthKind::FatigueBendTorsion), 0.7930711954905405 * 0.8270695, 1e-6);
  EXPECT_EQ(din.Description(), Oem("Größeneinfluss nach DIN 743-2, Vergütungsstahl"));
  // Below both reference diameters nothing changes, so the data sheet has no block.
  EXPECT_FALSE(SizeScaling(Steel(3, "42CrMo4", 7), SizeInfluence::Din743).ChangesValues());
  EXPECT_TRUE(SizeScaling(Steel(3, "42CrMo4", 10), SizeInfluence::Din743).ChangesValues());
}

TEST(SizeScalingTest, ClassicFactorStaysForOtherGroupsAndByDefault) {
  for (const SizeInfluence model : {SizeInfluence::Classic, SizeInfluence::Din743}) {
    const SizeScaling aluminium(Steel(11, "AlMgSi1", 100), model);
    EXPECT_FALSE(aluminium.UsesDin743());
    for (StrengthKind kind : {StrengthKind::Tensile, StrengthKind::Yield, StrengthKind::Fatigue,
                              StrengthKind::FatigueBendTorsion}) {
      EXPECT_NEAR(aluminium.Factor(kind), 0.8, 1e-12);
    }
  }
  EXPECT_EQ(SizeScaling(Steel(11, "AlMgSi1", 100), SizeInfluence::Din743).Description(),
            Oem("Größeneinfluss klassisch: DIN 743 gilt nicht für diese Werkstoffgruppe"));
  const SizeScaling classic(Steel(3, "42CrMo4", 100), SizeInfluence::Classic);
  EXPECT_FALSE(classic.UsesDin743());
  EXPECT_NEAR(classic.Factor(StrengthKind::Tensile), 0.8, 1e-12);
  EXPECT_FALSE(SizeScaling(Steel(3, "42CrMo4", 10), SizeInfluence::Classic).ChangesValues());
}

}  // namespace
}  // namespace vrk1
