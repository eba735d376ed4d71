#include "shaft/surface_factors.h"

#include <array>
#include <cmath>

namespace vrk1 {
namespace {

constexpr double kPolished = 1;            // µm: roughness up to which K_F = 1
constexpr double kRoughnessStrength = 20;  // N/mm²

// The lower ends of the standard's K_V ranges: unnotched 8–25 mm, 25–40 mm, notched 8–25 mm,
// 25–40 mm; 0 where it gives none. By SurfaceTreatment, Nitriding to InductionHardening.
constexpr std::array<std::array<double, 4>, 6> kTreatmentFactors = {{
    {1.15, 1.10, 1.90, 1.30},  // nitriding
    {1.20, 1.10, 1.50, 1.20},  // case hardening
    {1.80, 0, 0, 0},           // carbonitriding
    {1.20, 1.10, 1.50, 1.30},  // deep rolling
    {1.10, 1.10, 1.40, 1.10},  // shot peening
    {1.30, 1.20, 1.60, 1.50},  // induction or flame hardening
}};
constexpr double kTreatedFrom = 8, kTreatedSplit = 25, kTreatedTo = 40;  // mm

}  // namespace

double RoughnessFactor(ShaftLoad load, double rz, double tensileStrength) {
  if (rz <= kPolished) return 1;
  const double sigma =
      1 - 0.22 * std::log10(rz) * (std::log10(tensileStrength / kRoughnessStrength) - 1);
  return load == ShaftLoad::Torsion ? 0.575 * sigma + 0.425 : sigma;
}

std::optional<double> TreatmentFactor(SurfaceTreatment treatment, double d, bool notched,
                                      double kvByHand) {
  if (treatment == SurfaceTreatment::None) return 1.0;
  if (treatment == SurfaceTreatment::ByHand) return kvByHand;
  if (d < kTreatedFrom || d > kTreatedTo) return std::nullopt;
  const auto& row = kTreatmentFactors[static_cast<size_t>(treatment) - 1];
  const double value = row[(notched ? 2 : 0) + (d < kTreatedSplit ? 0 : 1)];
  if (value == 0) return std::nullopt;
  return value;
}

}  // namespace vrk1
