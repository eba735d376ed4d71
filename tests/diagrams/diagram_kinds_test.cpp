#include "diagrams/diagram_kinds.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "material/current_material.h"
#include "util/number_settings.h"

namespace vrk1 {
namespace {

CurrentMaterial Steel() {
  CurrentMaterial m;
  m.base.re = 400;
  m.fatigue = {"", 480, 280, 200, 260, 150, 300, 390, 250, ""};
  return m;
}

AxisRequest AxesOf(int kind, const CurrentMaterial& m, const NumberSettings& numbers) {
  return DiagramAxes(DescribeDiagram(DiagramKindFromNumber(kind).value()), m, numbers);
}

TEST(DiagramKindsTest, NumbersResolveToDescriptors) {
  struct Case {
    int number;
    const char* drawingName;
    DiagramCurves curves;
    int loadCase;
    bool allLoadCases;
  } cases[] = {
      {1, "SMITH", DiagramCurves::Smith, 1, false},
      {2, "SMITH", DiagramCurves::Smith, 2, false},
      {3, "SMITH", DiagramCurves::Smith, 3, false},
      {4, "SIG_EPS", DiagramCurves::StressStrain, 0, false},
      {5, "VRK1", DiagramCurves::Overview, 0, false},
      {6, "HAIGH", DiagramCurves::Haigh, 1, false},
      {7, "HAIGH", DiagramCurves::Haigh, 2, false},
      {8, "HAIGH", DiagramCurves::Haigh, 3, false},
      {9, "VRK1", DiagramCurves::Smith, 0, true},
      {10, "VRK1", DiagramCurves::Haigh, 0, true},
      {11, "VRK1", DiagramCurves::SizeRm, 0, false},
      {12, "VRK1", DiagramCurves::SizeRe, 0, false},
  };
  for (const Case& c : cases) {
    const std::optional<DiagramKind> kind = DiagramKindFromNumber(c.number);
    ASSERT_TRUE(kind) << c.number;
    EXPECT_EQ(DiagramNumber(*kind), c.number);
    const DiagramDescriptor& d = DescribeDiagram(*kind);
    EXPECT_EQ(d.kind, *kind) << c.number;
    EXPECT_STREQ(d.drawingName, c.drawingName) << c.number;
    EXPECT_EQ(d.curves, c.curves) << c.number;
    EXPECT_EQ(d.loadCase, c.loadCase) << c.number;
    EXPECT_EQ(d.AllLoadCases(), c.allLoadCases) << c.number;
  }
}

TEST(DiagramKindsTest, NumbersOutsideTheKindsAreNoKind) {
  for (int number : {-1, 0, 14, 99}) EXPECT_FALSE(DiagramKindFromNumber(number)) << number;
}

// Only a cast makes a kind outside the table: a programming error, which stops the
// program rather than reading past the table.
TEST(DiagramKindsDeathTest, AKindOutsideTheTableStopsTheProgram) {
  EXPECT_DEATH(DescribeDiagram(static_cast<DiagramKind>(14)), "no diagram kind 14");
}

TEST(DiagramKindsTest, SmithTensionTitleAndRangesOfTheWorkedExample) {
  NumberSettings numbers;
  const AxisRequest r = AxesOf(1, Steel(), numbers);
  EXPECT_EQ(r.title, " Smith-Diagramm Zug/Druck (d=10mm)");
  EXPECT_EQ(r.xLabel, "Sig.m [MPa]");
  EXPECT_EQ(r.yLabel, "Sig.D [MPa]");
  EXPECT_EQ(r.xmin, 0);
  EXPECT_EQ(r.xmax, 400);
  EXPECT_EQ(r.ymin, -200);
  EXPECT_EQ(r.ymax, 400);
}

TEST(DiagramKindsTest, LabelsTitlesAndRangesOfTheFatigueKinds) {
  struct Case {
    int kind;
    const char *x, *y, *title;
    double xmax, ymin, ymax;
  } cases[] = {
      {2, "Sig.m [MPa]", "Sigma D [MPa]", "    Smith-Diagramm Biegung (d=25mm)", 480, -260, 480},
      {3, "tau m [MPa]", "tau tD [MPa]", "    Smith-Diagramm Torsion (d=25mm)", 280, -150, 280},
      {6, "Sig.m [MPa]", "Sig.A [MPa]", "    Haigh-Diagramm Zug/Druck (d=25mm)", 400, 0, 400},
      {7, "Sig.m [MPa]", "Sig.A [MPa]", "    Haigh-Diagramm Biegung (d=25mm)", 480, 0, 480},
      {8, "tau m [MPa]", "tau A [MPa]", "    Haigh-Diagramm Torsion (d=25mm)", 280, 0, 280},
      {9, "Sig.m,tau m [MPa]", "Sig.D,tau D [MPa]", "    Smith-Diagramm (d=25mm)", 480, -260, 480},
      {10, "Sig.m,tau m [MPa]", "Sig.A,tau A [MPa]", "    Haigh-Diagramm (d=25mm)", 480, 0, 480},
  };
  CurrentMaterial m = Steel();
  m.thickness = 25;  // ranges stay those of the unreduced values
  NumberSettings numbers;
  for (const Case& c : cases) {
    const AxisRequest r = AxesOf(c.kind, m, numbers);
    EXPECT_EQ(r.xLabel, c.x) << c.kind;
    EXPECT_EQ(r.yLabel, c.y) << c.kind;
    EXPECT_EQ(r.title, c.title) << c.kind;
    EXPECT_EQ(r.xmax, c.xmax) << c.kind;
    EXPECT_EQ(r.ymin, c.ymin) << c.kind;
    EXPECT_EQ(r.ymax, c.ymax) << c.kind;
  }
}

TEST(DiagramKindsTest, ThicknessTextInEnglishUnits) {
  NumberSettings numbers;
  numbers.UnitSystem = 1;
  EXPECT_EQ(ThicknessText(DescribeDiagram(DiagramKind::SmithTension), 25.4, numbers), "1.0000in)");
  EXPECT_EQ(ThicknessText(DescribeDiagram(DiagramKind::SmithBending), 25.4, numbers), "1in)");
  const AxisRequest r = AxesOf(6, Steel(), numbers);
  EXPECT_EQ(r.xLabel, "Sig.m [psi]");
  EXPECT_DOUBLE_EQ(r.xmax, 400 * 145.037);
}

TEST(DiagramKindsTest, OverviewPanelsFallBackWithoutValues) {
  CurrentMaterial m = Steel();
  m.fatigue.tauF = 0;
  NumberSettings numbers;
  const AxisRequest torsion = OverviewSmithAxes(3, m, numbers);
  EXPECT_EQ(torsion.xLabel, "tau M");
  EXPECT_EQ(torsion.yLabel, "tau tD");
  EXPECT_EQ(torsion.title, "    Smith-Diagramm Torsion");
  EXPECT_EQ(torsion.xmax, 1000);
  EXPECT_EQ(torsion.ymin, -500);
  EXPECT_EQ(torsion.ymax, 1000);
  const AxisRequest tension = OverviewSmithAxes(1, m, numbers);
  EXPECT_EQ(tension.xLabel, "Sig.M");
  EXPECT_EQ(tension.ymin, -200);
  m.base.re = 0;
  EXPECT_EQ(OverviewSmithAxes(1, m, numbers).xLabel, "Sig.m");
  numbers.UnitSystem = 1;
  EXPECT_DOUBLE_EQ(OverviewSmithAxes(1, m, numbers).ymin, -500 * 145.037);
}

}  // namespace
}  // namespace vrk1
