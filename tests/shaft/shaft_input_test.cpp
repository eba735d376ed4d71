// What the shaft check takes as input: the fields its notch uses, in their ranges.
#include "shaft/shaft_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "util/code_pages.h"

namespace vrk1 {
namespace {

ShaftInput Valid() {
  ShaftInput in;
  in.notch = NotchKind::Shoulder;
  in.d = 50;
  in.D = 60;
  in.r = 2;
  in.loads[LoadIndex(ShaftLoad::Bending)] = {0, 1500};
  return in;
}

TEST(ShaftInputTest, EachRefusalNamesItsField) {
  const struct {
    std::function<void(ShaftInput&)> change;
    const char* field;  // the refusal's beginning (UTF-8)
  } cases[] = {
      {[](ShaftInput& in) { in.d = 0; }, "Durchmesser d: Gültiger Wertebereich: 1 .. 1000"},
      {[](ShaftInput& in) { in.d = 1001; }, "Durchmesser d:"},
      {[](ShaftInput& in) { in.D = 50; }, "Durchmesser D: muss größer als d sein"},
      {[](ShaftInput& in) { in.r = 0; }, "Kerbradius r:"},
      {[](ShaftInput& in) { in.deff = 55; }, "Durchmesser d_eff: mindestens der größte"},
      {[](ShaftInput& in) { in.rz = -1; }, "Rauheit Rz:"},
      {[](ShaftInput& in) { in.rz = 201; }, "Rauheit Rz:"},
      {[](ShaftInput& in) { in.requiredSafety = 0.9; }, "Geforderte Sicherheit S_min:"},
      {[](ShaftInput& in) {
         in.loads[1] = {0, -5};
       },
       "Biegemoment Ausschlag:"},
      {[](ShaftInput& in) {
         in.loads[2] = {std::nan(""), 0};
       },
       "Torsionsmoment Mittelwert:"},
      {[](ShaftInput& in) {
         in.loads[1] = {0, 0};
       },
       "Belastung: weder Mittelwert noch"},
      {[](ShaftInput& in) {
         in.stressesGiven = true;
         in.loads[0] = {0, -1};
       },
       "Zug/Druck-Spannung Ausschlag:"},
      {[](ShaftInput& in) {
         in.notch = NotchKind::Groove;
         in.t = 24.6;
       },
       "Kerbtiefe t: der Kerbgrund d - 2 t muss mindestens 1 mm messen"},
      {[](ShaftInput& in) {
         in.notch = NotchKind::CrossBore;
         in.bore = 50;
       },
       "Bohrungsdurchmesser: muss kleiner als d sein"},
      {[](ShaftInput& in) {
         in.notch = NotchKind::ByHand;
         in.betaSigma = 0.9;
       },
       "Kerbwirkungszahl beta sigma:"},
      {[](ShaftInput& in) {
         in.notch = NotchKind::Keyway;
         in.keys = 3;
       },
       "Anzahl Passfedern:"},
      {[](ShaftInput& in) {
         in.treatment = SurfaceTreatment::ByHand;
         in.kvByHand = 3.5;
       },
       "K_V:"},
  };
  EXPECT_FALSE(ShaftInputProblem(Valid()));
  for (const auto& c : cases) {
    ShaftInput in = Valid();
    c.change(in);
    const auto problem = ShaftInputProblem(in);
    ASSERT_TRUE(problem) << c.field;
    EXPECT_EQ(Cp850ToUtf8(*problem).find(c.field), 0u) << Cp850ToUtf8(*problem);
  }
}

// Fields the notch does not use are not judged: a groove's D may be anything.
TEST(ShaftInputTest, FieldsTheNotchDoesNotUseAreNotJudged) {
  ShaftInput in = Valid();
  in.notch = NotchKind::Keyway;
  in.D = 0;
  in.r = 0;
  in.betaSigma = 0;
  EXPECT_FALSE(ShaftInputProblem(in));
}

TEST(ShaftInputTest, NominalAndEffectiveDiameters) {
  ShaftInput in = Valid();
  EXPECT_EQ(in.NominalDiameter(), 50);
  EXPECT_EQ(in.EffectiveDiameter(), 60);  // the shoulder's D
  in.deff = 80;
  EXPECT_EQ(in.EffectiveDiameter(), 80);
  in.notch = NotchKind::Groove;
  in.t = 3;
  in.deff = 0;
  EXPECT_EQ(in.NominalDiameter(), 44);
  EXPECT_EQ(in.EffectiveDiameter(), 50);
}

TEST(ShaftInputTest, NamesReadBackAndOnlyTheirOwn) {
  for (int i = 0; i < kNotchKindCount; ++i) {
    const auto kind = static_cast<NotchKind>(i);
    EXPECT_EQ(NotchKindNamed(NotchKindName(kind)), kind);
  }
  for (int i = 0; i < kSurfaceTreatmentCount; ++i) {
    const auto treatment = static_cast<SurfaceTreatment>(i);
    EXPECT_EQ(SurfaceTreatmentNamed(SurfaceTreatmentName(treatment)), treatment);
  }
  EXPECT_FALSE(NotchKindNamed("Rille"));
  EXPECT_FALSE(SurfaceTreatmentNamed(""));
  EXPECT_TRUE(HardSurfaceLayer(SurfaceTreatment::CaseHardening));
  EXPECT_FALSE(HardSurfaceLayer(SurfaceTreatment::ShotPeening));
}

}  // namespace
}  // namespace vrk1
