#pragma once
// The search for similar materials ("Ähnliche Werkstoffe"): materials whose Rm, Re, A5,
// E and density each lie within a tolerance of the current material's, sorted by a
// weighted distance. Only values that are stored for themselves count: the fatigue
// strengths are estimated from Rm and would count it twice. A value missing on either side
// (0, as the tables store it) is not compared; a material must share at least one value to
// be compared at all.
//
// A difference is taken over the mean of both values, so that A finds B when B finds A;
// elongations below kSimilarA5Scale are compared in points of that scale, where 0.5 % and
// 0.6 % are nearly the same and a relative difference of 20 % would part them.
//
// The base table is read through its scan (TableBrowser::ForEachRecord), and the size
// table, when the catalogue has one, for the size class each material holds for.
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
enum SimilarValue {
  kSimilarRm,
  kSimilarRe,
  kSimilarA5,
  kSimilarE,
  kSimilarRho,
  kSimilarValueCount
};
inline constexpr std::array<const char*, kSimilarValueCount> kSimilarValueNames = {"Rm", "Re", "A5",
                                                                                   "E", "rho"};
// Strength and stiffness count fully, elongation and density half: a part of another
// stiffness deflects otherwise, one of a little more or less ductility or weight still
// does its work.
inline constexpr std::array<double, kSimilarValueCount> kSimilarWeights = {1.0, 1.0, 0.5, 1.0, 0.5};
inline constexpr double kDefaultSimilarTolerance = 10;  // percent
inline constexpr double kSimilarA5Scale = 10;           // percent elongation

using SimilarValues = std::array<double, kSimilarValueCount>;  // 0: not stored
SimilarValues SimilarValuesOf(const CurrentMaterial& material);

// What is searched for.
struct SimilarSearch {
  double tolerancePct = kDefaultSimilarTolerance;
  // "alle Gruppen": any group, not only the reference's.
  bool allGroups = false;
  // "mindestens so fest und zäh": Rm, Re and A5 not below the reference's, by any amount
  // above; E and density within the tolerance.
  bool atLeastAsStrong = false;
};

struct SimilarMaterial {
  std::string identCode, name, materialNo;  // OEM
  int64_t groupNo = 0;
  std::string sizeClass;  // "40 < d <= 100 mm" (OEM); empty when the catalogue has none
  // The difference of each value compared, in percent (of the mean, or of kSimilarA5Scale).
  std::array<std::optional<double>, kSimilarValueCount> differencePct;
  // sqrt(Σ w·Δ² / Σ w) over the values compared, in percent.
  double distance = 0;
};

// The difference of candidate from reference in percent, as the search takes it.
double SimilarDifference(SimilarValue value, double reference, double candidate);

// The differences and the distance of a candidate's values from the reference's; none
// when a compared value lies outside what the search allows or no value can be compared.
std::optional<SimilarMaterial> CompareSimilar(const SimilarValues& reference,
                                              const SimilarValues& candidate,
                                              const SimilarSearch& search);

// Nearest first; equal distances by ident code.
void SortSimilar(std::vector<SimilarMaterial>& materials);

// Every material but the reference itself (by ident code) the search allows, sorted.
// Failed when a table cannot be had.
Result<std::vector<SimilarMaterial>> FindSimilarMaterials(MaterialDatabase& database,
                                                          const CurrentMaterial& reference,
                                                          const SimilarSearch& search);

}  // namespace vrk1
