#include "material/similar_materials.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "material/current_material.h"
#include "material/material_database.h"
#include "material/material_tables.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

// A bound computed in doubles may miss a value exactly on it by a rounding step.
constexpr double kBoundSlack = 1e-9;

bool Stored(double value) {
  return value > 0;
}

// Whether a value both sides hold lies outside the tolerance.
bool AnyOutside(const SimilarValues& reference, const SimilarValues& candidate,
                double tolerancePct) {
  for (size_t k = 0; k < kSimilarValueCount; ++k) {
    if (!Stored(reference[k]) || !Stored(candidate[k])) continue;
    const double difference = (candidate[k] - reference[k]) / reference[k] * 100;
    if (std::fabs(difference) > tolerancePct + kBoundSlack) return true;
  }
  return false;
}

}  // namespace

SimilarValues SimilarValuesOf(const CurrentMaterial& material) {
  const BaseRecord& base = material.base;
  SimilarValues values = {static_cast<double>(base.rm), static_cast<double>(base.re), base.a5, 0};
  if (material.hasFatigue) values[kSimilarSigmaBW] = static_cast<double>(material.fatigue.sigmaBW);
  return values;
}

std::optional<SimilarMaterial> CompareSimilar(const SimilarValues& reference,
                                              const SimilarValues& candidate, double tolerancePct) {
  if (AnyOutside(reference, candidate, tolerancePct)) return std::nullopt;
  SimilarMaterial result;
  double weighted = 0, weights = 0;
  for (size_t k = 0; k < kSimilarValueCount; ++k) {
    if (!Stored(reference[k]) || !Stored(candidate[k])) continue;
    const double difference = (candidate[k] - reference[k]) / reference[k] * 100;
    result.differencePct[k] = difference;
    weighted += kSimilarWeights[k] * difference * difference;
    weights += kSimilarWeights[k];
  }
  if (weights == 0) return std::nullopt;
  result.distance = std::sqrt(weighted / weights);
  return result;
}

void SortSimilar(std::vector<SimilarMaterial>& materials) {
  std::sort(materials.begin(), materials.end(),
            [](const SimilarMaterial& a, const SimilarMaterial& b) {
              if (a.distance != b.distance) return a.distance < b.distance;
              return a.identCode < b.identCode;
            });
}

Result<std::vector<SimilarMaterial>> FindSimilarMaterials(MaterialDatabase& database,
                                                          const CurrentMaterial& reference,
                                                          double tolerancePct) {
  const SimilarValues wanted = SimilarValuesOf(reference);
  const std::string self = Trim(reference.base.identCode);
  // Candidates by the base values alone, which σbW can only take away.
  std::vector<SimilarMaterial> candidates;
  std::vector<SimilarValues> candidateValues;
  std::unordered_map<std::string, size_t> byIdent;
  if (Outcome opened = database.OpenMaterialTable(table_kind::kBase, false); !opened) {
    return opened;
  }
  BaseRecord base;
  database.Table().ForEachRecord([&](const dbf::ScannedRecord& record) {
    // Most rows fail on the strengths: A5 and the texts are read only for the others.
    SimilarValues values = {static_cast<double>(ScannedInt(record, kBaseRmField)),
                            static_cast<double>(ScannedInt(record, kBaseReField)), 0, 0};
    if (AnyOutside(wanted, values, tolerancePct)) return true;
    values[kSimilarA5] = ScannedReal(record, kBaseA5Field);
    if (AnyOutside(wanted, values, tolerancePct)) return true;
    ReadBaseRecord(record, base, BaseFields::Listed);
    if (base.identCode == self) return true;
    if (!byIdent.try_emplace(base.identCode, candidates.size()).second) return true;
    SimilarMaterial& found = candidates.emplace_back();
    found.identCode = base.identCode;
    found.name = base.name;
    found.materialNo = base.materialNo;
    found.groupNo = base.groupNo;
    candidateValues.push_back(values);
    return true;
  });
  database.CloseMaterialTable();
  if (!candidates.empty() && Stored(wanted[kSimilarSigmaBW])) {
    if (Outcome opened = database.OpenMaterialTable(table_kind::kFatigue, false); !opened) {
      return opened;
    }
    database.Table().ForEachRecord([&](const dbf::ScannedRecord& record) {
      const auto found = byIdent.find(ScannedIdentCode(record));
      if (found != byIdent.end()) {
        candidateValues[found->second][kSimilarSigmaBW] =
            static_cast<double>(ScannedInt(record, kFatigueSigmaBWField));
      }
      return true;
    });
    database.CloseMaterialTable();
  }
  std::vector<SimilarMaterial> similar;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const auto compared = CompareSimilar(wanted, candidateValues[i], tolerancePct);
    if (!compared) continue;
    SimilarMaterial& kept = similar.emplace_back(std::move(candidates[i]));
    kept.differencePct = compared->differencePct;
    kept.distance = compared->distance;
  }
  SortSimilar(similar);
  return similar;
}

}  // namespace vrk1
