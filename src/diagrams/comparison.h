#pragma once
// The comparison of materials: up to three materials' envelopes of one load case in one
// Smith or Haigh diagram, each in its own pen and named in a key, with a text column of
// their values beside it.
#include <string>
#include <string_view>
#include <vector>

#include "diagrams/axes.h"
#include "diagrams/diagram_kinds.h"
#include "diagrams/diagram_plot.h"
#include "diagrams/load_case_key.h"
#include "diagrams/material_block.h"
#include "diagrams/stress_input.h"

namespace vrk1 {

struct CurrentMaterial;
struct NumberSettings;

inline constexpr size_t kMaxComparedMaterials = 3;

// The kinds a comparison is drawn as: the single-load-case Smith (1–3) and Haigh (6–8)
// diagrams.
bool IsComparisonKind(DiagramKind kind);
// Those kinds in the order of their numbers.
std::vector<DiagramKind> ComparisonKinds();
// The pen of the material at index 0, 1, 2: the configured curve pens 19, 21, 18, the
// colours the diagrams already tell envelopes apart by.
int ComparisonPen(size_t index);

// The first material that lacks a value its envelope needs, as "name: message"; "" when
// every material can be drawn.
std::string MissingComparisonValue(const std::vector<CurrentMaterial>& materials,
                                   const DiagramDescriptor& diagram);

// The kind's labels and title (of the first material's thickness) over a range that holds
// every material's diagram: the union of the single diagrams' ranges; a Haigh diagram's
// amplitudes up to the highest envelope (or the operating point) only.
AxisRequest ComparisonAxes(const DiagramDescriptor& diagram,
                           const std::vector<CurrentMaterial>& materials, const StressInput& stress,
                           const NumberSettings& numbers, SizeInfluence model);

// Every material's envelope in its pen, exactly as its single diagram draws it; the
// 45-degree line once up to the largest F; the operating point once, with the first
// material's envelope, when it belongs to the kind's load case.
void AddComparisonCurves(DiagramPlot& plot, const DiagramDescriptor& diagram,
                         const std::vector<CurrentMaterial>& materials, const StressInput& stress,
                         const NumberSettings& numbers, SizeInfluence model);

// The key: each material's name in its pen. A material whose envelope lies on an earlier
// one's (the same size-reduced F, W and Sch of the kind's load case) says so, since its
// curve is hidden under that one: "34CrNiMo6 (deckungsgleich mit 31CrMoV9)".
std::vector<KeyRow> ComparisonKeyRows(const std::vector<CurrentMaterial>& materials,
                                      const DiagramDescriptor& diagram, SizeInfluence model);

// The text column: the project's first text line (when shorter than 25 characters), then
// per material in its pen its name, numbers and the size-reduced F, W and Sch of the
// kind's load case and, when the operating point belongs to that load case, its safety
// factors (SafetyFactorLines); what they stand for once at the end.
std::vector<BlockLine> ComparisonBlockLines(const std::vector<CurrentMaterial>& materials,
                                            const DiagramDescriptor& diagram,
                                            std::string_view firstTextLine,
                                            const StressInput& stress,
                                            const NumberSettings& numbers, SizeInfluence model);

}  // namespace vrk1
