#include "material/similar_materials.h"

#include <gtest/gtest.h>

#include <cmath>

#include "material/catalogue_fixture.h"

namespace vrk1::testing {
namespace {

class SimilarMaterialsTest : public CatalogueTest {
 protected:
  SimilarMaterialsTest() : CatalogueTest(MakeSimilarityCatalogue) {
    EXPECT_TRUE(db_.SelectMaterial("REF", reference_));
  }

  std::vector<std::string> Found(double tolerance) {
    std::vector<std::string> idents;
    const Result<std::vector<SimilarMaterial>> found =
        FindSimilarMaterials(db_, reference_, tolerance);
    EXPECT_TRUE(found);
    for (const SimilarMaterial& m : *found) {
      idents.push_back(m.identCode);
    }
    return idents;
  }

  CurrentMaterial reference_;
};

// Worked by hand against REF (Rm 600, Re 400, A5 20, σbW 300), distance
// sqrt(Σ w·Δ² / Σ w) with weights 1, 1, 0.5, 1:
//   C3  Rm 0, Re 0; A5 and σbW missing, not compared        0
//   C2  Rm −5 %, the others equal                           sqrt(25 / 3.5)      = 2.673
//   C1  Rm +3.33, Re +2.5, A5 −5, σbW +3.33 %               sqrt(40.97 / 3.5)   = 3.421
//   C7  every value 5 % off, another group                  5
//   C4  every value +10 %, on the bound                     10
// Left out: C5 (Rm +10.2 %), C6 (σbW +13.3 %, known only from the fatigue table), REF.
TEST_F(SimilarMaterialsTest, OrderedByTheWeightedDistanceWithDifferencesInPercent) {
  const auto found = *FindSimilarMaterials(db_, reference_, 10);
  ASSERT_EQ(found.size(), 5u);
  const char* order[] = {"C3", "C2", "C1", "C7", "C4"};
  const double distances[] = {0, 2.6726124191242437, 3.4214542531428367, 5, 10};
  for (size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].identCode, order[i]) << i;
    EXPECT_NEAR(found[i].distance, distances[i], 1e-9) << order[i];
  }
  const SimilarMaterial& c1 = found[2];
  EXPECT_NEAR(*c1.differencePct[kSimilarRm], 100.0 / 30, 1e-9);
  EXPECT_NEAR(*c1.differencePct[kSimilarRe], 2.5, 1e-9);
  EXPECT_NEAR(*c1.differencePct[kSimilarA5], -5, 1e-9);
  EXPECT_NEAR(*c1.differencePct[kSimilarSigmaBW], 100.0 / 30, 1e-9);
  const SimilarMaterial& c3 = found[0];
  EXPECT_FALSE(c3.differencePct[kSimilarA5].has_value());
  EXPECT_FALSE(c3.differencePct[kSimilarSigmaBW].has_value());
  EXPECT_EQ(found[3].groupNo, 11);
}

TEST_F(SimilarMaterialsTest, TheToleranceDecides) {
  EXPECT_EQ(Found(3), (std::vector<std::string>{"C3"}));
  EXPECT_EQ(Found(5), (std::vector<std::string>{"C3", "C2", "C1", "C7"}));
  EXPECT_EQ(Found(15), (std::vector<std::string>{"C3", "C2", "C1", "C7", "C5", "C6", "C4"}));
}

TEST(CompareSimilarTest, MissingValuesAreNotComparedButOneMustBe) {
  const SimilarValues reference = {600, 400, 0, 300};
  const auto partly = CompareSimilar(reference, {612, 0, 25, 0}, 10);
  ASSERT_TRUE(partly);
  EXPECT_NEAR(partly->distance, 2, 1e-12);
  EXPECT_FALSE(partly->differencePct[kSimilarRe]);
  EXPECT_FALSE(CompareSimilar(reference, {0, 0, 20, 0}, 10));
  EXPECT_FALSE(CompareSimilar(reference, {600, 400, 0, 331}, 10));
}

}  // namespace
}  // namespace vrk1::testing
