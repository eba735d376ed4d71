#include "diagrams/size_factors.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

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
    {Din743Class::Nitriding, true, 50, 1},
    {Din743Class::Nitriding, true, 200, 0.9307631009972843},
    // Re of the quenched and tempered nitriding steels falls as a tempered steel's.
    {Din743Class::Nitriding, false, 50, 0.831750992628768},  // 1 − 0.34 lg(50/16)
    {Din743Class::Nitriding, false, 300, 0.57},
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

// The rows of 42CrMo4 (EN ISO 683-2:2018, Tab. +QT, minima of Rm and Re per class) as the
// catalogue holds them, and the rows of 31CrMoV9 (EN 10085, +QT).
struct Row {
  const char* ident;
  SizeClass size;
  int64_t rm, re;
};
constexpr Row kCrMo4[] = {{"VER-09", {0, 16}, 1100, 900},
                          {"VER-43", {16, 40}, 1000, 750},
                          {"VER-44", {40, 100}, 900, 650},
                          {"VER-50", {100, 160}, 800, 550},
                          {"VER-51", {160, 250}, 750, 500}};
constexpr Row kCrMoV9[] = {{"NIT-05", {16, 40}, 1100, 900}, {"NIT-01", {40, 100}, 1000, 800}};

CurrentMaterial RowOf(int64_t group, const char* name, const Row& own,
                      const std::vector<Row>& grade, double d) {
  CurrentMaterial m = Steel(group, name, d);
  m.base.identCode = own.ident;
  m.base.rm = own.rm;
  m.base.re = own.re;
  m.size.size = own.size;
  for (const Row& row : grade) {
    if (std::string(row.ident) != own.ident) {
      m.size.siblings.push_back({row.ident, row.size, row.rm, row.re});
    }
  }
  return m;
}

// Rm and Re shown at d, worked by hand. Classic: f(d) = 1.2 − 0.2 lg d, scaled by
// f(d) / f(d_ref) above the class's upper end d_ref, never above 1. DIN 743-2: K1(d) /
// K1(d_ref) with the curves of the test above. A row of the same grade whose class starts
// below d caps the value: its class holds d (the standard's own value) or it is scaled from
// nearer. The values the program showed before stand in the comments.
struct ShownCase {
  const char* what;
  CurrentMaterial material;
  SizeInfluence model;
  double rm, re;
  const char* note;  // the other row's note, "" for none
};

TEST(SizeScalingTest, StrengthsNeverPassTheStandardsClassesOrTheirStoredValue) {
  using S = SizeInfluence;
  const std::vector<Row> crMo4(std::begin(kCrMo4), std::end(kCrMo4));
  const std::vector<Row> crMoV9(std::begin(kCrMoV9), std::end(kCrMoV9));
  const Row bau01{"BAU-01", {0, 16}, 360, 235};  // S235JR, EN 10025-2, t <= 16 mm
  const ShownCase cases[] = {
      // Inside its class a row stands (before: 714 / 474 DIN 743, 720 / 520 classic).
      {"VER-44 at 100, DIN", RowOf(3, "42CrMo4", kCrMo4[2], crMo4, 100), S::Din743, 900, 650, ""},
      {"VER-44 at 100, classic", RowOf(3, "42CrMo4", kCrMo4[2], crMo4, 100), S::Classic, 900, 650,
       ""},
      // The row of 16 < d <= 40 mm holds d = 40: 1000 / 750 (before 880 / 792 classic;
      // scaled alone now 1008.7 / 825.3).
      {"VER-09 at 40, classic", RowOf(3, "42CrMo4", kCrMo4[0], crMo4, 40), S::Classic, 1000, 750,
       "Für d = 40 mm gilt VER-43 (16 < d <= 40 mm)"},
      {"VER-09 at 160, classic", RowOf(3, "42CrMo4", kCrMo4[0], crMo4, 160), S::Classic, 800, 550,
       "Für d = 160 mm gilt VER-50 (100 < d <= 160 mm)"},
      {"VER-09 at 250, DIN", RowOf(3, "42CrMo4", kCrMo4[0], crMo4, 250), S::Din743, 750, 500,
       "Für d = 250 mm gilt VER-51 (160 < d <= 250 mm)"},
      // Below its class nothing is raised (before 1215 / 994: factor 1.10 at 3 mm).
      {"VER-09 at 3, classic", RowOf(3, "42CrMo4", kCrMo4[0], crMo4, 3), S::Classic, 1100, 900, ""},
      // A row of a stronger class holds d: it is named, this row's values stand.
      {"VER-44 at 10, DIN", RowOf(3, "42CrMo4", kCrMo4[2], crMo4, 10), S::Din743, 900, 650,
       "Für d = 10 mm gilt VER-09 (d <= 16 mm)"},
      // Beyond every class: from 250 mm, 750 · 0.67 / 0.6896 and 500 · 0.57 / 0.5941
      // (1 − 0.26 lg(250/16), 1 − 0.34 lg(250/16)), below VER-09's own 737 / 513.
      {"VER-09 at 300, DIN", RowOf(3, "42CrMo4", kCrMo4[0], crMo4, 300), S::Din743,
       728.6761164897204, 479.71625750515204,
       "Werte für d = 300 mm aus VER-51 (160 < d <= 250 mm) umgerechnet"},
      // EN 10085: 1000 / 800 for 40 < d <= 100 mm (before 1100 / 900 at 100 mm).
      {"NIT-05 at 100, DIN", RowOf(4, "31CrMoV9", kCrMoV9[0], crMoV9, 100), S::Din743, 1000, 800,
       "Für d = 100 mm gilt NIT-01 (40 < d <= 100 mm)"},
      // Rm by the nitriding curve 1 − 0.23 lg 2.5 = 0.9085; Re by the tempered steel's
      // 0.5941 / 0.7294 (before 726: the flat curve from 100 mm).
      {"NIT-01 at 250, DIN", RowOf(4, "31CrMoV9", kCrMoV9[1], crMoV9, 250), S::Din743,
       908.4737980054314, 651.6046551719171, ""},
      // EN 10025-2 guarantees 235 up to 16 mm (before 260 at 3 mm).
      {"S235JR at 3, classic", RowOf(1, "S235JR", bau01, {}, 3), S::Classic, 360, 235, ""},
      // 235 · (1 − 0.26 lg(40/32)): EN 10025-2 gives 225 for 16 < t <= 40 mm, a class the
      // catalogue has no row of.
      {"S235JR at 40, DIN", RowOf(1, "S235JR", bau01, {}, 40), S::Din743, 360, 229.07879820520776,
       ""},
  };
  for (const ShownCase& c : cases) {
    const SizeScaling scaling(c.material, c.model);
    EXPECT_NEAR(scaling.Reduced(StrengthKind::Tensile, double(c.material.base.rm)), c.rm, 1e-9)
        << c.what;
    EXPECT_NEAR(scaling.Reduced(StrengthKind::Yield, double(c.material.base.re)), c.re, 1e-9)
        << c.what;
    EXPECT_EQ(scaling.OtherRowNote().value_or(""), Oem(c.note)) << c.what;
  }
}

TEST(SizeScalingTest, DinScalesBendingAndTorsionFatigueFromTheTenMillimetreBar) {
  // The catalogue's σbW and τW hold the 10 mm bar's support: K2(d) / K2(10), so 10 mm
  // changes nothing (before: K2(10) = 0.981 lowered them).
  const std::vector<Row> crMo4(std::begin(kCrMo4), std::end(kCrMo4));
  const SizeScaling at10(RowOf(3, "42CrMo4", kCrMo4[0], crMo4, 10), SizeInfluence::Din743);
  EXPECT_EQ(at10.Factor(StrengthKind::FatigueBendTorsion), 1);
  EXPECT_FALSE(at10.ChangesValues());
  // VER-09 alone at 100 mm: 0.79307 · 0.82707 / 0.98079.
  const SizeScaling alone(RowOf(3, "42CrMo4", kCrMo4[0], {}, 100), SizeInfluence::Din743);
  EXPECT_NEAR(alone.Factor(StrengthKind::Tensile), 0.7930711954905405, 1e-12);
  EXPECT_NEAR(alone.Factor(StrengthKind::Fatigue), 0.7930711954905405, 1e-12);
  EXPECT_NEAR(alone.Factor(StrengthKind::FatigueBendTorsion), 0.6687694811043904, 1e-9);
  EXPECT_EQ(alone.Description(),
            Oem("Größeneinfluss: DIN 743, bezogen auf d = 16 mm (Vergütungsstahl)"));
  // With its grade the fatigue values follow the row of the class that holds d, by Rm.
  const SizeScaling grade(RowOf(3, "42CrMo4", kCrMo4[0], crMo4, 100), SizeInfluence::Din743);
  EXPECT_NEAR(grade.Factor(StrengthKind::Fatigue), 900.0 / 1100, 1e-12);
}

TEST(SizeScalingTest, ClassicFactorForOtherGroupsFromTheirReference) {
  // Without a class the values hold for the 10 mm bar; EN 755-2 bars hold theirs up to
  // 150 mm (before: 0.8 at 100 mm).
  CurrentMaterial unclassed = Steel(7, "X5CrNi18-10", 100);
  CurrentMaterial bar = Steel(11, "EN AW-6060 T6", 100);
  bar.size.size = {0, 150};
  for (const SizeInfluence model : {SizeInfluence::Classic, SizeInfluence::Din743}) {
    EXPECT_NEAR(SizeScaling(unclassed, model).Factor(StrengthKind::Tensile), 0.8, 1e-12);
    EXPECT_EQ(SizeScaling(bar, model).Factor(StrengthKind::Yield), 1);
    bar.thickness = 200;  // (1.2 − 0.2 lg 200) / (1.2 − 0.2 lg 150)
    EXPECT_NEAR(SizeScaling(bar, model).Factor(StrengthKind::FatigueBendTorsion),
                0.9673269565064343, 1e-12);
    bar.thickness = 100;
  }
  unclassed.thickness = 5;
  EXPECT_EQ(SizeScaling(unclassed, SizeInfluence::Classic).Factor(StrengthKind::Yield), 1);
  EXPECT_EQ(SizeScaling(unclassed, SizeInfluence::Din743).Description(),
            Oem("Größeneinfluss: klassisch, bezogen auf d = 10 mm (DIN 743 gilt nicht für diese "
                "Werkstoffgruppe)"));
  EXPECT_EQ(SizeScaling(bar, SizeInfluence::Classic).Description(),
            Oem("Größeneinfluss: klassisch 1.2 - 0.2 * log d, bezogen auf d = 150 mm"));
}

TEST(SizeScalingTest, ColumnLinesNameTheSizeTheModelAndTheOtherRow) {
  const std::vector<Row> crMo4(std::begin(kCrMo4), std::end(kCrMo4));
  const SizeScaling scaling(RowOf(3, "42CrMo4", kCrMo4[0], crMo4, 100), SizeInfluence::Din743);
  EXPECT_EQ(scaling.ColumnLines(),
            (std::vector<std::string>{"d = 100 mm", Oem("Größeneinfluss: DIN 743"),
                                      "bezogen auf d = 16 mm", Oem("Für d = 100 mm gilt"),
                                      "VER-44 (40 < d <= 100 mm)"}));
}

}  // namespace
}  // namespace vrk1
