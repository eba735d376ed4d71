#pragma once
// The fatigue strength model: size correction of strengths, the validity rules of the
// fatigue diagrams, and the Smith and Haigh limit curves with the operating point.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "diagrams/diagram_plot.h"
#include "diagrams/stress_input.h"
#include "util/math_helpers.h"
#include "util/settings.h"

namespace vrk1 {

class Prompts;
class RemarksList;
struct AxisRequest;
struct CurrentMaterial;
enum class DiagramCurves;
struct NumberSettings;

// Pens of the fatigue curves.
inline constexpr int kPenReference = 2;  // the 45-degree line
inline constexpr int kPenOperatingPoint = 20;
int LoadCasePen(int loadCase);  // 19 tension/compression, 21 bending, 18 torsion
// The line style of the n-th (0-based) of the curves that share one diagram: solid, dashed,
// dash-dotted. A monochrome print or a grey copy tells them apart by it, not by colour.
int SharedCurveLineStyle(size_t n);

// x scaled for the thickness d (mm): x · (1.2 − 0.2 · log10 d), x itself at d = 10.
double SizeReduced(double x, double thickness);

// The raw strengths a load case's curve needs, in N/mm².
struct FatigueValues {
  int64_t W = 0;    // fully reversed fatigue strength
  int64_t Sch = 0;  // pulsating fatigue strength
  int64_t F = 0;    // yield value
  bool Complete() const { return W != 0 && Sch != 0 && F != 0; }
};
FatigueValues RawFatigueValues(const CurrentMaterial& material, int loadCase);

// The same scaled for the material's thickness with the chosen size model, in N/mm².
struct ReducedFatigue {
  double F = 0, W = 0, Sch = 0;
};
ReducedFatigue ReducedFatigueValues(const CurrentMaterial& material, int loadCase,
                                    SizeInfluence model);

// The message of the load case's first zero value (W, F, Sch in this order), or nullptr
// when its curve can be drawn.
const char* MissingFatigueValue(const CurrentMaterial& material, int loadCase);

// Whether a chosen material has no load case with the values its curve needs: the
// diagrams of all load cases then say so instead of drawing empty axes. Before any
// material is chosen (the start picture) there is nothing to say.
bool LacksEveryFatigueCurve(const CurrentMaterial& material);
// "Keine Dauerfestigkeitswerte für " + the material's name (OEM): what a diagram of all
// load cases says when none can be drawn.
std::string NoFatigueValuesMessage(const CurrentMaterial& material);

// Whether the load case's values allow its diagram. The first zero value (W, F, Sch in
// this order) is reported with ErrorMessage and added to the remarks.
bool CheckFatigueValues(const CurrentMaterial& material, int loadCase, Prompts& prompts,
                        RemarksList& remarks);

// The values a curve is drawn with: strengths size-reduced and in display units, the
// operating point in display units (not size-reduced).
struct FatigueCurveInput {
  int loadCase = kLoadTension;
  double F = 0, W = 0, Sch = 0;
  double sigmaM = 0, sigmaA = 0;
  int operatingLoadCase = 0;  // the load case of the entered operating point
  int pen = 0;                // of the envelope; 0: the load case's pen
  int lineStyle = 0;          // of the envelope (SharedCurveLineStyle)
  bool referenceLine = true;  // draw the 45-degree line up to F
};
FatigueCurveInput CurveInputFor(const CurrentMaterial& material, const StressInput& stress,
                                const NumberSettings& numbers, int loadCase, SizeInfluence model);

// The corner abscissa where the upper Smith line from (0, W) through (Sch/2, Sch) meets
// the yield limit F; 0 when Sch = W.
double SmithCornerAbscissa(double F, double W, double Sch);
// The mean stress at which the upper Smith line meets the 45-degree line before it reaches
// the limit F: when Sch > W and the corner h lies beyond F (W < M·F). Nothing otherwise.
std::optional<double> SmithEarlyEnd(double F, double W, double Sch);
// The closed Smith limit line: (0, −W), (h, 2h − F), (F, F), (h, F), (0, W). When the
// upper line meets the 45-degree line first, at (x, x), the envelope closes there:
// (0, −W), (x, x), (0, W), so that it never allows more than the stored values.
std::vector<Point2D> SmithLimitLine(double F, double W, double Sch);
// Is the operating point of the stress input marked in the envelope's diagram (its load
// case, and a stress entered)?
bool OperatingPointShown(const FatigueCurveInput& in);
// Where the Haigh line through (0, W) and (Sch/2, Sch/2) meets x + y = F; (0, W) when the
// two are parallel (Sch = W).
Point2D HaighCorner(double F, double W, double Sch);
// The Haigh envelope as the diagram draws it, from (0, W) to (F, 0): (0, W), the corner,
// (F, 0); (0, W), (x, 0) when the line reaches the zero amplitude before the yield line, as
// the Smith line above. The safety factors at the operating point are read from it.
std::vector<Point2D> HaighEnvelope(double F, double W, double Sch);

// The curves with the reference line and, on the operating point's load case when it is
// not zero, the operating point. Nothing when F, W or Sch is 0.
void AddSmithCurve(DiagramPlot& plot, const FatigueCurveInput& in);
void AddHaighCurve(DiagramPlot& plot, const FatigueCurveInput& in);

// Widens the request's ranges so that the operating point the curve of in marks (Smith:
// mean, lower and upper stress; Haigh: mean and amplitude) lies on the axes, however far
// beyond the material's values it was entered. Nothing changes when no point is marked.
void HoldOperatingPoint(AxisRequest& request, DiagramCurves curves, const FatigueCurveInput& in);

}  // namespace vrk1
