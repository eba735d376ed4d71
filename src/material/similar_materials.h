#pragma once
// The search for similar materials ("Ähnliche Werkstoffe"): the materials of any group
// whose Rm, Re, A5 and σbW each lie within a tolerance of the current material's, sorted
// by a weighted distance. A value missing on either side (0, as the tables store it) is
// not compared; a material must share at least one value to be compared at all.
//
// The base table and the fatigue table are read through their scans
// (TableBrowser::ForEachRecord): the base table first, whose candidates within the
// tolerance are kept, then the fatigue table for the candidates' σbW.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "util/outcome.h"

namespace vrk1 {

class MaterialDatabase;
struct CurrentMaterial;

// The values compared, in this order, with their weights in the distance.
enum SimilarValue { kSimilarRm, kSimilarRe, kSimilarA5, kSimilarSigmaBW, kSimilarValueCount };
inline constexpr std::array<const char*, kSimilarValueCount> kSimilarValueNames = {"Rm", "Re", "A5",
                                                                                   "Sig.bW"};
// Strength counts fully, elongation half: two steels of one strength and a little more
// or less ductility are closer substitutes than two of one ductility and other strength.
inline constexpr std::array<double, kSimilarValueCount> kSimilarWeights = {1.0, 1.0, 0.5, 1.0};
inline constexpr double kDefaultSimilarTolerance = 10;  // percent

using SimilarValues = std::array<double, kSimilarValueCount>;  // 0: not stored
SimilarValues SimilarValuesOf(const CurrentMaterial& material);

struct SimilarMaterial {
  std::string identCode, name, materialNo;  // OEM
  int64_t groupNo = 0;
  // (candidate − reference) / reference · 100 of each value compared.
  std::array<std::optional<double>, kSimilarValueCount> differencePct;
  // sqrt(Σ w·Δ² / Σ w) over the values compared, in percent.
  double distance = 0;
};

// The differences and the distance of a candidate's values from the reference's; none
// when a compared value lies outside ±tolerancePct or no value can be compared.
std::optional<SimilarMaterial> CompareSimilar(const SimilarValues& reference,
                                              const SimilarValues& candidate, double tolerancePct);

// Nearest first; equal distances by ident code.
void SortSimilar(std::vector<SimilarMaterial>& materials);

// Every material but the reference itself (by ident code) within the tolerance, sorted.
// Failed when a table cannot be had.
Result<std::vector<SimilarMaterial>> FindSimilarMaterials(MaterialDatabase& database,
                                                          const CurrentMaterial& reference,
                                                          double tolerancePct);

}  // namespace vrk1
