#pragma once
// The static-strength diagrams: the schematic stress–strain curve built from Rm, Re,
// E and A5, and the size diagrams Rm = f(d), Re = f(d) that plot the thickness factor.
#include "diagrams/axes.h"
#include "diagrams/diagram_plot.h"
#include "util/settings.h"

namespace vrk1 {

class Prompts;
class RemarksList;
struct CurrentMaterial;
struct NumberSettings;

inline constexpr int kPenCurve = 19;

// E, Rm and Re must not be 0 (tested in this order); the first zero is reported with
// ErrorMessage and added to the remarks.
bool CheckStressStrainValues(const CurrentMaterial& material, Prompts& prompts,
                             RemarksList& remarks);

// The stress–strain axes: strain 0 … A (or Rm/E·100 without A), stress 0 … Rm, both of
// the unreduced values. overview gives the short labels of the overview sheet.
AxisRequest StressStrainAxes(const CurrentMaterial& material, const NumberSettings& numbers,
                             bool overview);
// The overview panel of a material lacking E, Rm or Re: 0 … 30 × 0 … 1000 N/mm².
AxisRequest StressStrainFallbackAxes(const NumberSettings& numbers);

// The curve (pen 19): Rm and Re size-reduced and in display units, E in display units,
// A in %. Group 1 with A > 9 has a pronounced yield point; Re = Rm is a brittle material
// whose curve ends with the fracture mark on the Hooke line.
void AddStressStrainCurve(DiagramPlot& plot, int64_t group, double Rm, double Re, double E,
                          double A);
// The same for the current material.
void AddStressStrainCurve(DiagramPlot& plot, const CurrentMaterial& material,
                          const NumberSettings& numbers,
                          SizeInfluence model = SizeInfluence::Classic);

// Size diagrams exist for material groups 1 … 27; otherwise "no diagram for this
// material type !" (no remark).
bool CheckSizeDiagramGroup(const CurrentMaterial& material, Prompts& prompts);
// forTensile: Rm = f(d) (kind 11), else Re = f(d) (kind 12). The title names the size
// model the material's strengths are scaled with.
AxisRequest SizeAxes(const CurrentMaterial& material, const NumberSettings& numbers,
                     bool forTensile, SizeInfluence model = SizeInfluence::Classic);
// The curve (pen 19) of the unreduced strength R10 (N/mm²) times the material's size factor
// of Rm (forTensile) or Re at every d from 1 to 300 mm in steps of 1 mm. The factor never
// passes 1, so the curve starts at its highest point; SizeAxes' y range reaches it.
void AddSizeCurve(DiagramPlot& plot, double R10, const NumberSettings& numbers,
                  const CurrentMaterial& material, bool forTensile,
                  SizeInfluence model = SizeInfluence::Classic);

}  // namespace vrk1
