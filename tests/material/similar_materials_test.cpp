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

  std::vector<std::string> Found(const SimilarSearch& search) {
    std::vector<std::string> idents;
    const Result<std::vector<SimilarMaterial>> found =
        FindSimilarMaterials(db_, reference_, search);
    EXPECT_TRUE(found);
    for (const SimilarMaterial& m : *found) {
      idents.push_back(m.identCode);
    }
    return idents;
  }

  CurrentMaterial reference_;
};

// Worked by hand against REF (group 3: Rm 600, Re 400, A5 20, E 210000, rho 7.85). Each
// difference is taken over the mean of both values; the distance is sqrt(Σ w·Δ² / Σ w)
// with weights 1, 1, 0.5, 1, 0.5:
//   C3  Rm, Re equal; A5, E, rho missing, not compared          0
//   C1  Rm +20/610, Re +10/405, A5 −1/19.5                       2.738
//   C4  Rm +60/630, Re +40/420, A5 +2/21, E +10000/215000        7.880
// Left out: C2 (group 1), C5 (Rm +64/632 = 10.1 %), C6 (E −59 %: Ti6Al4V's 114 GPa against a
// steel's 210), C7 (group 11, E −100 %), C8 (Rm +40 %), REF itself.
TEST_F(SimilarMaterialsTest, OwnGroupOrderedByTheWeightedDistanceOfIndependentValues) {
  const auto found = *FindSimilarMaterials(db_, reference_, SimilarSearch{});
  ASSERT_EQ(found.size(), 3u);
  const char* order[] = {"C3", "C1", "C4"};
  const double distances[] = {0, 2.7384153250917223, 7.880207562623003};
  for (size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].identCode, order[i]) << i;
    EXPECT_NEAR(found[i].distance, distances[i], 1e-9) << order[i];
  }
  const SimilarMaterial& c1 = found[1];
  EXPECT_NEAR(*c1.differencePct[kSimilarRm], 2000.0 / 610, 1e-9);
  EXPECT_NEAR(*c1.differencePct[kSimilarRe], 1000.0 / 405, 1e-9);
  EXPECT_NEAR(*c1.differencePct[kSimilarA5], -100 / 19.5, 1e-9);
  EXPECT_NEAR(*c1.differencePct[kSimilarE], 0, 1e-12);
  EXPECT_FALSE(found[0].differencePct[kSimilarE].has_value());
}

TEST_F(SimilarMaterialsTest, ToleranceGroupsAndAtLeastAsStrongDecide) {
  const struct {
    SimilarSearch search;
    std::vector<std::string> found;
  } cases[] = {
      {{3, false, false}, {"C3"}},
      {{15, false, false}, {"C3", "C1", "C5", "C4"}},
      // C2 (Rm −30/585, distance 2.564) is another group's; C7's modulus keeps it out.
      {{10, true, false}, {"C3", "C2", "C1", "C4"}},
      // Any amount stronger and tougher, E and rho within 10 %: C1's A5 19 is less than 20.
      {{10, false, true}, {"C3", "C5", "C4", "C8"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Found(c.search), c.found)
        << c.search.tolerancePct << " " << c.search.allGroups << " " << c.search.atLeastAsStrong;
  }
}

TEST(CompareSimilarTest, MissingValuesAreNotComparedButOneMustBe) {
  const SimilarValues reference = {600, 400, 0, 210000, 0};
  const auto partly = CompareSimilar(reference, {612, 0, 25, 210000, 7.8}, {});
  ASSERT_TRUE(partly);
  EXPECT_NEAR(partly->distance, std::sqrt(std::pow(1200.0 / 606, 2) / 2), 1e-12);
  EXPECT_FALSE(partly->differencePct[kSimilarRe]);
  EXPECT_FALSE(CompareSimilar(reference, {0, 0, 20, 0, 7.85}, {}));
}

// Matching is symmetric: A finds B exactly when B finds A, at the same distance. Low
// elongations are compared in points of 10 %: 0.5 against 0.6 is 1 %, not 20 %.
TEST(CompareSimilarTest, SymmetricAndLowElongationsOnAnAbsoluteScale) {
  const SimilarValues pairs[][2] = {
      {{895, 828, 10, 114000, 4.43}, {950, 750, 14, 210000, 7.85}},  // Ti6Al4V, 37Cr4
      {{600, 400, 20, 210000, 7.85}, {660, 440, 22, 220000, 7.85}},
      {{600, 400, 20, 210000, 7.85}, {664, 400, 20, 210000, 7.85}},
      {{150, 150, 0.5, 110000, 7.2}, {155, 155, 0.6, 110000, 7.2}},
  };
  for (const auto& pair : pairs) {
    const auto there = CompareSimilar(pair[0], pair[1], {});
    const auto back = CompareSimilar(pair[1], pair[0], {});
    ASSERT_EQ(there.has_value(), back.has_value()) << pair[0][0];
    if (there) {
      EXPECT_NEAR(there->distance, back->distance, 1e-12);
    }
  }
  EXPECT_FALSE(CompareSimilar(pairs[0][0], pairs[0][1], {}));
  const auto brittle = CompareSimilar(pairs[3][0], pairs[3][1], {});
  ASSERT_TRUE(brittle);
  EXPECT_NEAR(*brittle->differencePct[kSimilarA5], 1, 1e-12);
  EXPECT_NEAR(SimilarDifference(kSimilarA5, 20, 22), 200.0 / 21, 1e-12);
}

}  // namespace
}  // namespace vrk1::testing
