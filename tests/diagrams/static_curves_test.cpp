#include "diagrams/static_curves.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "diagrams/fatigue_model.h"
#include "material/current_material.h"
#include "util/number_settings.h"
#include "util/prompts.h"
#include "util/remarks_list.h"
#include "util/scripted_prompts.h"

namespace vrk1 {
namespace {

using Lines = std::vector<std::string>;

TEST(StressStrainCurveTest, GroupOneWithPronouncedYieldPoint) {
  DiagramPlot plot;
  AddStressStrainCurve(plot, 1, 600, 400, 200000, 20);
  EXPECT_EQ(Describe(plot),
            (Lines{"PEN 19", "MOVE 0 0", "TO 0.2 400", "TO 2.2 400", "TO 8.8 540", "TO 12 590",
                   "TO 15 600", "TO 16.75 585", "TO 20 510", "CIRCLE 20 510 6", "TEXT 20.4 510 B",
                   "CIRCLE 0.2 400 6", "TEXT 0.6 408 E"}));
}

TEST(StressStrainCurveTest, OtherGroupsWithoutYieldPoint) {
  DiagramPlot plot;
  AddStressStrainCurve(plot, 2, 600, 400, 200000, 20);
  EXPECT_EQ(Describe(plot),
            (Lines{"PEN 19", "MOVE 0 0", "TO 0.2 400", "TO 1 476", "TO 2.6 510", "TO 12 590",
                   "TO 15 600", "TO 16.75 590", "TO 20 540", "CIRCLE 20 540 6", "TEXT 20.4 540 B",
                   "CIRCLE 0.2 400 6", "TEXT 0.6 400 E"}));
}

TEST(StressStrainCurveTest, WithoutElongationOnlyTheHookeLine) {
  DiagramPlot plot;
  AddStressStrainCurve(plot, 2, 600, 400, 200000, 0);
  EXPECT_EQ(Describe(plot), (Lines{"PEN 19", "MOVE 0 0", "TO 0.2 400"}));
}

TEST(StressStrainCurveTest, BrittleMaterialBreaksAtTheEndOfTheHookeLine) {
  for (double A : {0.0, 5.0}) {
    DiagramPlot plot;
    AddStressStrainCurve(plot, 2, 400, 400, 200000, A);
    EXPECT_EQ(Describe(plot),
              (Lines{"PEN 19", "MOVE 0 0", "TO 0.2 400", "CIRCLE 0.2 400 4", "TEXT 0.2 400 B"}));
  }
  DiagramPlot groupOne;
  AddStressStrainCurve(groupOne, 1, 400, 400, 200000, 20);  // yield point wins
  EXPECT_EQ(Describe(groupOne)[3], "TO 2.2 400");
}

CurrentMaterial Material(int64_t e, int64_t rm, int64_t re, double a5) {
  CurrentMaterial m;
  m.base.e = e;
  m.base.rm = rm;
  m.base.re = re;
  m.base.a5 = a5;
  return m;
}

TEST(StressStrainAxesTest, RangesOfTheUnreducedValues) {
  NumberSettings numbers;
  CurrentMaterial m = Material(200000, 600, 400, 20);
  m.thickness = 100;
  AxisRequest r = StressStrainAxes(m, numbers, false);
  EXPECT_EQ(r.xLabel, "   eps.[%]");
  EXPECT_EQ(r.yLabel, "Sigma [MPa]");
  EXPECT_EQ(r.title, "        Spannungs-Dehnungs-Diagramm");
  EXPECT_EQ(r.xmax, 20);
  EXPECT_EQ(r.ymax, 600);
  m.base.a5 = 0;
  EXPECT_DOUBLE_EQ(StressStrainAxes(m, numbers, false).xmax, 0.3);
  numbers.UnitSystem = 1;
  r = StressStrainAxes(m, numbers, true);
  EXPECT_EQ(r.xLabel, "eps %");
  EXPECT_EQ(r.yLabel, "Sigma");
  EXPECT_DOUBLE_EQ(r.ymax, 600 * 145.037);
  const AxisRequest fallback = StressStrainFallbackAxes(numbers);
  EXPECT_EQ(fallback.xmax, 30);
  EXPECT_DOUBLE_EQ(fallback.ymax, 145037);
}

TEST(StressStrainCurveTest, MaterialCurveUsesReducedStrengths) {
  CurrentMaterial m = Material(200000, 600, 400, 20);
  m.base.groupNo = 2;
  m.thickness = 100;
  NumberSettings numbers;
  DiagramPlot plot;
  AddStressStrainCurve(plot, m, numbers);
  EXPECT_EQ(Describe(plot)[2], "TO 0.16 320");
}

TEST(StressStrainCheckTest, ModulusThenTensileThenYieldStrength) {
  struct Case {
    CurrentMaterial m;
    const char* message;
  } cases[] = {{Material(0, 0, 0, 20), "E-Modul = 0 !"},
               {Material(200000, 0, 0, 20), "Rm = 0 !"},
               {Material(200000, 600, 0, 20), "Re = 0 !"},
               {Material(200000, 600, 400, 0), nullptr}};
  for (const Case& c : cases) {
    ScriptedPromptBackend backend;
    PromptState flags;
    NumberSettings numbers;
    Prompts prompts(backend, flags, numbers);
    RemarksList remarks;
    EXPECT_EQ(CheckStressStrainValues(c.m, prompts, remarks), c.message == nullptr);
    if (!c.message) continue;
    EXPECT_EQ(backend.Messages(), (Lines{c.message}));
    EXPECT_EQ(remarks.At(1), c.message);
  }
}

// The curve shows the factor the Smith diagrams and the data sheet use (SizeReduced) at
// every d, thin parts included: 1.105 · R10 at 3 mm, not a flat R10.
// A material without a size class holds the 10 mm bar's values: flat up to 10 mm, where
// the classic factor would raise them (1.2 at 1 mm), and 1.2 − 0.2 lg d beyond.
TEST(SizeCurveTest, PlotsTheSizeFactorTheProgramUsesAtEveryThickness) {
  NumberSettings numbers;
  DiagramPlot plot;
  AddSizeCurve(plot, 500, numbers, CurrentMaterial{}, true);
  const Lines l = Describe(plot);
  ASSERT_EQ(l.size(), 1u + 300u);
  EXPECT_EQ(l[1], "MOVE 1 500");
  EXPECT_EQ(l[6], "TO 6 500");
  EXPECT_EQ(l[10], "TO 10 500");
  EXPECT_EQ(l[100], "TO 100 400");
  EXPECT_EQ(l.back(), "TO 300 352.288");
  for (int d = 1; d <= 300; ++d) {
    EXPECT_DOUBLE_EQ(plot.Ops()[d].b, std::min(500.0, SizeReduced(500, d))) << d;
  }
}

// Under DIN 743 the curve is K1 of the material's steel class (quenched and tempered: the
// plateau to 16 mm, 1 − 0.26 lg(d/16) for Rm, 1 − 0.34 lg(d/16) for Re, the floor from 300
// mm), and the title names the standard and the reference; a group it does not cover keeps
// the classic one.
TEST(SizeCurveTest, Din743DrawsK1OfTheSteelClassAndSaysSo) {
  NumberSettings numbers;
  CurrentMaterial m;
  m.group.groupNo = m.base.groupNo = 3;
  m.base.rm = 500;
  m.base.re = 400;
  DiagramPlot rm;
  AddSizeCurve(rm, 500, numbers, m, true, SizeInfluence::Din743);
  EXPECT_DOUBLE_EQ(rm.Ops()[1].b, 500);
  EXPECT_DOUBLE_EQ(rm.Ops()[16].b, 500);
  EXPECT_NEAR(rm.Ops()[100].b, 500 * 0.7930711954905405, 1e-9);
  EXPECT_DOUBLE_EQ(rm.Ops()[300].b, 500 * 0.67);
  DiagramPlot re;
  AddSizeCurve(re, 400, numbers, m, false, SizeInfluence::Din743);
  EXPECT_NEAR(re.Ops()[100].b, 400 * 0.7294007941030144, 1e-9);
  const AxisRequest axes = SizeAxes(m, numbers, true, SizeInfluence::Din743);
  EXPECT_EQ(axes.title, "    Rm = Rm(10) * K1(d) / K1(10)   DIN 743-2");
  EXPECT_DOUBLE_EQ(axes.ymax, 500);
  m.group.groupNo = m.base.groupNo = 11;
  EXPECT_EQ(SizeAxes(m, numbers, true, SizeInfluence::Din743).title,
            "    Rm = Rm10 * (1.2 - 0.2 * log (d [mm]))");
}

// 42CrMo4 of d <= 16 mm with its grade's rows: the curve keeps each class's minimum of
// EN ISO 683-2 (1100, 1000, 900, 800, 750) and is scaled from 250 mm beyond the last.
TEST(SizeCurveTest, ARowWithItsGradeStepsThroughTheStandardsClasses) {
  NumberSettings numbers;
  CurrentMaterial m;
  m.group.groupNo = m.base.groupNo = 3;
  m.base.identCode = "VER-09";
  m.base.rm = 1100;
  m.base.re = 900;
  m.size.size = {0, 16};
  m.size.siblings = {{"VER-43", {16, 40}, 1000, 750},
                     {"VER-44", {40, 100}, 900, 650},
                     {"VER-50", {100, 160}, 800, 550},
                     {"VER-51", {160, 250}, 750, 500}};
  DiagramPlot rm;
  AddSizeCurve(rm, 1100, numbers, m, true, SizeInfluence::Classic);
  for (const auto& [d, value] :
       {std::pair{16, 1100.0}, std::pair{17, 1000.0}, std::pair{40, 1000.0}, std::pair{41, 900.0},
        std::pair{160, 800.0}, std::pair{250, 750.0},
        // 750 · (1.2 − 0.2 lg 300) / (1.2 − 0.2 lg 250)
        std::pair{300, 733.5133410663087}}) {
    EXPECT_NEAR(rm.Ops()[static_cast<size_t>(d)].b, value, 1e-9) << d;
  }
  EXPECT_EQ(SizeAxes(m, numbers, true).title,
            "    Rm = Rm16 * (1.2 - 0.2 * log (d [mm])) / (1.2 - 0.2 * log 16)");
}

TEST(SizeCurveTest, InchAxisKeepsMillimetreSteps) {
  NumberSettings numbers;
  numbers.UnitSystem = 1;
  DiagramPlot plot;
  AddSizeCurve(plot, 500, numbers, CurrentMaterial{}, true);
  const auto& ops = plot.Ops();
  EXPECT_DOUBLE_EQ(ops[1].a, 1 / 25.4);
  EXPECT_DOUBLE_EQ(ops[1].b, 500 * 145.037);
  EXPECT_DOUBLE_EQ(ops[6].a, 6 / 25.4);
  EXPECT_DOUBLE_EQ(ops[7].a, 7 / 25.4);
  EXPECT_DOUBLE_EQ(ops[10].b, 500 * 145.037);
}

TEST(SizeAxesTest, LabelsTitlesAndRanges) {
  CurrentMaterial m = Material(200000, 600, 400, 20);
  NumberSettings numbers;
  const AxisRequest rm = SizeAxes(m, numbers, true);
  EXPECT_EQ(rm.xLabel, "d [mm]");
  EXPECT_EQ(rm.yLabel, "Rm [MPa]");
  EXPECT_EQ(rm.title, "    Rm = Rm10 * (1.2 - 0.2 * log (d [mm]))");
  EXPECT_EQ(rm.xmax, 300);
  EXPECT_DOUBLE_EQ(rm.ymax, 600);  // never raised: the curve's highest point
  numbers.UnitSystem = 1;
  const AxisRequest re = SizeAxes(m, numbers, false);
  EXPECT_EQ(re.xLabel, "d [in]");
  EXPECT_EQ(re.yLabel, "Re [psi]");
  EXPECT_EQ(re.title, "    Re = Re10 * (1.2 - 0.2 * log (d [mm]))");
  EXPECT_DOUBLE_EQ(re.xmax, 300 / 25.4);
  EXPECT_DOUBLE_EQ(re.ymax, 400 * 145.037);
}

TEST(SizeCheckTest, OnlyGroupsOneToTwentySeven) {
  for (int64_t group : {0, 1, 27, 28}) {
    ScriptedPromptBackend backend;
    PromptState flags;
    NumberSettings numbers;
    Prompts prompts(backend, flags, numbers);
    CurrentMaterial m;
    m.group.groupNo = group;
    const bool allowed = group >= 1 && group <= 27;
    EXPECT_EQ(CheckSizeDiagramGroup(m, prompts), allowed) << group;
    EXPECT_EQ(backend.Messages().empty(), allowed);
    if (!allowed) {
      EXPECT_EQ(backend.Messages()[0], "no diagram for this material type !");
    }
  }
}

}  // namespace
}  // namespace vrk1
