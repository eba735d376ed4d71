#pragma once
// The check of a shaft section to DIN 743-1 to -3 (2012): the component fatigue strengths
// σ_zdWK, σ_bWK, τ_tWK from the material's fatigue strengths with the size, notch, surface
// and treatment factors, the mean stress sensitivity ψ, the equivalent mean stress and the
// component amplitude strengths σ_ADK for the overload case; the component yield strengths
// with K2F and γF; the safeties against fatigue S_D and against yield S_F with tension,
// bending and torsion combined as the standard combines them. Stresses in N/mm².
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "shaft/shaft_input.h"

namespace vrk1 {

// A value, or why DIN 743 gives none (OEM); the caller shows the reason.
template <typename T>
struct Checked {
  std::optional<T> value;
  std::string refusal;
  explicit operator bool() const { return value.has_value(); }
};

// The material values the check starts from.
struct ShaftMaterial {
  std::string name;                 // OEM, for the sheet
  double tensileStrength = 0;       // σB(d_B): Rm where the values hold
  double yieldStrength = 0;         // σS(d_B): Re there
  std::array<double, 3> fatigue{};  // σzdW, σbW, τtW of the unnotched polished test bar; 0: none
  // The test bar's diameter: 7.5 mm for DIN 743-3's values, where K2 = 1; the geometric
  // factor is taken relative to it, K2(d)/K2(bar), at most 1, so that a bar's support
  // counted in its values is not counted again.
  double fatigueBar = 7.5;
  // K1(d_eff) of the tensile and the yield strength relative to the size the values hold
  // for, at most 1. The fatigue strengths follow the tensile strength.
  double k1Tensile = 1, k1Yield = 1;
  std::vector<std::string> sizeNotes;  // OEM: the size model and where the values come from
};

// Every factor of one kind of stress. Optional values belong to one way of finding β only.
struct LoadFactors {
  double mean = 0, amplitude = 0, maximum = 0;     // nominal stresses
  std::optional<double> alpha, gradient, support;  // α, G′ (1/mm), n
  std::optional<double> betaAtTest, k3AtTest, k3;  // β(d_BK), K3(d_BK), K3(d)
  double beta = 1;
  double k2 = 1;                 // geometric size factor; 1 for tension
  double kF = 1;                 // K_Fσ or K_Fτ
  double k = 1;                  // K_σ or K_τ = (β/K2 + 1/K_F − 1)/K_V
  bool hasFatigueValue = false;  // the material holds the test bar's fatigue strength
  double fatigueStrength = 0;    // K1·σ_W(d_B)
  double wk = 0;                 // σ_WK = K1·σ_W(d_B)/K
  double psi = 0;                // ψ = σ_WK/(2·K1·σB(d_B) − σ_WK)
  std::optional<double> adk;     // σ_ADK; none without amplitude in overload case 2
  double k2F = 1, gammaF = 1;
  double fk = 0;  // σ_FK = K1·K2F·γF·σS(d_B), torsion divided by √3

  bool Loaded() const { return mean != 0 || amplitude != 0; }
};

struct ShaftResult {
  double nominalDiameter = 0;    // d of stresses, K2 and K3
  double effectiveDiameter = 0;  // d_eff of K1
  double tensileStrength = 0;    // σB(d) = K1·σB(d_B)
  double yieldStrength = 0;      // σS(d) = K1·σS(d_B)
  double kV = 1;
  bool hardSurface = false;
  double equivalentMean = 0;            // σ_mv = sqrt((σzdm + σbm)² + 3·τtm²)
  double equivalentShearMean = 0;       // τ_mv = σ_mv/√3
  std::array<LoadFactors, 3> loads{};   // by ShaftLoad
  std::optional<double> fatigueSafety;  // S_D; none without amplitude
  double yieldSafety = 0;               // S_F
  double requiredSafety = 1.2;

  const LoadFactors& Of(ShaftLoad load) const { return loads[LoadIndex(load)]; }
  bool FatigueFulfilled() const { return !fatigueSafety || *fatigueSafety >= requiredSafety; }
  bool YieldFulfilled() const { return yieldSafety >= requiredSafety; }
  bool Fulfilled() const { return FatigueFulfilled() && YieldFulfilled(); }
};

// The nominal stresses of the input at the nominal diameter: σ = 4F/(πd²), 32M/(πd³),
// τ = 16T/(πd³), or the stresses as entered.
std::array<MeanAmplitude, 3> NominalStresses(const ShaftInput& input);

// The check of a valid input (ShaftInputProblem has nothing to say) with the material's
// values. Refused when a loaded kind of stress lacks its fatigue strength, the strengths are
// missing, or the standard gives no K_V for the treatment at this diameter.
Checked<ShaftResult> CheckShaft(const ShaftInput& input, const ShaftMaterial& material);

// "erfüllt" or "nicht erfüllt" (UTF-8).
const char* VerdictText(bool fulfilled);

}  // namespace vrk1
