#include "material/similar_materials.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "material/current_material.h"
#include "material/material_database.h"
#include "material/material_tables.h"
#include "material/size_table.h"
#include "util/code_pages.h"
#include "util/number_format.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

// A bound computed in doubles may miss a value exactly on it by a rounding step.
constexpr double kBoundSlack = 1e-9;

bool Stored(double value) {
  return value > 0;
}

// Strength and toughness: the values "mindestens so fest und zäh" keeps from falling.
bool IsStrength(size_t k) {
  return k == kSimilarRm || k == kSimilarRe || k == kSimilarA5;
}

bool Allowed(size_t k, double difference, const SimilarSearch& search) {
  if (search.atLeastAsStrong && IsStrength(k)) return difference >= -kBoundSlack;
  return std::fabs(difference) <= search.tolerancePct + kBoundSlack;
}

// Whether a value both sides hold lies outside what the search allows.
bool AnyOutside(const SimilarValues& reference, const SimilarValues& candidate,
                const SimilarSearch& search) {
  for (size_t k = 0; k < kSimilarValueCount; ++k) {
    if (!Stored(reference[k]) || !Stored(candidate[k])) continue;
    const double difference =
        SimilarDifference(static_cast<SimilarValue>(k), reference[k], candidate[k]);
    if (!Allowed(k, difference, search)) return true;
  }
  return false;
}

// The size class of every material the size table names (OEM texts).
std::unordered_map<std::string, std::string> SizeClasses(MaterialDatabase& database) {
  std::unordered_map<std::string, std::string> classes;
  if (!database.OptionalTableExists(table_kind::kSizes)) return classes;
  if (!database.OpenMaterialTable(table_kind::kSizes, false)) return classes;
  database.Table().ForEachRecord([&](const dbf::ScannedRecord& record) {
    const SizeClass size{ScannedReal(record, kSizeFromField), ScannedReal(record, kSizeToField)};
    if (size.Stored()) classes[ScannedIdentCode(record)] = SizeClassText(size);
    return true;
  });
  database.CloseMaterialTable();
  return classes;
}

}  // namespace

SimilarValues SimilarValuesOf(const CurrentMaterial& material) {
  const BaseRecord& base = material.base;
  return {static_cast<double>(base.rm), static_cast<double>(base.re), base.a5,
          static_cast<double>(base.e), base.rho};
}

double SimilarDifference(SimilarValue value, double reference, double candidate) {
  double scale = (reference + candidate) / 2;
  if (value == kSimilarA5) scale = std::max(scale, kSimilarA5Scale);
  return (candidate - reference) / scale * 100;
}

std::optional<SimilarMaterial> CompareSimilar(const SimilarValues& reference,
                                              const SimilarValues& candidate,
                                              const SimilarSearch& search) {
  if (AnyOutside(reference, candidate, search)) return std::nullopt;
  SimilarMaterial result;
  double weighted = 0, weights = 0;
  for (size_t k = 0; k < kSimilarValueCount; ++k) {
    if (!Stored(reference[k]) || !Stored(candidate[k])) continue;
    const double difference =
        SimilarDifference(static_cast<SimilarValue>(k), reference[k], candidate[k]);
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
                                                          const SimilarSearch& search) {
  const SimilarValues wanted = SimilarValuesOf(reference);
  const std::string self = Trim(reference.base.identCode);
  const int64_t group = reference.base.groupNo;
  std::vector<SimilarMaterial> similar;
  std::unordered_map<std::string, size_t> byIdent;
  if (Outcome opened = database.OpenMaterialTable(table_kind::kBase, false); !opened) {
    return opened;
  }
  BaseRecord base;
  database.Table().ForEachRecord([&](const dbf::ScannedRecord& record) {
    if (!search.allGroups && ScannedInt(record, kBaseGroupNoField) != group) return true;
    // Most rows fail on the strengths: the other values and the texts are read only for
    // the rest.
    SimilarValues values = {static_cast<double>(ScannedInt(record, kBaseRmField)),
                            static_cast<double>(ScannedInt(record, kBaseReField)), 0, 0, 0};
    if (AnyOutside(wanted, values, search)) return true;
    values[kSimilarA5] = ScannedReal(record, kBaseA5Field);
    values[kSimilarE] = static_cast<double>(ScannedInt(record, kBaseEField));
    values[kSimilarRho] = ScannedReal(record, kBaseRhoField);
    const auto compared = CompareSimilar(wanted, values, search);
    if (!compared) return true;
    ReadBaseRecord(record, base, BaseFields::Listed);
    if (base.identCode == self) return true;
    if (!byIdent.try_emplace(base.identCode, similar.size()).second) return true;
    SimilarMaterial& found = similar.emplace_back(*compared);
    found.identCode = base.identCode;
    found.name = base.name;
    found.materialNo = base.materialNo;
    found.groupNo = base.groupNo;
    return true;
  });
  database.CloseMaterialTable();
  if (!similar.empty()) {
    const auto classes = SizeClasses(database);
    for (SimilarMaterial& m : similar) {
      if (const auto size = classes.find(m.identCode); size != classes.end()) {
        m.sizeClass = size->second;
      }
    }
  }
  SortSimilar(similar);
  return similar;
}

}  // namespace vrk1
