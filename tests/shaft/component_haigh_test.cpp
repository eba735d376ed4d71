// The component Haigh diagram of the shaft check: its limit line, the points the overload
// cases reach, the kind of stress shown, the diagram for the sheet and its CSV values.
#include "shaft/component_haigh.h"

#include <gtest/gtest.h>

#include <string>

#include "shaft/readme_example.h"
#include "util/code_pages.h"
#include "util/number_settings.h"
#include "util/prompts.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

LoadFactors Factors(double wk, double psi, double fk) {
  LoadFactors f;
  f.wk = wk;
  f.psi = psi;
  f.fk = fk;
  return f;
}

TEST(ComponentHaighTest, LimitLineMeetsTheYieldLineAtItsCorner) {
  const auto line = ComponentLimitLine(Factors(191.6746777, 0.1140934666, 869.2157185));
  ASSERT_EQ(line.size(), 3u);
  EXPECT_EQ(line[0].x, 0);
  EXPECT_EQ(line[0].y, 191.6746777);
  const Point2D corner = line[1];
  // (σ_FK − σ_WK)/(1 − ψ) = 677.5410408/0.8859065334 = 764.7996887.
  EXPECT_NEAR(corner.x, 764.7996887, 1e-6);
  EXPECT_NEAR(corner.y, 191.6746777 - 0.1140934666 * corner.x, 1e-9);
  EXPECT_NEAR(corner.x + corner.y, 869.2157185, 1e-9);
  EXPECT_EQ(line[2].x, 869.2157185);
  EXPECT_EQ(line[2].y, 0);
}

TEST(ComponentHaighTest, LimitLineOfTheOtherShapes) {
  // σ_WK above σ_FK: the yield line alone.
  const auto yield = ComponentLimitLine(Factors(500, 0.3, 400));
  ASSERT_EQ(yield.size(), 2u);
  EXPECT_EQ(yield[0].y, 400);
  EXPECT_EQ(yield[1].x, 400);
  // A steep fatigue line reaches zero amplitude before the yield line: (σ_WK/ψ, 0).
  const auto fatigue = ComponentLimitLine(Factors(300, 1.5, 800));
  ASSERT_EQ(fatigue.size(), 2u);
  EXPECT_EQ(fatigue[1].x, 200);
  EXPECT_EQ(fatigue[1].y, 0);
}

ShaftResult Result(OverloadCase overload) {
  ShaftResult r;
  r.equivalentMean = 141.1401972;
  r.equivalentShearMean = 81.48733086;
  r.loads[1].amplitude = 122.2309963;
  r.loads[1].adk = overload == OverloadCase::ConstantMean ? 175.5715034 : 169.3622531;
  r.loads[1].fk = 869.2157185;
  r.loads[2].mean = 81.48733086;
  r.loads[2].amplitude = 20.37183272;
  r.loads[2].adk = overload == OverloadCase::ConstantMean ? 149.1688406 : 100.3683858;
  r.loads[2].fk = 501.8419291;
  return r;
}

TEST(ComponentHaighTest, OverloadCasesReachTheLineUpwardsOrAlongTheRay) {
  const ShaftResult one = Result(OverloadCase::ConstantMean);
  const Point2D point = OperatingPoint(one, ShaftLoad::Bending);
  EXPECT_EQ(point.x, 141.1401972);
  EXPECT_EQ(point.y, 122.2309963);
  const auto up = LimitPoint(one, ShaftLoad::Bending, OverloadCase::ConstantMean);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->x, 141.1401972);
  EXPECT_EQ(up->y, 175.5715034);
  const ShaftResult two = Result(OverloadCase::ConstantRatio);
  const auto ray = LimitPoint(two, ShaftLoad::Torsion, OverloadCase::ConstantRatio);
  ASSERT_TRUE(ray);
  EXPECT_NEAR(ray->y, 100.3683858, 1e-12);
  EXPECT_NEAR(ray->x / ray->y, 81.48733086 / 20.37183272, 1e-12);  // on the ray
  EXPECT_FALSE(LimitPoint(two, ShaftLoad::Tension, OverloadCase::ConstantRatio));
}

TEST(ComponentHaighTest, TheDiagramShowsTheKindThatUsesMostOfItsStrength) {
  // Bending 122.2/175.6 = 0.70 against torsion 20.4/149.2 = 0.14.
  EXPECT_EQ(ShownLoad(Result(OverloadCase::ConstantMean)), ShaftLoad::Bending);
  ShaftResult torsion = Result(OverloadCase::ConstantMean);
  torsion.loads[2].amplitude = 140;
  EXPECT_EQ(ShownLoad(torsion), ShaftLoad::Torsion);
  // Without amplitudes: the kind nearest its yield strength.
  ShaftResult still;
  still.loads[0].maximum = 100;
  still.loads[0].fk = 400;
  still.loads[2].maximum = 100;
  still.loads[2].fk = 200;
  still.loads[1].fk = 500;
  EXPECT_EQ(ShownLoad(still), ShaftLoad::Torsion);
}

// The shoulder of the README's example on 42CrMo4.
struct Example {
  CurrentMaterial material = testing::ReadmeSteel();
  ShaftInput input = testing::ReadmeShoulder();
  ShaftEvaluation evaluation;
};

Example ReadmeExample() {
  Example e;
  const Checked<ShaftEvaluation> checked = EvaluateShaft(e.input, e.material);
  e.evaluation = *checked.value;
  return e;
}

TEST(ComponentHaighTest, TheDiagramHasTitleKeyCurvesAndVerdict) {
  const Example e = ReadmeExample();
  const NumberSettings numbers;
  const PreparedDiagram d =
      ComponentHaighDiagram(e.input, e.evaluation, e.material, "Welle G3", numbers);
  EXPECT_EQ(Cp850ToUtf8(d.axes.title), "    Bauteil-Haigh-Diagramm Biegung (d=50mm)");
  EXPECT_EQ(d.axes.xLabel, "Sig.mv [MPa]");
  EXPECT_EQ(d.axes.yLabel, "Sig.a [MPa]");
  EXPECT_EQ(d.axes.xmin, 0);
  // The range holds the material bar's yield line: σbF 1080 · 650/900 = 780.
  EXPECT_NEAR(d.axes.xmax, 780, 1e-9);
  ASSERT_EQ(d.key.size(), 2u);
  EXPECT_EQ(d.key[0].name, "Bauteil DIN 743");
  EXPECT_EQ(d.key[1].name, "Stab d = 50 mm");
  EXPECT_NE(d.key[0].lineStyle, d.key[1].lineStyle);
  std::string column;
  for (const BlockLine& line : d.column) column += Cp850ToUtf8(line.text) + "|";
  for (const char* text :
       {"Welle G3|", "42CrMo4|", "Wellennachweis DIN 743|", "Absatz|", "d = 50, D = 60, r = 2 mm|",
        "beta = 1.989|", "S_D = 1.32|", "S_F = 3.63|", "S_min = 1.20: erfüllt|"}) {
    EXPECT_NE(column.find(text), std::string::npos) << text << " in " << column;
  }
  EXPECT_FALSE(d.curves.Empty());
}

TEST(ComponentHaighTest, TheValuesHoldBothLinesThePointsAndTheSafeties) {
  const Example e = ReadmeExample();
  NumberSettings numbers;
  numbers.SpreadsheetDecimal = 1;  // "," and "."
  const std::string csv = ComponentHaighValuesCsv(e.input, e.evaluation, e.material, numbers);
  for (const char* row :
       {"\"Diagramm\",\"Lastfall\",\"Punkt\",\"x [MPa]\",\"y [MPa]\",\"Wert\"\r\n",
        "\"Bauteil-Haigh\",\"Biegung\",\"Werkstoff Wechselfestigkeit\",0,",
        "\"Bauteil-Haigh\",\"Biegung\",\"Bauteil Wechselfestigkeit\",0,180.0042001,\r\n",
        "\"Bauteil-Haigh\",\"Biegung\",\"Bauteil Fließgrenze\",780,0,\r\n",
        "\"Bauteil-Haigh\",\"Biegung\",\"Betriebspunkt\",141.1401972,122.2309963,\r\n",
        "\"Bauteil-Haigh\",\"Biegung\",\"Grenzpunkt Überlastfall 1\",141.1401972,164.3215494,\r\n",
        "\"Bauteil-Haigh\",\"\",\"S_D\",,,1.317097912\r\n",
        "\"Bauteil-Haigh\",\"\",\"S_F\",,,3.634151365\r\n",
        "\"Bauteil-Haigh\",\"\",\"Nachweis erfüllt\",,,\r\n"}) {
    EXPECT_NE(csv.find(row), std::string::npos) << row << "\n" << csv;
  }
}

// Without a check, or with one DIN 743 refuses, the diagram and its values are refused with
// the reason shown.
TEST(ComponentHaighTest, WithoutACheckOrWithARefusalNothingIsPrepared) {
  const Example e = ReadmeExample();
  Settings settings;
  PromptState flags;
  ScriptedPromptBackend backend;
  Prompts prompts{backend, flags, settings.numbers};
  EXPECT_FALSE(ShaftHaighFor(std::nullopt, e.material, "", settings.numbers, prompts));
  CurrentMaterial aluminium = e.material;
  aluminium.group = {11, "Aluminium-Knetlegierung"};
  aluminium.base.groupNo = 11;
  EXPECT_FALSE(ShaftHaighValuesFor(e.input, aluminium, settings.numbers, prompts));
  ASSERT_EQ(backend.Messages().size(), 2u);
  EXPECT_EQ(backend.Messages()[0], "Kein Wellennachweis eingegeben (Bearbeiten, Wellennachweis)");
  EXPECT_NE(backend.Messages()[1].find("DIN 743 gilt nur f\xFCr Wellen aus Stahl"),
            std::string::npos)
      << backend.Messages()[1];
  EXPECT_TRUE(ShaftHaighFor(e.input, e.material, "", settings.numbers, prompts));
}

}  // namespace
}  // namespace vrk1
