#include "diagrams/size_factors.h"

#include <algorithm>
#include <cmath>

#include "diagrams/fatigue_model.h"
#include "material/current_material.h"
#include "util/code_pages.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

// The catalogue's group numbers of the steels DIN 743-2 covers.
constexpr int64_t kGroupStructural = 1;
constexpr int64_t kGroupCaseHardening = 2;
constexpr int64_t kGroupQuenchedTempered = 3;
constexpr int64_t kGroupNitriding = 4;

// One curve of K1: 1 up to the reference diameter dB, 1 − slope · lg(d/dB) up to the
// last diameter, the floor (the curve's value there, rounded as the standard gives it)
// beyond. The standard ends at 500 mm; thicker parts keep the floor.
struct K1Curve {
  double referenceDiameter;  // mm
  double slope;
  double lastDiameter;  // mm
  double floor;
};
constexpr K1Curve kStructuralTensile{100, 0.23, 300, 0.89};
constexpr K1Curve kStructuralYield{32, 0.26, 300, 0.75};
constexpr K1Curve kQuenchedTemperedYield{16, 0.34, 300, 0.57};
constexpr K1Curve kCrNiMoAndTemperedTensile{16, 0.26, 300, 0.67};
constexpr K1Curve kCaseHardening{16, 0.41, 150, 0.60};
constexpr K1Curve kNitriding{100, 0.23, 300, 0.89};

double CurveValue(const K1Curve& c, double d) {
  if (d <= c.referenceDiameter) return 1;
  if (d >= c.lastDiameter) return c.floor;
  return 1 - c.slope * std::log10(d / c.referenceDiameter);
}

const K1Curve* CurveOf(Din743Class steel, bool tensile) {
  switch (steel) {
    case Din743Class::Structural:
      return tensile ? &kStructuralTensile : &kStructuralYield;
    case Din743Class::CaseHardening:
      return &kCaseHardening;
    case Din743Class::CaseHardeningCrNiMo:
      return &kCrNiMoAndTemperedTensile;
    case Din743Class::QuenchedTempered:
      return tensile ? &kCrNiMoAndTemperedTensile : &kQuenchedTemperedYield;
    case Din743Class::Nitriding:
      return &kNitriding;
    case Din743Class::None:
      break;
  }
  return nullptr;
}

const char* ClassName(Din743Class steel) {
  switch (steel) {
    case Din743Class::Structural:
      return "Baustahl";
    case Din743Class::CaseHardening:
      return "Einsatzstahl";
    case Din743Class::CaseHardeningCrNiMo:
      return "CrNiMo-Einsatzstahl";
    case Din743Class::QuenchedTempered:
      return "Vergütungsstahl";
    case Din743Class::Nitriding:
      return "Nitrierstahl";
    case Din743Class::None:
      break;
  }
  return "";
}

// The geometric factor's range: the test bar's 7.5 mm and 150 mm, where it reaches 0.8.
constexpr double kK2From = 7.5;
constexpr double kK2To = 150;
constexpr double kK2Floor = 0.8;

}  // namespace

StrengthKind FatigueKindOf(int loadCase) {
  return loadCase == kLoadTension ? StrengthKind::Fatigue : StrengthKind::FatigueBendTorsion;
}

Din743Class Din743ClassOf(const CurrentMaterial& material) {
  switch (material.group.groupNo) {
    case kGroupStructural:
      return Din743Class::Structural;
    case kGroupCaseHardening: {
      // 18CrNiMo7-6, 14NiCrMo13-4 and their kin follow the flatter curve.
      const std::string name = Upper(material.base.name);
      const bool crNiMo =
          name.find("CRNIMO") != std::string::npos || name.find("NICRMO") != std::string::npos;
      return crNiMo ? Din743Class::CaseHardeningCrNiMo : Din743Class::CaseHardening;
    }
    case kGroupQuenchedTempered:
      return Din743Class::QuenchedTempered;
    case kGroupNitriding:
      return Din743Class::Nitriding;
    default:
      return Din743Class::None;
  }
}

double Din743K1(Din743Class steel, bool tensile, double deff) {
  const K1Curve* curve = CurveOf(steel, tensile);
  return curve ? CurveValue(*curve, deff) : 1;
}

double Din743K2(double d) {
  if (d < kK2From) return 1;
  if (d >= kK2To) return kK2Floor;
  return 1 - 0.2 * std::log10(d / kK2From) / std::log10(kK2To / kK2From);
}

SizeScaling::SizeScaling(const CurrentMaterial& material, SizeInfluence model)
    : model_(model),
      steel_(model == SizeInfluence::Din743 ? Din743ClassOf(material) : Din743Class::None),
      thickness_(material.thickness) {}

double SizeScaling::Factor(StrengthKind kind) const {
  if (!UsesDin743()) return SizeReduced(1.0, thickness_);
  // The fatigue strengths follow the tensile strength they are proportional to.
  switch (kind) {
    case StrengthKind::Tensile:
    case StrengthKind::Fatigue:
      return Din743K1(steel_, true, thickness_);
    case StrengthKind::Yield:
      return Din743K1(steel_, false, thickness_);
    case StrengthKind::FatigueBendTorsion:
      return Din743K1(steel_, true, thickness_) * Din743K2(thickness_);
  }
  return 1;
}

bool SizeScaling::ChangesValues() const {
  for (StrengthKind kind : {StrengthKind::Tensile, StrengthKind::Yield, StrengthKind::Fatigue,
                            StrengthKind::FatigueBendTorsion}) {
    if (Factor(kind) != 1) return true;
  }
  return false;
}

std::string SizeScaling::Description() const {
  if (UsesDin743()) return Oem("Größeneinfluss nach DIN 743-2, ") + Oem(ClassName(steel_));
  if (model_ == SizeInfluence::Din743) {
    return Oem("Größeneinfluss klassisch: DIN 743 gilt nicht für diese Werkstoffgruppe");
  }
  return Oem("Größeneinfluss klassisch: 1.2 - 0.2 * log d");
}

}  // namespace vrk1
