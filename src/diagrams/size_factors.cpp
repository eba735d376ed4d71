#include "diagrams/size_factors.h"

#include <algorithm>
#include <array>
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
      // The yield strength of these quenched and tempered steels falls as a quenched
      // and tempered steel's does: the flat curve from 100 mm would keep NIT-01's Re 800
      // up to 100 mm and 726 at 250 mm, where EN 10085 guarantees 650.
      return tensile ? &kNitriding : &kQuenchedTemperedYield;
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
// The bar the catalogue's fatigue estimates hold for, and the values of a material whose
// size class is not known.
constexpr double kBarDiameter = 10;

// Never a raise: below its reference a value stands as stored.
double AtMostOne(double ratio) {
  return std::min(1.0, ratio);
}

// The strength of a row the kind is compared by: Re for the yield values, Rm else (the
// fatigue strengths are estimated from it).
int64_t ComparedStrength(StrengthKind kind, int64_t rm, int64_t re) {
  return kind == StrengthKind::Yield ? re : rm;
}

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

double ReferenceDiameter(const SizeClass& size) {
  return size.Stored() ? size.to : kBarDiameter;
}

SizeScaling::SizeScaling(const CurrentMaterial& material, SizeInfluence model)
    : material_(material),
      model_(model),
      steel_(model == SizeInfluence::Din743 ? Din743ClassOf(material) : Din743Class::None),
      thickness_(material.thickness) {}

double SizeScaling::ClassFactor(StrengthKind kind, const SizeClass& size) const {
  const double d = thickness_, reference = ReferenceDiameter(size);
  if (!UsesDin743()) return AtMostOne(SizeReduced(1.0, d) / SizeReduced(1.0, reference));
  const auto k1 = [&](bool tensile) {
    return AtMostOne(Din743K1(steel_, tensile, d) / Din743K1(steel_, tensile, reference));
  };
  // The fatigue strengths follow the tensile strength they are estimated from; bending and
  // torsion hold the support of the 10 mm bar.
  switch (kind) {
    case StrengthKind::Tensile:
    case StrengthKind::Fatigue:
      return k1(true);
    case StrengthKind::Yield:
      return k1(false);
    case StrengthKind::FatigueBendTorsion:
      return k1(true) * AtMostOne(Din743K2(d) / Din743K2(kBarDiameter));
  }
  return 1;
}

double SizeScaling::Factor(StrengthKind kind) const {
  const SizeClass& own = material_.size.size;
  const double ownFactor = ClassFactor(kind, own);
  // Inside its class, or below it, a row's own values stand: nothing is raised.
  if (!own.Stored() || thickness_ <= own.to) return ownFactor;
  // Beyond it, the grade's row whose class holds d is the standard's own value there;
  // without one, the row whose class ends nearest below d is scaled from its end.
  const SizeSibling* row = CoveringRow();
  if (row == nullptr) row = NearestRowBelow();
  const int64_t stored = ComparedStrength(kind, material_.base.rm, material_.base.re);
  if (row == nullptr || stored <= 0) return ownFactor;
  const int64_t value = ComparedStrength(kind, row->rm, row->re);
  if (value <= 0) return ownFactor;
  return ClassFactor(kind, row->size) * static_cast<double>(value) / static_cast<double>(stored);
}

bool SizeScaling::ChangesValues() const {
  for (StrengthKind kind : {StrengthKind::Tensile, StrengthKind::Yield, StrengthKind::Fatigue,
                            StrengthKind::FatigueBendTorsion}) {
    if (Factor(kind) != 1) return true;
  }
  return false;
}

std::string SizeScaling::ModelName() const {
  if (UsesDin743()) return Oem("Größeneinfluss: DIN 743");
  if (model_ == SizeInfluence::Din743) return Oem("Größeneinfluss: klassisch");
  return Oem("Größeneinfluss: klassisch 1.2 - 0.2 * log d");
}

std::string SizeScaling::ReferenceText() const {
  return "bezogen auf d = " + MillimetresText(ReferenceDiameter(material_.size.size)) + " mm";
}

std::string SizeScaling::Description() const {
  const std::string text = ModelName() + ", " + ReferenceText();
  if (UsesDin743()) return text + " (" + Oem(ClassName(steel_)) + ")";
  if (model_ == SizeInfluence::Din743) {
    return text + Oem(" (DIN 743 gilt nicht für diese Werkstoffgruppe)");
  }
  return text;
}

std::vector<std::string> SizeScaling::ColumnLines() const {
  std::vector<std::string> lines = {
      "d = " + MillimetresText(thickness_) + " mm",
      UsesDin743() ? Oem("Größeneinfluss: DIN 743") : Oem("Größeneinfluss: klassisch"),
      ReferenceText()};
  if (const auto parts = OtherRowParts()) lines.insert(lines.end(), parts->begin(), parts->end());
  return lines;
}

const SizeSibling* SizeScaling::CoveringRow() const {
  return RowHoldingThickness(material_);
}

const SizeSibling* SizeScaling::NearestRowBelow() const {
  const SizeSibling* nearest = nullptr;
  double end = material_.size.size.to;  // this row's own class ends nearer unless beaten
  for (const SizeSibling& row : material_.size.siblings) {
    if (row.size.to < thickness_ && row.size.to > end) {
      nearest = &row;
      end = row.size.to;
    }
  }
  return nearest;
}

std::optional<std::array<std::string, 2>> SizeScaling::OtherRowParts() const {
  const std::string d = "d = " + MillimetresText(thickness_) + " mm";
  if (const SizeSibling* row = CoveringRow()) {
    return std::array{Oem("Für ") + d + " gilt",
                      row->identCode + " (" + SizeClassText(row->size) + ")"};
  }
  if (const SizeSibling* row = NearestRowBelow()) {
    return std::array{"Werte " + Oem("für ") + d + " aus",
                      row->identCode + " (" + SizeClassText(row->size) + ") umgerechnet"};
  }
  return std::nullopt;
}

std::optional<std::string> SizeScaling::OtherRowNote() const {
  const auto parts = OtherRowParts();
  if (!parts) return std::nullopt;
  return (*parts)[0] + " " + (*parts)[1];
}

}  // namespace vrk1
