// DIN 743-2's surface factors: K_F worked by hand, K_V read from the standard's table.
#include "shaft/surface_factors.h"

#include <gtest/gtest.h>

namespace vrk1 {
namespace {

// K_Fσ = 1 − 0.22·lg Rz·(lg(σB/20) − 1), K_Fτ = 0.575·K_Fσ + 0.425.
TEST(SurfaceFactorsTest, RoughnessFactorOfTensionBendingAndTorsion) {
  EXPECT_NEAR(RoughnessFactor(ShaftLoad::Bending, 6.3, 935.8270574298723), 0.8821480811, 1e-9);
  EXPECT_NEAR(RoughnessFactor(ShaftLoad::Tension, 6.3, 935.8270574298723), 0.8821480811, 1e-9);
  EXPECT_NEAR(RoughnessFactor(ShaftLoad::Torsion, 6.3, 935.8270574298723), 0.9322351466, 1e-9);
  EXPECT_NEAR(RoughnessFactor(ShaftLoad::Bending, 25, 500), 0.8776148230, 1e-9);
  EXPECT_NEAR(RoughnessFactor(ShaftLoad::Torsion, 25, 500), 0.9296285232, 1e-9);
}

TEST(SurfaceFactorsTest, PolishedSurfacesTakeNoRoughnessFactor) {
  for (double rz : {0.0, 0.4, 1.0}) {
    for (ShaftLoad load : kShaftLoads) EXPECT_DOUBLE_EQ(RoughnessFactor(load, rz, 1200), 1);
  }
  EXPECT_LT(RoughnessFactor(ShaftLoad::Bending, 1.01, 1200), 1);
}

// The lower end of each range of the standard's table: unnotched 8–25 and 25–40 mm, notched
// 8–25 and 25–40 mm.
TEST(SurfaceFactorsTest, TreatmentFactorFromTheTableByDiameterAndNotch) {
  using T = SurfaceTreatment;
  const struct {
    T treatment;
    double unnotchedSmall, unnotchedLarge, notchedSmall, notchedLarge;
  } rows[] = {
      {T::Nitriding, 1.15, 1.10, 1.90, 1.30},          {T::CaseHardening, 1.20, 1.10, 1.50, 1.20},
      {T::DeepRolling, 1.20, 1.10, 1.50, 1.30},        {T::ShotPeening, 1.10, 1.10, 1.40, 1.10},
      {T::InductionHardening, 1.30, 1.20, 1.60, 1.50},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.treatment));
    EXPECT_EQ(TreatmentFactor(r.treatment, 8, false, 1), r.unnotchedSmall);
    EXPECT_EQ(TreatmentFactor(r.treatment, 24.9, false, 1), r.unnotchedSmall);
    EXPECT_EQ(TreatmentFactor(r.treatment, 25, false, 1), r.unnotchedLarge);
    EXPECT_EQ(TreatmentFactor(r.treatment, 40, false, 1), r.unnotchedLarge);
    EXPECT_EQ(TreatmentFactor(r.treatment, 12, true, 1), r.notchedSmall);
    EXPECT_EQ(TreatmentFactor(r.treatment, 30, true, 1), r.notchedLarge);
    // Outside the table's diameters the standard gives nothing.
    EXPECT_FALSE(TreatmentFactor(r.treatment, 7.9, false, 1));
    EXPECT_FALSE(TreatmentFactor(r.treatment, 40.1, true, 1));
  }
  EXPECT_EQ(TreatmentFactor(T::Carbonitriding, 20, false, 1), 1.80);
  EXPECT_FALSE(TreatmentFactor(T::Carbonitriding, 30, false, 1));
  EXPECT_FALSE(TreatmentFactor(T::Carbonitriding, 20, true, 1));
}

TEST(SurfaceFactorsTest, NoTreatmentIsOneAndByHandIsTheTypedValue) {
  EXPECT_EQ(TreatmentFactor(SurfaceTreatment::None, 300, true, 2.5), 1.0);
  EXPECT_EQ(TreatmentFactor(SurfaceTreatment::ByHand, 300, true, 2.5), 2.5);
}

}  // namespace
}  // namespace vrk1
