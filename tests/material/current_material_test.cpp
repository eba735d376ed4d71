#include "material/current_material.h"

#include <gtest/gtest.h>

#include "util/remarks_list.h"

namespace vrk1 {
namespace {

TEST(CurrentMaterialTest, StartsEmptyWithDefaultThickness) {
  const CurrentMaterial m;
  EXPECT_EQ(m.base.identCode, "");
  EXPECT_EQ(m.baseRecNo, 0);
  EXPECT_FALSE(m.hasFatigue || m.hasChem || m.hasComp || m.materialInvalid);
  EXPECT_EQ(m.thickness, 10);
}

// G = E / (2 (1 + µ)) holds for isotropic materials only: a carbon laminate of E 135000
// and µ 0.3 would read 51900, where its makers give about 5000 in-plane.
TEST(CurrentMaterialTest, DeriveComputesShearModulusOnlyForIsotropicMaterialsWithEAndMu) {
  struct Case {
    int64_t group;
    int64_t e;
    double mue;
    double g;
  } cases[] = {
      {3, 210000, 0.3, 210000 / 2.6}, {3, 0, 0.3, 0},      {3, 210000, 0, 0}, {3, -5, 0.3, 0},
      {30, 3000, 0.4, 3000 / 2.8},    {31, 135000, 0.3, 0}};
  for (const Case& c : cases) {
    CurrentMaterial m;
    RemarksList remarks;
    m.group.groupNo = c.group;
    m.base.e = c.e;
    m.base.mue = c.mue;
    DeriveMaterialValues(m, remarks);
    EXPECT_DOUBLE_EQ(m.shearModulus, c.g) << c.e << " " << c.mue;
  }
}

TEST(CurrentMaterialTest, ThicknessIsKeptOnlyForGroupsOneToTwentySeven) {
  struct Case {
    int64_t group;
    double entered;
    double kept;
  } cases[] = {{1, 25, 25}, {27, 0.5, 0.5}, {28, 25, 10}, {0, 25, 10}, {5, 0, 10}};
  for (const Case& c : cases) {
    CurrentMaterial m;
    RemarksList remarks;
    m.group.groupNo = c.group;
    m.thickness = c.entered;
    DeriveMaterialValues(m, remarks);
    EXPECT_EQ(m.thickness, c.kept) << "group " << c.group;
  }
}

TEST(CurrentMaterialTest, DeriveClearsRemarksAndInvalidMark) {
  CurrentMaterial m;
  RemarksList remarks;
  remarks.Add("Re = 0 !");
  m.materialInvalid = true;
  DeriveMaterialValues(m, remarks);
  EXPECT_EQ(remarks.Count(), 0);
  EXPECT_FALSE(m.materialInvalid);
}

}  // namespace
}  // namespace vrk1
