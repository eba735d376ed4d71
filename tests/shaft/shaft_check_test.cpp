// The shaft check worked by hand from DIN 743-1 to -3 for a shoulder, a groove, a keyway
// (one and two keys), a press fit and notch factors typed in, in both overload cases:
// every factor of every kind of stress and the safeties. The hand calculation takes the
// standard's formulas step by step in double precision (values to 10 significant digits);
// the materials are DIN 743-3's 42CrMo4 (σB(dB) = 1100, σS(dB) = 900 N/mm² at dB = 16 mm)
// and C45 (700, 490), with σzdW = 0.4 σB, σbW = 0.5 σB, τtW = 0.3 σB at the 7.5 mm bar.
#include "shaft/shaft_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "diagrams/size_factors.h"
#include "shaft/notch_factors.h"
#include "util/code_pages.h"

namespace vrk1 {
namespace {

ShaftMaterial Din743Steel(const char* name, double rm, double re, double deff) {
  ShaftMaterial m;
  m.name = name;
  m.tensileStrength = rm;
  m.yieldStrength = re;
  m.fatigue = {0.4 * rm, 0.5 * rm, 0.3 * rm};
  m.fatigueBar = 7.5;
  m.k1Tensile = Din743K1(Din743Class::QuenchedTempered, true, deff);
  m.k1Yield = Din743K1(Din743Class::QuenchedTempered, false, deff);
  return m;
}

// The hand-worked values of one kind of stress; nullopt where the kind has none.
struct Expected {
  double mean, amplitude;
  std::optional<double> alpha, gradient, support, betaAtTest, k3AtTest, k3;
  double beta, k2, kF, k, wk, psi;
  std::optional<double> adk;
  double k2F, gammaF, fk;
};

struct Case {
  const char* name;
  ShaftInput input;
  ShaftMaterial material;
  double tensileStrength, yieldStrength, equivalentMean;
  std::optional<double> fatigueSafety;
  double yieldSafety;
  bool fulfilled;
  std::array<Expected, 3> loads;
};

void ExpectNear(std::optional<double> actual, std::optional<double> expected, const char* what) {
  ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
  if (expected) {
    EXPECT_NEAR(*actual, *expected, 1e-8 * std::max(1.0, std::fabs(*expected))) << what;
  }
}

ShaftInput Input(NotchKind notch, double d, std::array<MeanAmplitude, 3> loads) {
  ShaftInput in;
  in.notch = notch;
  in.d = d;
  in.loads = loads;
  return in;
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  {
    // Shoulder 50/60, r = 2, Rz 6.3, d_eff = D: rotating bending 1500 N·m, torque 2000 ±
    // 500 N·m. K1 = 1 − 0.26 lg(60/16) and 1 − 0.34 lg(60/16); σ_mv = sqrt(3)·τm.
    ShaftInput in = Input(NotchKind::Shoulder, 50, {{{0, 0}, {0, 1500}, {2000, 500}}});
    in.D = 60;
    in.r = 2;
    in.rz = 6.3;
    const ShaftMaterial m = Din743Steel("42CrMo4", 1100, 900, 60);
    const std::array<Expected, 3> loads = {{
        {0,
         0,
         2.319229069,
         1.288145517,
         1.051008431,
         {},
         {},
         {},
         2.206670280,
         1,
         0.8821480811,
         2.340266806,
         159.9521995,
         0.09344629346,
         146.7631712,
         1,
         1,
         724.3464321},
        {0,
         122.2309963,
         2.118120460,
         1.288145517,
         1.051008431,
         {},
         {},
         {},
         2.015322044,
         0.8733451583,
         0.8821480811,
         2.441185942,
         191.6746777,
         0.1140934666,
         175.5715034,
         1.2,
         1,
         869.2157185},
        {81.48733086,
         20.37183272,
         1.553317665,
         0.575,
         1.034079517,
         {},
         {},
         {},
         1.502125938,
         0.8733451583,
         0.9322351466,
         1.792658974,
         156.6098858,
         0.09131536269,
         149.1688406,
         1.2,
         1,
         501.8419291},
    }};
    cases.push_back({"shoulder, overload case 1", in, m, 935.8270574, 724.3464321, 141.1401972,
                     1.409526819, 4.049822423, true, loads});
    // The same section at constant ratio: bending reads along the ray (σ_mv/σ_a = 1.155),
    // torsion reaches the yield line first (τ_mv/τ_a = 4 > 3.116): τ_FK/(1 + 4).
    ShaftInput ratio = in;
    ratio.overload = OverloadCase::ConstantRatio;
    std::array<Expected, 3> ratioLoads = loads;
    ratioLoads[0].adk.reset();  // no tension amplitude
    ratioLoads[1].adk = 169.3622531;
    ratioLoads[2].adk = 100.3683858;
    cases.push_back({"shoulder, overload case 2", ratio, m, 935.8270574, 724.3464321, 141.1401972,
                     1.333846571, 4.049822423, true, ratioLoads});
  }
  {
    // Groove t = 2, r = 1 in d = 40 (root 36), Rz 3.2: axial force 60 ± 20 kN, rotating
    // bending 300 N·m. γF = 1.10 for β 2.77 and 2.48; S_D 1.17 < 1.2.
    ShaftInput in = Input(NotchKind::Groove, 40, {{{60, 20}, {0, 300}, {0, 0}}});
    in.t = 2;
    in.r = 1;
    in.rz = 3.2;
    const ShaftMaterial m = Din743Steel("C45", 700, 490, 40);
    cases.push_back({"groove",
                     in,
                     m,
                     627.5749184,
                     423.7031946,
                     58.94627522,
                     1.168504975,
                     3.499709410,
                     false,
                     {{
                         {58.94627522,
                          19.64875841,
                          3.265699919,
                          2.261203875,
                          1.178682123,
                          {},
                          {},
                          {},
                          2.770636675,
                          1,
                          0.9448074002,
                          2.829053449,
                          88.73284719,
                          0.07607300647,
                          84.24862682,
                          1,
                          1.1,
                          466.0735140},
                         {0,
                          65.49586135,
                          2.923700865,
                          2.261203875,
                          1.178682123,
                          {},
                          {},
                          {},
                          2.480482912,
                          0.8952766286,
                          0.9448074002,
                          2.829049708,
                          110.9162057,
                          0.09693492888,
                          105.2022527,
                          1.2,
                          1.1,
                          559.2882168},
                         {0,
                          0,
                          2.006274266,
                          1,
                          1.118825936,
                          {},
                          {},
                          {},
                          1.793196065,
                          0.8952766286,
                          0.9682642551,
                          2.035727859,
                          92.48410819,
                          0.07954488200,
                          89.77698523,
                          1.2,
                          1,
                          293.5501841},
                     }}});
  }
  {
    // Keyway in d = 45, Rz 6.3, overload case 2: rotating bending 400 N·m, torque 600 ±
    // 150 N·m. β(40 mm) = 3.0·(σB(d)/1000)^0.38, taken to 45 mm by K3.
    ShaftInput in = Input(NotchKind::Keyway, 45, {{{0, 0}, {0, 400}, {600, 150}}});
    in.rz = 6.3;
    in.overload = OverloadCase::ConstantRatio;
    const ShaftMaterial m = Din743Steel("C45", 700, 490, 45);
    const std::array<Expected, 3> loads = {{
        {0,
         0,
         {},
         {},
         {},
         2.499008128,
         0.9555465147,
         0.9524187129,
         2.507215025,
         1,
         0.9138056288,
         2.601539648,
         95.06142409,
         0.08327990761,
         {},
         1,
         1,
         415.1811843},
        {0,
         44.71184135,
         {},
         {},
         {},
         2.499008128,
         0.9555465147,
         0.9524187129,
         2.507215025,
         0.8803791991,
         0.9138056288,
         2.942205431,
         105.0683193,
         0.09286066997,
         93.75829810,
         1.2,
         1,
         498.2174212},
        {33.53388101,
         8.383470253,
         {},
         {},
         {},
         1.499444552,
         0.9803384726,
         0.9789550634,
         1.501563490,
         0.8803791991,
         0.9504382366,
         1.757733419,
         105.5220011,
         0.09329904961,
         57.52919245,
         1.2,
         1,
         287.6459622},
    }};
    cases.push_back({"keyway", in, m, 618.2651593, 415.1811843, 58.08238569, 2.005404374,
                     5.843075473, true, loads});
    // Two keys: both notch factors 1.15 times as much before K3.
    ShaftInput two = in;
    two.keys = 2;
    cases.push_back({"two keys",
                     two,
                     m,
                     618.2651593,
                     415.1811843,
                     58.08238569,
                     1.793089487,
                     5.843075473,
                     true,
                     {{
                         {0,
                          0,
                          {},
                          {},
                          {},
                          2.873859348,
                          0.9487630811,
                          0.9451579886,
                          2.884821037,
                          1,
                          0.9138056288,
                          2.979145660,
                          83.01241092,
                          0.07196456194,
                          {},
                          1,
                          1,
                          415.1811843},
                         {0,
                          44.71184135,
                          {},
                          {},
                          {},
                          2.873859348,
                          0.9487630811,
                          0.9451579886,
                          2.884821037,
                          0.8803791991,
                          0.9138056288,
                          3.371118350,
                          91.70030463,
                          0.08009949382,
                          83.05793582,
                          1.2,
                          1,
                          498.2174212},
                         {33.53388101,
                          8.383470253,
                          {},
                          {},
                          {},
                          1.724361235,
                          0.9735550390,
                          0.9716943391,
                          1.727663218,
                          0.8803791991,
                          0.9504382366,
                          2.014554262,
                          92.06977013,
                          0.08044818168,
                          57.52919245,
                          1.2,
                          1,
                          287.6459622},
                     }}});
  }
  {
    // Press fit on d = 80: rotating bending 3000 N·m, static torque 4000 N·m. The notch
    // factor holds the surface under the hub: K_F = 1 whatever Rz.
    ShaftInput in = Input(NotchKind::PressFit, 80, {{{0, 0}, {0, 3000}, {4000, 0}}});
    in.rz = 10;
    const ShaftMaterial m = Din743Steel("42CrMo4", 1100, 900, 80);
    cases.push_back({"press fit",
                     in,
                     m,
                     900.0945788,
                     686.1151787,
                     68.91611193,
                     2.310871724,
                     9.031054876,
                     true,
                     {{
                         {0,
                          0,
                          {},
                          {},
                          {},
                          2.580522600,
                          0.9539886165,
                          0.9349365797,
                          2.633108211,
                          1,
                          1,
                          2.633108211,
                          136.7349165,
                          0.08219938557,
                          131.0700545,
                          1,
                          1,
                          686.1151787},
                         {0,
                          59.68310366,
                          {},
                          {},
                          {},
                          2.580522600,
                          0.9539886165,
                          0.9349365797,
                          2.633108211,
                          0.8419669451,
                          1,
                          3.127329673,
                          143.9078500,
                          0.08688611608,
                          137.9199967,
                          1.2,
                          1,
                          823.3382144},
                         {39.78873577,
                          0,
                          {},
                          {},
                          {},
                          1.677339690,
                          0.9748969357,
                          0.9645024535,
                          1.695416448,
                          0.8419669451,
                          1,
                          2.013637778,
                          134.0997754,
                          0.08048774381,
                          130.8972698,
                          1.2,
                          1,
                          475.3545397},
                     }}});
  }
  {
    // Notch factors typed in (2.2 and 1.6) on d = 30, the nominal stresses entered,
    // induction hardened (K_V 1.5 for a notched 25–40 mm bar; a hard surface: K2F = γF = 1),
    // overload case 2.
    ShaftInput in = Input(NotchKind::ByHand, 30, {{{20, 0}, {0, 150}, {120, 40}}});
    in.stressesGiven = true;
    in.betaSigma = 2.2;
    in.betaTau = 1.6;
    in.rz = 4;
    in.treatment = SurfaceTreatment::InductionHardening;
    in.overload = OverloadCase::ConstantRatio;
    const ShaftMaterial m = Din743Steel("42CrMo4", 1100, 900, 30);
    cases.push_back({"notch factors by hand",
                     in,
                     m,
                     1021.921636,
                     816.4616107,
                     208.8061302,
                     1.422973884,
                     2.511298145,
                     true,
                     {{
                         {20,
                          0,
                          {},
                          {},
                          {},
                          {},
                          {},
                          {},
                          2.2,
                          1,
                          0.9061717971,
                          1.535695669,
                          266.1781645,
                          0.1497347072,
                          {},
                          1,
                          1,
                          816.4616107},
                         {0,
                          150,
                          {},
                          {},
                          {},
                          {},
                          {},
                          {},
                          2.2,
                          0.9074487147,
                          0.9061717971,
                          1.685281957,
                          303.1901076,
                          0.1741818036,
                          244.0224308,
                          1,
                          1,
                          816.4616107},
                         {120,
                          40,
                          {},
                          {},
                          {},
                          {},
                          {},
                          {},
                          1.6,
                          0.9074487147,
                          0.9460487833,
                          1.213475324,
                          252.6433665,
                          0.1410469963,
                          117.4392471,
                          1,
                          1,
                          471.3843307},
                     }}});
  }
  return cases;
}

TEST(ShaftCheckTest, EveryFactorOfTheHandWorkedCases) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const Checked<ShaftResult> checked = CheckShaft(c.input, c.material);
    ASSERT_TRUE(checked) << Cp850ToUtf8(checked.refusal);
    const ShaftResult& r = *checked.value;
    ExpectNear(r.tensileStrength, c.tensileStrength, "sigma B(d)");
    ExpectNear(r.yieldStrength, c.yieldStrength, "sigma S(d)");
    ExpectNear(r.equivalentMean, c.equivalentMean, "sigma mv");
    ExpectNear(r.equivalentShearMean, c.equivalentMean / std::sqrt(3.0), "tau mv");
    ExpectNear(r.fatigueSafety, c.fatigueSafety, "S_D");
    ExpectNear(r.yieldSafety, c.yieldSafety, "S_F");
    EXPECT_EQ(r.Fulfilled(), c.fulfilled);
    for (ShaftLoad load : kShaftLoads) {
      SCOPED_TRACE(LoadIndex(load));
      const LoadFactors& f = r.Of(load);
      const Expected& e = c.loads[LoadIndex(load)];
      ExpectNear(f.mean, e.mean, "mean");
      ExpectNear(f.amplitude, e.amplitude, "amplitude");
      ExpectNear(f.maximum, std::fabs(e.mean) + e.amplitude, "maximum");
      ExpectNear(f.alpha, e.alpha, "alpha");
      ExpectNear(f.gradient, e.gradient, "G'");
      ExpectNear(f.support, e.support, "n");
      ExpectNear(f.betaAtTest, e.betaAtTest, "beta(dBK)");
      ExpectNear(f.k3AtTest, e.k3AtTest, "K3(dBK)");
      ExpectNear(f.k3, e.k3, "K3(d)");
      ExpectNear(f.beta, e.beta, "beta");
      ExpectNear(f.k2, e.k2, "K2");
      ExpectNear(f.kF, e.kF, "K_F");
      ExpectNear(f.k, e.k, "K");
      ExpectNear(f.wk, e.wk, "WK");
      ExpectNear(f.psi, e.psi, "psi");
      ExpectNear(f.adk, e.adk, "ADK");
      ExpectNear(f.k2F, e.k2F, "K2F");
      ExpectNear(f.gammaF, e.gammaF, "gamma F");
      ExpectNear(f.fk, e.fk, "FK");
    }
  }
}

// DIN 743-2 takes the yield strength at the part's size, σS(d) = K1(d_eff)·σS(d_B), in
// the support number; textbooks of the older method take the tabulated Rp0,2, σS(d_B),
// which gives the smaller n and the larger β. The program follows the standard's text.
TEST(ShaftCheckTest, SupportNumberTakesTheYieldStrengthAtTheSize) {
  ShaftInput in = Input(NotchKind::Shoulder, 50, {{{0, 0}, {0, 1500}, {0, 0}}});
  in.D = 60;
  in.r = 2;
  const ShaftMaterial m = Din743Steel("42CrMo4", 1100, 900, 60);
  const auto checked = CheckShaft(in, m);
  ASSERT_TRUE(checked);
  const LoadFactors& b = checked.value->Of(ShaftLoad::Bending);
  EXPECT_NEAR(*b.support, 1.051008431, 1e-9);  // σS(d) = 0.8048 · 900 = 724.3
  EXPECT_NEAR(*b.support, SupportNumber(*b.gradient, 0.80482937 * 900), 1e-8);
  EXPECT_GT(*b.support, SupportNumber(*b.gradient, 900));  // σS(d_B) would give less
}

// A course exam's keyway as publicly reproduced with its results (github.com/hanslhansl/din743,
// tests/test_1.py, "MEL1 2024W #2"): C50 (σB(dB) 750, σS(dB) 520 N/mm²), one key in d = 60,
// d_eff = 80, rotating bending 1402.294 N·m, static torque 1336.902 N·m, Rz 25 µm, overload
// case 2; printed S_D = 1.472. That result takes K_F = 1 at the keyway, the surface counted
// in the measured β as for the press fit; the program takes K_F of the shaft's Rz, which
// gives the lower S_D 1.395. Both readings are checked: the source's with a polished surface.
TEST(ShaftCheckTest, KeywayOfAPublishedExamAndTheRoughnessReadingItDiffersIn) {
  ShaftInput in = Input(NotchKind::Keyway, 60, {{{0, 0}, {0, 1402.294}, {1336.902, 0}}});
  in.deff = 80;
  in.overload = OverloadCase::ConstantRatio;
  const ShaftMaterial m = Din743Steel("C50", 750, 520, 80);
  in.rz = 1;  // K_F = 1: the source's reading
  const auto source = CheckShaft(in, m);
  ASSERT_TRUE(source);
  EXPECT_NEAR(*source.value->Of(ShaftLoad::Bending).betaAtTest, 2.492, 5e-4);
  EXPECT_NEAR(source.value->Of(ShaftLoad::Bending).beta, 2.520, 5e-4);
  EXPECT_NEAR(*source.value->fatigueSafety, 1.472, 5e-4);
  in.rz = 25;  // the program's reading
  const auto program = CheckShaft(in, m);
  ASSERT_TRUE(program);
  EXPECT_NEAR(program.value->Of(ShaftLoad::Bending).kF, 0.8502, 5e-5);
  EXPECT_NEAR(*program.value->fatigueSafety, 1.3946, 5e-5);
  EXPECT_LT(*program.value->fatigueSafety, *source.value->fatigueSafety);
}

// The same source's shoulder ("MEL1 2024W #1"): 50CrMo4 (1100, 900 N/mm² at dB 16), d = 84,
// D = 100, r = 4, d_eff = 100, Rz 10 µm, overload case 1, axial force 443.3415553 kN,
// bending 23275.43165 ± 2909.428956 N·m, torque 13965.25899 N·m; printed S_D = 2.373 and
// S_F = 1.464. S_D agrees. The printed S_F raises the yield strength of the shoulder by
// γF = 1.10 in tension and bending (from α 2.19 and 2.00); the program raises it only at a
// circumferential groove and gives the lower S_F 1.348.
TEST(ShaftCheckTest, ShoulderOfAPublishedExamAndTheYieldRaiseItDiffersIn) {
  ShaftInput in = Input(NotchKind::Shoulder, 84,
                        {{{443.3415553, 0}, {23275.43165, 2909.428956}, {13965.25899, 0}}});
  in.D = 100;
  in.r = 4;
  in.rz = 10;
  const ShaftMaterial m = Din743Steel("50CrMo4", 1100, 900, 100);
  const auto checked = CheckShaft(in, m);
  ASSERT_TRUE(checked);
  const ShaftResult& r = *checked.value;
  EXPECT_NEAR(*r.fatigueSafety, 2.373, 5e-4);
  EXPECT_NEAR(r.yieldSafety, 1.3484, 5e-5);
  const LoadFactors& t = r.Of(ShaftLoad::Tension);
  const LoadFactors& b = r.Of(ShaftLoad::Bending);
  const LoadFactors& s = r.Of(ShaftLoad::Torsion);
  EXPECT_DOUBLE_EQ(b.gammaF, 1);
  const double raise = 1.10;  // the source's γF
  const double normal = t.maximum / (raise * t.fk) + b.maximum / (raise * b.fk);
  const double shear = s.maximum / s.fk;
  EXPECT_NEAR(1 / std::sqrt(normal * normal + shear * shear), 1.464, 5e-4);
}

// The two overload cases read the same limit line: at zero mean stress both give σ_WK.
TEST(ShaftCheckTest, OverloadCasesAgreeWithoutMeanStress) {
  ShaftInput in = Input(NotchKind::None, 20, {{{0, 0}, {0, 100}, {0, 0}}});
  in.stressesGiven = true;
  const ShaftMaterial m = Din743Steel("C45", 700, 490, 20);
  const auto constantMean = CheckShaft(in, m);
  in.overload = OverloadCase::ConstantRatio;
  const auto constantRatio = CheckShaft(in, m);
  ASSERT_TRUE(constantMean && constantRatio);
  const LoadFactors& bending = constantMean.value->Of(ShaftLoad::Bending);
  EXPECT_DOUBLE_EQ(*bending.adk, bending.wk);
  EXPECT_DOUBLE_EQ(*constantRatio.value->Of(ShaftLoad::Bending).adk, bending.wk);
  EXPECT_NEAR(*constantMean.value->fatigueSafety, bending.wk / 100, 1e-12);
}

// Overload case 1 past the corner: σ_ADK = σ_FK − σ_mv, and 0 once the mean stress passes
// the yield strength, which gives no safety at all.
TEST(ShaftCheckTest, ConstantMeanStressBeyondTheCornerFollowsTheYieldLine) {
  ShaftInput in = Input(NotchKind::None, 20, {{{0, 0}, {0, 0}, {0, 0}}});
  in.stressesGiven = true;
  const ShaftMaterial m = Din743Steel("C45", 700, 490, 20);
  in.loads[LoadIndex(ShaftLoad::Tension)] = {400, 20};
  const auto beyond = CheckShaft(in, m);
  ASSERT_TRUE(beyond);
  const LoadFactors& f = beyond.value->Of(ShaftLoad::Tension);
  ASSERT_GT(400, (f.fk - f.wk) / (1 - f.psi));
  EXPECT_DOUBLE_EQ(*f.adk, f.fk - 400);
  in.loads[LoadIndex(ShaftLoad::Tension)] = {2000, 20};
  const auto broken = CheckShaft(in, m);
  ASSERT_TRUE(broken);
  EXPECT_DOUBLE_EQ(*broken.value->Of(ShaftLoad::Tension).adk, 0);
  EXPECT_EQ(broken.value->fatigueSafety, 0);
  EXPECT_FALSE(broken.value->Fulfilled());
}

// Static loads need no fatigue check: S_D has no value and S_F alone decides.
TEST(ShaftCheckTest, WithoutAmplitudeOnlyTheYieldSafetyDecides) {
  ShaftInput in = Input(NotchKind::None, 30, {{{0, 0}, {500, 0}, {800, 0}}});
  const ShaftMaterial m = Din743Steel("C45", 700, 490, 30);
  const auto checked = CheckShaft(in, m);
  ASSERT_TRUE(checked);
  EXPECT_FALSE(checked.value->fatigueSafety);
  EXPECT_TRUE(checked.value->FatigueFulfilled());
  EXPECT_EQ(checked.value->Fulfilled(), checked.value->YieldFulfilled());
}

// The test bar the fatigue values hold for: the catalogue's 10 mm bar holds its support
// already, so K2 is taken relative to it (never above 1), not from 7.5 mm.
TEST(ShaftCheckTest, GeometricFactorIsRelativeToTheFatigueValuesBar) {
  ShaftInput in = Input(NotchKind::None, 50, {{{0, 0}, {0, 100}, {0, 50}}});
  ShaftMaterial m = Din743Steel("C45", 700, 490, 50);
  m.fatigueBar = 10;
  const auto at50 = CheckShaft(in, m);
  ASSERT_TRUE(at50);
  EXPECT_NEAR(at50.value->Of(ShaftLoad::Bending).k2, 0.8733451583 / 0.9807938730, 1e-9);
  EXPECT_DOUBLE_EQ(at50.value->Of(ShaftLoad::Tension).k2, 1);
  in.d = 8;
  const auto at8 = CheckShaft(in, m);
  ASSERT_TRUE(at8);
  EXPECT_DOUBLE_EQ(at8.value->Of(ShaftLoad::Torsion).k2, 1);  // no raise below the bar
}

TEST(ShaftCheckTest, AMissingFatigueStrengthOfALoadedKindIsRefused) {
  ShaftInput in = Input(NotchKind::None, 30, {{{0, 0}, {0, 100}, {300, 50}}});
  ShaftMaterial m = Din743Steel("Probe", 700, 490, 30);
  m.fatigue[LoadIndex(ShaftLoad::Torsion)] = 0;
  const auto refused = CheckShaft(in, m);
  EXPECT_FALSE(refused);
  EXPECT_EQ(Cp850ToUtf8(refused.refusal), "tau W fehlt für Probe (Lastfall Torsion)");
  // Torsion without amplitude needs no fatigue strength of its own.
  in.loads[LoadIndex(ShaftLoad::Torsion)].amplitude = 0;
  const auto checked = CheckShaft(in, m);
  ASSERT_TRUE(checked);
  EXPECT_FALSE(checked.value->Of(ShaftLoad::Torsion).adk);
}

TEST(ShaftCheckTest, ATreatmentTheTableHasNoValueForIsRefused) {
  ShaftInput in = Input(NotchKind::None, 60, {{{0, 0}, {0, 100}, {0, 0}}});
  in.treatment = SurfaceTreatment::Nitriding;
  const auto refused = CheckShaft(in, Din743Steel("C45", 700, 490, 60));
  EXPECT_FALSE(refused);
  EXPECT_NE(Cp850ToUtf8(refused.refusal).find("K_V: DIN 743-2 nennt für Nitrieren bei d = 60 mm"),
            std::string::npos)
      << Cp850ToUtf8(refused.refusal);
  in.treatment = SurfaceTreatment::ByHand;
  in.kvByHand = 1.1;
  EXPECT_TRUE(CheckShaft(in, Din743Steel("C45", 700, 490, 60)));
}

// The nominal stresses of forces and moments: σzd = 4F/(πd²), σb = 32M/(πd³),
// τt = 16T/(πd³), at the groove's root.
TEST(ShaftCheckTest, NominalStressesOfForcesAndMoments) {
  ShaftInput in = Input(NotchKind::Groove, 40, {{{60, 20}, {-50, 300}, {100, 10}}});
  in.t = 2;
  const auto s = NominalStresses(in);
  const double pi = std::acos(-1.0);
  EXPECT_NEAR(s[0].mean, 60000 / (pi * 36 * 36 / 4), 1e-9);
  EXPECT_NEAR(s[0].amplitude, 20000 / (pi * 36 * 36 / 4), 1e-9);
  EXPECT_NEAR(s[1].mean, -50000 / (pi * 36 * 36 * 36 / 32), 1e-9);
  EXPECT_NEAR(s[1].amplitude, 300000 / (pi * 36 * 36 * 36 / 32), 1e-9);
  EXPECT_NEAR(s[2].mean, 100000 / (pi * 36 * 36 * 36 / 16), 1e-9);
  in.stressesGiven = true;
  EXPECT_EQ(NominalStresses(in)[1].amplitude, 300);
}

}  // namespace
}  // namespace vrk1
