#pragma once
// The value rows of the material reports: label, symbol, unit, how the value is read from
// the material, its format and the threshold above which the row is written.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "diagrams/size_factors.h"
#include "material/current_material.h"
#include "util/number_settings.h"

namespace vrk1 {

// One value row of the data sheet and the comparison sheet: how it is labelled, read and formatted.
struct ValueRow {
  const char* label;       // UTF-8
  const char* shortLabel;  // UTF-8, at most 19 characters: for tables of several materials
  const char* symbol;      // UTF-8
  enum Kind { Stress, Number } kind;
  int width;
  int decimals;
  const char* unit;  // for numbers; stresses take the stress unit
  std::function<double(const CurrentMaterial&)> value;
  double threshold;
  std::optional<StrengthKind> sizeKind;  // a strength: how it scales with the thickness
};

// Elastic constants and density.
const std::vector<ValueRow>& ConstantRows();
// The strengths, which the size-reduced block repeats.
const std::vector<ValueRow>& StrengthRows();
// Elongation and reduction of area.
const std::vector<ValueRow>& ElongationRows();

// The row's unit: the stress unit for stresses.
std::string RowUnit(const NumberSettings& numbers, const ValueRow& row);
// The value in the row's format: FormatStress for stresses, FormatFixed otherwise.
std::string RowValue(const NumberSettings& numbers, const ValueRow& row, double value);

}  // namespace vrk1
