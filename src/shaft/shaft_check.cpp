#include "shaft/shaft_check.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "diagrams/size_factors.h"
#include "material/current_material.h"
#include "material/load_cases.h"
#include "shaft/notch_factors.h"
#include "shaft/surface_factors.h"
#include "util/code_pages.h"

namespace vrk1 {
namespace {

constexpr double kPi = std::numbers::pi;
const double kSqrt3 = std::sqrt(3.0);

// The names of the test bar's fatigue strengths, as the material data sheet prints them.
constexpr std::array<const char*, 3> kFatigueNames = {"Sigma W", "Sig.bW", "tau W"};

// β, with the factors it came from, for the kind of stress at the section.
void NotchFactor(const ShaftInput& in, ShaftLoad load, const ShaftResult& result, LoadFactors& f) {
  const double d = result.nominalDiameter;
  const bool torsion = load == ShaftLoad::Torsion;
  switch (in.notch) {
    case NotchKind::None:
      f.beta = 1;
      return;
    case NotchKind::Shoulder:
    case NotchKind::Groove: {
      const NotchGeometry notch = in.notch == NotchKind::Shoulder
                                      ? NotchGeometry{NotchKind::Shoulder, in.d, in.D, in.r}
                                      : NotchGeometry{NotchKind::Groove, d, in.d, in.r};
      f.alpha = FormFactor(notch, load);
      f.gradient = StressGradient(notch, load);
      f.support = SupportNumber(*f.gradient, result.yieldStrength);
      // A notch never makes the part stronger than the smooth bar.
      f.beta = std::max(1.0, *f.alpha / *f.support);
      return;
    }
    case NotchKind::Keyway:
    case NotchKind::PressFit: {
      const double atTest = in.notch == NotchKind::Keyway
                                ? KeywayNotchFactor(load, result.tensileStrength, in.keys)
                                : PressFitNotchFactor(load, result.tensileStrength);
      f.betaAtTest = atTest;
      f.k3AtTest = K3(kNotchTestDiameter, atTest);
      f.k3 = K3(d, atTest);
      f.beta = NotchFactorAtDiameter(atTest, d);
      return;
    }
    case NotchKind::RetainingRing:
    case NotchKind::CrossBore:
    case NotchKind::ByHand:
      f.beta = torsion ? in.betaTau : in.betaSigma;
      return;
  }
}

// σ_ADK for the overload case. Overload case 1 reads the limit line at the mean stress:
// σ_WK − ψ·σ_mv up to the yield line σ_FK − σ_mv; case 2 along the ray σ_mv/σ_a:
// σ_WK/(1 + ψ·σ_mv/σ_a) up to σ_FK/(1 + σ_mv/σ_a). The standard switches between the two
// branches where they meet; the smaller of the two is the same branch.
std::optional<double> AmplitudeStrength(OverloadCase overload, const LoadFactors& f, double mv) {
  if (overload == OverloadCase::ConstantMean) {
    return std::max(0.0, std::min(f.wk - f.psi * mv, f.fk - mv));
  }
  if (f.amplitude == 0) return std::nullopt;
  const double ratio = mv / f.amplitude;
  return std::min(f.wk / (1 + f.psi * ratio), f.fk / (1 + ratio));
}

std::string MissingTreatmentFactor(const ShaftInput& in, double d) {
  return Oem("K_V: DIN 743-2 nennt für ") + Oem(SurfaceTreatmentName(in.treatment)) +
         " bei d = " + MillimetresText(d) +
         Oem(" mm keinen Wert (8 ... 40 mm; Karbonitrieren nur ungekerbt bis 25 mm); bitte "
             "\"K_V von Hand\" wählen");
}

}  // namespace

std::array<MeanAmplitude, 3> NominalStresses(const ShaftInput& in) {
  if (in.stressesGiven) return in.loads;
  const double d = in.NominalDiameter();
  // Forces in kN and moments in N·m, to N and N·mm.
  const double area = kPi * d * d / 4, bending = kPi * d * d * d / 32, polar = 2 * bending;
  const double divisors[3] = {area, bending, polar};
  std::array<MeanAmplitude, 3> stresses{};
  for (size_t i = 0; i < stresses.size(); ++i) {
    stresses[i].mean = in.loads[i].mean * 1000 / divisors[i];
    stresses[i].amplitude = in.loads[i].amplitude * 1000 / divisors[i];
  }
  return stresses;
}

Checked<ShaftResult> CheckShaft(const ShaftInput& in, const ShaftMaterial& m) {
  if (!(m.tensileStrength > 0) || !(m.yieldStrength > 0)) {
    return {std::nullopt, Oem("Rm und Re des Werkstoffs werden gebraucht: ") + m.name};
  }
  ShaftResult result;
  result.nominalDiameter = in.NominalDiameter();
  result.effectiveDiameter = in.EffectiveDiameter();
  result.tensileStrength = m.k1Tensile * m.tensileStrength;
  result.yieldStrength = m.k1Yield * m.yieldStrength;
  result.requiredSafety = in.requiredSafety;
  result.hardSurface = HardSurfaceLayer(in.treatment);
  const double d = result.nominalDiameter;
  const auto kV = TreatmentFactor(in.treatment, d, in.notch != NotchKind::None, in.kvByHand);
  if (!kV) return {std::nullopt, MissingTreatmentFactor(in, d)};
  result.kV = *kV;

  const std::array<MeanAmplitude, 3> stresses = NominalStresses(in);
  for (ShaftLoad load : kShaftLoads) {
    const size_t i = LoadIndex(load);
    const bool torsion = load == ShaftLoad::Torsion;
    LoadFactors& f = result.loads[i];
    f.mean = stresses[i].mean;
    f.amplitude = stresses[i].amplitude;
    f.maximum = std::fabs(f.mean) + f.amplitude;
    NotchFactor(in, load, result, f);
    if (load != ShaftLoad::Tension) {
      f.k2 = std::min(1.0, Din743K2(d) / Din743K2(m.fatigueBar));
    }
    // The press fit's notch factor was measured under the hub: its surface is in it.
    f.kF =
        in.notch == NotchKind::PressFit ? 1 : RoughnessFactor(load, in.rz, result.tensileStrength);
    f.k = (f.beta / f.k2 + 1 / f.kF - 1) / result.kV;
    f.hasFatigueValue = m.fatigue[i] > 0;
    if (!f.hasFatigueValue && f.amplitude > 0) {
      return {std::nullopt, Oem(kFatigueNames[i]) + Oem(" fehlt für ") + m.name +
                                Oem(" (Lastfall ") + Oem(kLoadCaseNames[i]) + ")"};
    }
    f.fatigueStrength = m.k1Tensile * m.fatigue[i];
    f.wk = f.fatigueStrength / f.k;
    f.psi = f.wk / (2 * result.tensileStrength - f.wk);
    f.k2F = StaticSupportFactor(load, result.hardSurface);
    // The multiaxial stress that raises the yield strength is the circumferential groove's.
    const bool raised = in.notch == NotchKind::Groove && !torsion && !result.hardSurface;
    f.gammaF = raised ? YieldRaise(f.beta) : 1;
    f.fk = result.yieldStrength * f.k2F * f.gammaF / (torsion ? kSqrt3 : 1);
  }

  const LoadFactors& tension = result.Of(ShaftLoad::Tension);
  const LoadFactors& bending = result.Of(ShaftLoad::Bending);
  const LoadFactors& torsion = result.Of(ShaftLoad::Torsion);
  const double normalMean = tension.mean + bending.mean;
  result.equivalentMean = std::sqrt(normalMean * normalMean + 3 * torsion.mean * torsion.mean);
  result.equivalentShearMean = result.equivalentMean / kSqrt3;

  double normal = 0, shear = 0;
  bool fatigueLoad = false, broken = false;
  for (ShaftLoad load : kShaftLoads) {
    LoadFactors& f = result.loads[LoadIndex(load)];
    const bool isTorsion = load == ShaftLoad::Torsion;
    if (!f.hasFatigueValue) continue;
    const double mv = isTorsion ? result.equivalentShearMean : result.equivalentMean;
    f.adk = AmplitudeStrength(in.overload, f, mv);
    if (f.amplitude == 0) continue;
    fatigueLoad = true;
    if (!(*f.adk > 0)) {
      broken = true;
      continue;
    }
    (isTorsion ? shear : normal) += f.amplitude / *f.adk;
  }
  if (fatigueLoad) {
    result.fatigueSafety = broken ? 0 : 1 / std::sqrt(normal * normal + shear * shear);
  }
  const double normalYield = tension.maximum / tension.fk + bending.maximum / bending.fk;
  const double shearYield = torsion.maximum / torsion.fk;
  result.yieldSafety = 1 / std::sqrt(normalYield * normalYield + shearYield * shearYield);
  return {result, ""};
}

const char* VerdictText(bool fulfilled) {
  return fulfilled ? "erfüllt" : "nicht erfüllt";
}

}  // namespace vrk1
