// The hardening an FE program is given: the program's stress-strain curve up to Rm in
// true values. The conversion is the one "Defining plasticity in Abaqus" (Getting Started
// with Abaqus) publishes for nominal test data: σt = σ (1 + ε), εln = ln(1 + ε),
// εp = εln − σt / E, the first row at εp = 0; valid up to necking, so up to Rm.
// Hand calculation of the points of the curve of the stress-strain diagram:
//   42CrMo4, group 3: Rm 1100, Re 900, E 210000, A 10 %: εe = 0.42857 %; the points
//   (0.42857 %, 900), (0.82857 %, 976), (1.62857 %, 1010), (6 %, 1090), (7.5 %, 1100) give
//   σt 903.857, 984.087, 1026.449, 1155.4, 1182.5 and εp 0, 0.0035654, 0.0112667,
//   0.0527670, 0.0666897.
//   EN AW-6060 T6, group 11: Rm 190, Re 150, E 69500, A 8 %: σt 150.324 … 201.4,
//   εp 0 … 0.0553711.
//   S235JR, group 1, A 26 % (yield plateau of 2.6 %): σt 235.263, 241.373, 359.394,
//   408.935, 430.2 and εp 0, 0.0256084, 0.1066047, 0.1430185, 0.1760976.
#include "exchange/plastic_curve.h"

#include <gtest/gtest.h>

#include <vector>

namespace vrk1 {
namespace {

struct CurveCase {
  const char* material;
  int64_t group;
  double rm, re, e, a;
  std::vector<PlasticPoint> expected;
};

TEST(PlasticCurveTest, TrueStressOverPlasticStrainUpToRmMatchesTheHandCalculation) {
  const CurveCase cases[] = {
      {"42CrMo4",
       3,
       1100,
       900,
       210000,
       10,
       {{903.8571, 0},
        {984.0869, 0.0035654},
        {1026.4486, 0.0112667},
        {1155.4, 0.0527670},
        {1182.5, 0.0666897}}},
      {"EN AW-6060 T6",
       11,
       190,
       150,
       69500,
       8,
       {{150.3237, 0},
        {166.0852, 0.0029543},
        {174.0224, 0.0091858},
        {197.0240, 0.0440487},
        {201.4, 0.0553711}}},
      {"S235JR",
       1,
       360,
       235,
       210000,
       26,
       {{235.2630, 0},
        {241.3730, 0.0256084},
        {359.3940, 0.1066047},
        {408.9350, 0.1430185},
        {430.2, 0.1760976}}},
  };
  for (const CurveCase& c : cases) {
    SCOPED_TRACE(c.material);
    const std::vector<PlasticPoint> curve = PlasticCurve(c.group, c.rm, c.re, c.e, c.a);
    ASSERT_EQ(curve.size(), c.expected.size());
    for (size_t i = 0; i < curve.size(); ++i) {
      EXPECT_NEAR(curve[i].trueStress, c.expected[i].trueStress, 1e-3) << i;
      EXPECT_NEAR(curve[i].plasticStrain, c.expected[i].plasticStrain, 1e-6) << i;
    }
    EXPECT_EQ(curve.front().plasticStrain, 0.0);  // *PLASTIC begins at the yield point
  }
}

TEST(PlasticCurveTest, MaterialsWithoutAPlasticPartGiveNone) {
  EXPECT_TRUE(PlasticCurve(9, 250, 250, 110000, 0.8).empty());  // grey iron: Re = Rm
  EXPECT_TRUE(PlasticCurve(3, 600, 400, 210000, 0).empty());    // no elongation stored
  EXPECT_TRUE(PlasticCurve(3, 600, 400, 0, 20).empty());        // no modulus
  EXPECT_TRUE(PlasticCurve(3, 600, 0, 210000, 20).empty());     // no yield strength
}

// A yield plateau shorter than its elastic strain would bend the curve back: an FE program
// refuses plastic strains that do not grow.
TEST(PlasticCurveTest, PlasticStrainsGrowFromPointToPoint) {
  for (const double a : {9.5, 12.0, 20.0, 40.0}) {
    const std::vector<PlasticPoint> curve = PlasticCurve(1, 1500, 1400, 70000, a);
    for (size_t i = 1; i < curve.size(); ++i) {
      EXPECT_GT(curve[i].plasticStrain, curve[i - 1].plasticStrain) << a << " " << i;
      EXPECT_GE(curve[i].trueStress, curve[i - 1].trueStress) << a << " " << i;
    }
  }
}

}  // namespace
}  // namespace vrk1
