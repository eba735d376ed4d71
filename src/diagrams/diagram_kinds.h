#pragma once
// The diagram kinds 1–13 and what each draws: a kind number is resolved once into a
// `DiagramDescriptor` (drawing name, load case, curves, axis texts), which the sheet then
// draws from.
#include <optional>
#include <string>

#include "diagrams/axes.h"
#include "util/settings.h"

namespace vrk1 {

struct CurrentMaterial;
struct NumberSettings;

// The numbers are those of the menu, the command line ("/CADi:j") and the projects.
enum class DiagramKind {
  SmithTension = 1,
  SmithBending = 2,
  SmithTorsion = 3,
  StressStrain = 4,
  Overview = 5,
  HaighTension = 6,
  HaighBending = 7,
  HaighTorsion = 8,
  SmithAll = 9,
  HaighAll = 10,
  RmOfD = 11,
  ReOfD = 12,
  ShaftHaigh = 13,  // the shaft check's component Haigh diagram
};

inline constexpr DiagramKind kLastDiagramKind = DiagramKind::ShaftHaigh;

// The kind of a number 1 … 13; nothing for any other number.
std::optional<DiagramKind> DiagramKindFromNumber(int number);
constexpr int DiagramNumber(DiagramKind kind) {
  return static_cast<int>(kind);
}

// What a sheet shows besides the frame and the material's text column.
enum class DiagramCurves {
  Overview,      // three Smith panels and the stress–strain panel
  Smith,         // Smith diagram of loadCase, or of every load case with a key
  Haigh,         // Haigh diagram of loadCase, or of every load case with a key
  StressStrain,  // the schematic stress–strain curve
  SizeRm,        // Rm = f(d)
  SizeRe,        // Re = f(d)
  Prepared,      // axes, curves and text column prepared by the sheet's prepared source
};

// What varies per kind, in one table (diagram_kinds.cpp): what the sheet draws, and the
// name a list offers the kind by. The menus (main_window_diagrams.cpp) and the command
// line read it; a new kind is a row there, a number here and its curves in the sheet.
struct DiagramDescriptor {
  DiagramKind kind;
  const char* caption;      // how a choice of kinds names it (OEM), e.g. "Smith Biegung"
  const char* drawingName;  // handed to the drawing layer: "SMITH", "SIG_EPS", "HAIGH", "VRK1"
  DiagramCurves curves;
  int loadCase;  // 1 … 3 for a fatigue diagram of one load case, else 0
  // Fatigue diagrams: labels and the start of the title; the unit follows each label, the
  // thickness follows the title. Empty for the others, whose texts come with their curves.
  const char* xLabel;
  const char* yLabel;
  const char* title;
  // The thickness in the title with FormatLength's digits rather than FormatSig's.
  bool thicknessAsLength;

  bool IsFatigue() const {
    return curves == DiagramCurves::Smith || curves == DiagramCurves::Haigh;
  }
  // Smith and Haigh diagrams of all three load cases with their key (kinds 9 and 10).
  bool AllLoadCases() const { return IsFatigue() && loadCase == 0; }
};

const DiagramDescriptor& DescribeDiagram(DiagramKind kind);

// The thickness in a title: FormatLength(d) or FormatSig of the shown length, followed by
// the length unit and ")".
std::string ThicknessText(const DiagramDescriptor& diagram, double thickness,
                          const NumberSettings& numbers);

// Labels, title and range of a single diagram (every kind but the overview), of the
// unreduced values in display units.
AxisRequest DiagramAxes(const DiagramDescriptor& diagram, const CurrentMaterial& material,
                        const NumberSettings& numbers,
                        SizeInfluence model = SizeInfluence::Classic);

// The three Smith panels of the overview sheet by load case: the material's range when
// its three values are all non-zero, else 0 … 1000 × −500 … 1000 N/mm²; no thickness
// in the titles.
AxisRequest OverviewSmithAxes(int loadCase, const CurrentMaterial& material,
                              const NumberSettings& numbers);

}  // namespace vrk1
