/*
 * Tests the fatigue diagram model: size reduction of strengths, the Smith and Haigh limit
 * envelopes and the plot commands that draw them, the operating-point marks, building curve input
 * from a material, and the check that reports missing fatigue values. Plots are compared through
 * Describe, which lists pen changes, lines, circles and polyline moves as text. Input builds a
 * FatigueCurveInput directly, so the curve functions are tested apart from any material. Steel and
 * CurveInputFor cover the path from stored material values to curve input.
 */
#include "diagrams/fatigue_model.h"

#include <gtest/gtest.h>

#include "material/current_material.h"
#include "util/prompts.h"
#include "util/remarks_list.h"
#include "util/scripted_prompts.h"

namespace vrk1 {
namespace {

using Lines = std::vector<std::string>;

// The operating point defaults to zero mean and amplitude on the bending load case, so curves for
// other load cases draw no operating mark.
FatigueCurveInput Input(int loadCase, double F, double W, double Sch, double m = 0, double a = 0,
                        int operatingLoadCase = kLoadBending) {
  FatigueCurveInput in;
  in.loadCase = loadCase;
  in.F = F;
  in.W = W;
  in.Sch = Sch;
  in.sigmaM = m;
  in.sigmaA = a;
  in.operatingLoadCase = operatingLoadCase;
  return in;
}

// Up to a thickness of 10 the value is unchanged; at 100 it is scaled by 0.8 and at 1 by 1.2.
TEST(SizeReducedTest, FactorOfTheThickness) {
  EXPECT_EQ(SizeReduced(500, 10), 500);
  EXPECT_EQ(SizeReduced(500, 10.000001), 500);
  EXPECT_DOUBLE_EQ(SizeReduced(500, 100), 400);
  EXPECT_DOUBLE_EQ(SizeReduced(500, 1), 600);
}

TEST(SmithCurveTest, WorkedExamplePolygonAndPulsatingMarker) {
  DiagramPlot plot;
  AddSmithCurve(plot, Input(kLoadTension, 400, 200, 300));
  // Pen 2 draws the 45-degree line up to F, pen 19 marks the pulsating point (Sch/2, Sch) with
  // radius 4, and the closed envelope runs from (0,-W) through the lower and upper corners back to
  // (0,W).
  EXPECT_EQ(Describe(plot),
            (Lines{"PEN 2", "LINE 0 0 400 400", "PEN 19", "CIRCLE 150 300 4", "MOVE 0 -200",
                   "TO 300 200", "TO 400 400", "TO 300 400", "TO 0 200"}));
  // The upper line rises from (0,200) through (150,300) with slope 2/3 and reaches F = 400 at x =
  // (400 - 200) · 150 / (300 - 200) = 300.
  EXPECT_DOUBLE_EQ(SmithCornerAbscissa(400, 200, 300), 300);
}

TEST(SmithCurveTest, PulsatingEqualToAlternatingPutsTheCornerOnTheAxis) {
  // With Sch = W the upper line is flat, so the corner abscissa is 0 and both corners sit on the
  // vertical axis at -F and F.
  const auto limit = SmithLimitLine(400, 200, 200);
  const double expected[5][2] = {{0, -200}, {0, -400}, {400, 400}, {0, 400}, {0, 200}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(limit[i].x, expected[i][0]) << i;
    EXPECT_EQ(limit[i].y, expected[i][1]) << i;
  }
}

// Grey cast iron EN-GJL-300 in bending as the catalogue stores it: F 380, W 115 and the
// FKM estimate Sch 155. The textbook corner would lie at h = 155 · 0.5 · 265 / 40 = 513,
// beyond F; the upper line meets the 45-degree line first and the envelope closes there.
TEST(SmithCurveTest, CornerBeyondTheLimitClosesOnTheFortyFiveDegreeLine) {
  const double F = 380, W = 115, Sch = 155;
  ASSERT_GT(SmithCornerAbscissa(F, W, Sch), F);
  // Solves W + x · 2(Sch - W)/Sch = x, where the upper line through (0,W) and (Sch/2,Sch) crosses
  // the 45-degree line: 115 / (1 - 80/155) ≈ 237.7.
  const double x = W / (1 - 2 * (Sch - W) / Sch);  // 237.7
  ASSERT_TRUE(SmithEarlyEnd(F, W, Sch));
  EXPECT_DOUBLE_EQ(*SmithEarlyEnd(F, W, Sch), x);
  const std::vector<Point2D> smith = SmithLimitLine(F, W, Sch);
  ASSERT_EQ(smith.size(), 3u);
  // Only three points remain: the lower start, the crossing on the 45-degree line, and the upper
  // start.
  const double expected[3][2] = {{0, -W}, {x, x}, {0, W}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(smith[i].x, expected[i][0]) << i;
    EXPECT_DOUBLE_EQ(smith[i].y, expected[i][1]) << i;
  }
  // The pulsating point lies on the envelope's upper line, before its end.
  EXPECT_LT(Sch / 2, x);
  // The line from (0,W) to (x,x) has slope (x - W)/x; at Sch/2 it reaches Sch, so the early end
  // keeps the pulsating strength.
  EXPECT_NEAR(W + (x - W) / x * (Sch / 2), Sch, 1e-9);
  // The Haigh envelope likewise shrinks to the straight line from (0,W) to (x,0).
  const std::vector<Point2D> haigh = HaighEnvelope(F, W, Sch);
  ASSERT_EQ(haigh.size(), 2u);
  EXPECT_DOUBLE_EQ(haigh[0].y, W);
  EXPECT_DOUBLE_EQ(haigh[1].x, x);
  EXPECT_DOUBLE_EQ(haigh[1].y, 0);
  // A corner at or below F keeps the textbook polygon.
  EXPECT_FALSE(SmithEarlyEnd(400, 200, 300));
  EXPECT_EQ(SmithLimitLine(400, 200, 300).size(), 5u);
  EXPECT_EQ(HaighEnvelope(400, 200, 300).size(), 3u);
}

TEST(HaighCurveTest, CornerOfTheWorkedExampleAndTheParallelCase) {
  // The Haigh corner shares the Smith abscissa 300 and lies at amplitude 400 - 300 = 100; with Sch
  // = W it falls back to (0,W).
  const Point2D corner = HaighCorner(400, 200, 300);
  EXPECT_DOUBLE_EQ(corner.x, 300);
  EXPECT_DOUBLE_EQ(corner.y, 100);
  const Point2D parallel = HaighCorner(400, 200, 200);
  EXPECT_EQ(parallel.x, 0);
  EXPECT_EQ(parallel.y, 200);
  DiagramPlot plot;
  AddHaighCurve(plot, Input(kLoadTorsion, 400, 200, 300));
  // Haigh also draws the 45-degree line, then pen 18 draws an open polyline with no pulsating
  // marker.
  EXPECT_EQ(Describe(plot),
            (Lines{"PEN 2", "LINE 0 0 400 400", "PEN 18", "MOVE 0 200", "TO 300 100", "TO 400 0"}));
}

TEST(OperatingPointTest, DrawnOnlyOnItsLoadCaseAndWhenNotZero) {
  DiagramPlot bending;
  AddSmithCurve(bending, Input(kLoadBending, 400, 200, 300, 100, 50, kLoadBending));
  const Lines b = Describe(bending);
  // Pen 20 draws the stress range from mean - amplitude to mean + amplitude at mean 100, with
  // circles at both ends and at the mean on the 45-degree line.
  EXPECT_EQ(Lines(b.end() - 5, b.end()), (Lines{"PEN 20", "LINE 100 50 100 150", "CIRCLE 100 50 4",
                                                "CIRCLE 100 150 4", "CIRCLE 100 100 4"}));
  DiagramPlot tension;
  AddSmithCurve(tension, Input(kLoadTension, 400, 200, 300, 100, 50, kLoadBending));
  // A different load case, or zero mean and amplitude, leaves only the nine base entries.
  EXPECT_EQ(Describe(tension).size(), 9u);
  DiagramPlot zero;
  AddSmithCurve(zero, Input(kLoadBending, 400, 200, 300, 0, 0, kLoadBending));
  EXPECT_EQ(Describe(zero).size(), 9u);
  DiagramPlot haigh;
  AddHaighCurve(haigh, Input(kLoadBending, 400, 200, 300, 100, 50, kLoadBending));
  const Lines h = Describe(haigh);
  // In Haigh the mark is a vertical line from the mean on the axis up to the amplitude.
  EXPECT_EQ(Lines(h.end() - 3, h.end()), (Lines{"PEN 20", "LINE 100 0 100 50", "CIRCLE 100 50 4"}));
}

TEST(OperatingPointTest, AmplitudeAloneIsDrawn) {
  DiagramPlot plot;
  AddHaighCurve(plot, Input(kLoadTension, 400, 200, 300, 0, 80, kLoadTension));
  // Only both values being zero suppresses the mark; mean 0 with amplitude 80 still draws a circle
  // at (0,80).
  EXPECT_EQ(Describe(plot).back(), "CIRCLE 0 80 4");
}

TEST(FatigueCurveTest, AZeroValueMeansNoCurve) {
  // Each input zeroes one of F, W and Sch; any single zero leaves the plot with no commands, not
  // even the 45-degree line.
  for (const auto& in : {Input(1, 0, 200, 300), Input(1, 400, 0, 300), Input(1, 400, 200, 0)}) {
    DiagramPlot smith, haigh;
    AddSmithCurve(smith, in);
    AddHaighCurve(haigh, in);
    EXPECT_TRUE(smith.Empty());
    EXPECT_TRUE(haigh.Empty());
  }
}

CurrentMaterial Steel() {
  CurrentMaterial m;
  m.base.re = 400;
  // The tension yield comes from base.re and the other strengths from this fatigue record.
  m.fatigue = {"", 480, 280, 200, 260, 150, 300, 390, 250, ""};
  return m;
}

TEST(CurveInputTest, StrengthsSizeReducedAndShownOperatingPointOnlyShown) {
  CurrentMaterial m = Steel();
  m.thickness = 100;
  StressInput stress{100, 50, kLoadTension};
  NumberSettings numbers;
  numbers.UnitSystem = 1;
  // Thickness 100 scales the strengths by 0.8, and unit system 1 multiplies everything by 145.037,
  // psi per MPa; the operating stresses get only the unit factor.
  const FatigueCurveInput in =
      CurveInputFor(m, stress, numbers, kLoadTension, SizeInfluence::Classic);
  EXPECT_DOUBLE_EQ(in.F, 400 * 0.8 * 145.037);
  EXPECT_DOUBLE_EQ(in.W, 200 * 0.8 * 145.037);
  EXPECT_DOUBLE_EQ(in.Sch, 300 * 0.8 * 145.037);
  EXPECT_DOUBLE_EQ(in.sigmaM, 100 * 145.037);
  EXPECT_DOUBLE_EQ(in.sigmaA, 50 * 145.037);
  EXPECT_EQ(in.operatingLoadCase, kLoadTension);
  const FatigueCurveInput torsion =
      CurveInputFor(m, stress, numbers, kLoadTorsion, SizeInfluence::Classic);
  // Torsion reads its own yield and pulsating values, 280 and 250 before the factors.
  EXPECT_DOUBLE_EQ(torsion.F, 280 * 0.8 * 145.037);
  EXPECT_DOUBLE_EQ(torsion.Sch, 250 * 0.8 * 145.037);
}

// Each case zeroes values for one load case; where two are zeroed the expected message names one
// of them, so for tension W is checked before Re and Re before Sch.
TEST(CheckFatigueValuesTest, FirstZeroValueIsReportedAndRemarked) {
  struct Case {
    int loadCase;
    void (*damage)(CurrentMaterial&);
    const char* message;
  } cases[] = {
      {1, [](CurrentMaterial& m) { m.fatigue.sigmaW = 0, m.base.re = 0; }, "Sigma w = 0 !"},
      {1, [](CurrentMaterial& m) { m.base.re = 0, m.fatigue.sigmaSch = 0; }, "Re = 0 !"},
      {1, [](CurrentMaterial& m) { m.fatigue.sigmaSch = 0; }, "Sigma z sch = 0 !"},
      {2, [](CurrentMaterial& m) { m.fatigue.sigmaBW = 0; }, "Sigma bw = 0 !"},
      {2, [](CurrentMaterial& m) { m.fatigue.sigmaBF = 0; }, "Sigma bf = 0 !"},
      {2, [](CurrentMaterial& m) { m.fatigue.sigmaBSch = 0; }, "Sigma b sch = 0 !"},
      {3, [](CurrentMaterial& m) { m.fatigue.tauW = 0; }, "tau w = 0 !"},
      {3, [](CurrentMaterial& m) { m.fatigue.tauF = 0; }, "tau f = 0 !"},
      {3, [](CurrentMaterial& m) { m.fatigue.tauSch = 0; }, "tau sch = 0 !"},
  };
  for (const Case& c : cases) {
    // A fresh backend and remarks list for each case, so exactly one message and one remark are
    // expected.
    ScriptedPromptBackend backend;
    PromptState flags;
    NumberSettings numbers;
    Prompts prompts(backend, flags, numbers);
    RemarksList remarks;
    CurrentMaterial m = Steel();
    EXPECT_TRUE(CheckFatigueValues(m, c.loadCase, prompts, remarks));
    c.damage(m);
    EXPECT_FALSE(CheckFatigueValues(m, c.loadCase, prompts, remarks)) << c.message;
    EXPECT_EQ(backend.Messages(), (Lines{c.message}));
    EXPECT_EQ(backend.Events()[0].caption, "Fehler : ");
    ASSERT_EQ(remarks.Count(), 1);
    // Remarks are addressed from index 1.
    EXPECT_EQ(remarks.At(1), c.message);
  }
}

}  // namespace
}  // namespace vrk1
