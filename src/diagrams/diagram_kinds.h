#pragma once
// The diagram kinds 1–12: drawing names, axis labels, titles and ranges.
#include <optional>
#include <string>

#include "diagrams/axes.h"

namespace vrk1 {

struct CurrentMaterial;
struct NumberSettings;

inline constexpr int kDiagramSmithTension = 1;
inline constexpr int kDiagramSmithBending = 2;
inline constexpr int kDiagramSmithTorsion = 3;
inline constexpr int kDiagramStressStrain = 4;
inline constexpr int kDiagramOverview = 5;
inline constexpr int kDiagramHaighTension = 6;
inline constexpr int kDiagramHaighBending = 7;
inline constexpr int kDiagramHaighTorsion = 8;
inline constexpr int kDiagramSmithAll = 9;
inline constexpr int kDiagramHaighAll = 10;
inline constexpr int kDiagramRmOfD = 11;
inline constexpr int kDiagramReOfD = 12;

bool IsDiagramKind(int kind);
bool IsSmithKind(int kind);  // 1, 2, 3, 9
bool IsHaighKind(int kind);  // 6, 7, 8, 10
// The load case of a single-load-case fatigue diagram (1–3, 6–8), else 0.
int LoadCaseOfKind(int kind);

// The drawing name handed to the drawing layer ("SMITH", "SIG_EPS", "HAIGH", "VRK1").
const char* DrawingName(int kind);

// The thickness in a title: "FormatLength(d)" for kind 1, FormatSig of the shown length
// for the others, followed by the length unit and ")".
std::string ThicknessText(int kind, double thickness, const NumberSettings& numbers);

// Labels, title and range of a single diagram (every kind but 5), of the unreduced
// values in display units.
AxisRequest AxisRequestFor(int kind, const CurrentMaterial& material,
                           const NumberSettings& numbers);

// The three Smith panels of the overview sheet by load case: the material's range when
// its three values are all non-zero, else 0 … 1000 × −500 … 1000 N/mm²; no thickness
// in the titles.
AxisRequest OverviewSmithAxes(int loadCase, const CurrentMaterial& material,
                              const NumberSettings& numbers);

}  // namespace vrk1
