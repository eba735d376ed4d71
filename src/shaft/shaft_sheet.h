#pragma once
// How the shaft check reads on the data sheet ("Wellennachweis nach DIN 743") and in the
// component Haigh diagram's text column: every input, the material values with their size
// factors, every factor by kind of stress with its symbol, the safeties and the verdict.
// Texts OEM; numbers with the configured decimal mark; stresses in N/mm².
#include <array>
#include <string>
#include <vector>

#include "shaft/shaft_evaluation.h"
#include "util/number_settings.h"

namespace vrk1 {

inline constexpr const char* kShaftSheetTitle = "Wellennachweis nach DIN 743";

// A row of label, symbol, unit and value.
struct ShaftSheetRow {
  std::string label, symbol, unit, value;
};
// A factor by kind of stress: tension/compression, bending, torsion ("-" where it has none).
struct ShaftFactorRow {
  std::string label, symbol, unit;
  std::array<std::string, 3> values;
};

struct ShaftSheet {
  std::string subtitle;                 // the standard's edition and the material
  std::vector<ShaftSheetRow> inputs;    // the section, surface, loads, overload case, S_min
  std::string refusal;                  // why there is no check; the rest below is then empty
  std::vector<ShaftSheetRow> material;  // strengths and size factors
  std::vector<std::string> notes;       // size model, the test bar, a hard surface layer
  std::vector<ShaftFactorRow> factors;
  std::vector<ShaftSheetRow> results;  // equivalent mean stresses, S_D, S_F and their verdicts
  std::string verdict;                 // "Wellennachweis nach DIN 743: erfüllt"
};

ShaftSheet ShaftSheetOf(const ShaftInput& input, const Checked<ShaftEvaluation>& evaluation,
                        const NumberSettings& numbers);

// The column's lines about the section and the factors of the kind of stress shown.
std::vector<std::string> ShaftColumnLines(const ShaftInput& input, const ShaftResult& result,
                                          ShaftLoad load, const NumberSettings& numbers);
// "S_D = 1.85", "S_F = 3.10", "S_min = 1.20: erfüllt".
std::vector<std::string> ShaftVerdictLines(const ShaftResult& result,
                                           const NumberSettings& numbers);

}  // namespace vrk1
