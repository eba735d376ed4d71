#pragma once
// The shaft check's component Haigh diagram (kind 13): over the equivalent mean stress, the
// limit of the component's amplitude strength σ_ADK for the kind of stress it shows, beside
// the line of the unnotched polished material bar at the section's size, with the operating
// point and the point of the limit line its overload case reaches; and its values as CSV.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagrams/diagram_sheet.h"
#include "shaft/shaft_evaluation.h"
#include "util/math_helpers.h"
#include "util/settings.h"

namespace vrk1 {

class Prompts;

// The diagram kind 13 and its values for the project's shaft check: failed, shown through
// prompts, without a shaft check ("Kein Wellennachweis eingegeben") or when the check is
// refused (the reason).
Result<PreparedDiagram> ShaftHaighFor(const std::optional<ShaftInput>& input,
                                      const CurrentMaterial& material,
                                      std::string_view firstTextLine, const NumberSettings& numbers,
                                      Prompts& prompts);
Result<std::string> ShaftHaighValuesFor(const std::optional<ShaftInput>& input,
                                        const CurrentMaterial& material,
                                        const NumberSettings& numbers, Prompts& prompts);

// The kind of stress the diagram shows: the one whose amplitude uses most of its component
// strength (σ_a/σ_ADK); without amplitude the one nearest its yield strength (σmax/σ_FK).
ShaftLoad ShownLoad(const ShaftResult& result);

// The component's limit line in N/mm², over the equivalent mean stress: from (0, σ_WK) with
// slope −ψ to where it meets the yield line σ_FK − x, then along it to (σ_FK, 0); the yield
// line alone when σ_WK lies above it; the fatigue line alone to zero amplitude when it
// stays under the yield line. Both overload cases read their σ_ADK from this line.
std::vector<Point2D> ComponentLimitLine(const LoadFactors& factors);

// The material's Haigh envelope (HaighEnvelope) of the unnotched polished bar at the section:
// W and Sch with K1 and the geometric factor of the check, F with K1 of Re. Empty when the
// material lacks one of the three values.
std::vector<Point2D> MaterialLimitLine(const CurrentMaterial& material,
                                       const ShaftEvaluation& evaluation, ShaftLoad load);

// The operating point (the equivalent mean stress of the kind, its amplitude) and the point
// of the limit line the overload grows to: straight up at constant mean stress, along the ray
// from the origin at constant ratio; none without amplitude.
Point2D OperatingPoint(const ShaftResult& result, ShaftLoad load);
std::optional<Point2D> LimitPoint(const ShaftResult& result, ShaftLoad load, OverloadCase overload);

// The diagram for the sheet, in display units, with its title (the kind of stress and d),
// labels, key and the text column of the check's main factors and verdict.
PreparedDiagram ComponentHaighDiagram(const ShaftInput& input, const ShaftEvaluation& evaluation,
                                      const CurrentMaterial& material,
                                      std::string_view firstTextLine,
                                      const NumberSettings& numbers);

// The diagram's values as the CSV of "Diagrammwerte (CSV)" writes them: both lines' corner
// points, the operating and the limit point, S_D and S_F.
std::string ComponentHaighValuesCsv(const ShaftInput& input, const ShaftEvaluation& evaluation,
                                    const CurrentMaterial& material, const NumberSettings& numbers);

}  // namespace vrk1
