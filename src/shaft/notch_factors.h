#pragma once
// DIN 743-2's notch factors β: from the form factor α and the support number n for a
// shoulder or circumferential groove, or from the experimental formulas for keyways and
// press fits, which hold for the test diameter d_BK = 40 mm and are taken to d by the
// geometric factor K3. Strengths in N/mm², lengths in mm.
#include "shaft/shaft_input.h"

namespace vrk1 {

// The diameter the experimental notch factors were measured at.
inline constexpr double kNotchTestDiameter = 40;

// A shoulder (d the smaller, D the larger diameter) or a circumferential groove (d the
// root, D the outer diameter), with the notch radius r.
struct NotchGeometry {
  NotchKind kind = NotchKind::Shoulder;  // Shoulder or Groove
  double d = 0, D = 0, r = 0;
  double Depth() const { return (D - d) / 2; }
};

// α = 1 + 1 / sqrt(A·r/t + 2·B·(r/d)·(1 + 2·r/d)² + C·(r/t)^z·d/D), A, B, C, z by notch
// and load (the shoulder's last term only; the groove has C = 0).
double FormFactor(const NotchGeometry& notch, ShaftLoad load);

// The related stress gradient G′ in 1/mm: shoulder 2.3·(1 + φ)/r, groove 2·(1 + φ)/r for
// tension and bending, 1.15/r and 1/r for torsion; φ = 1/(4·sqrt(t/r) + 2) while
// t/d <= 0.25, else 0.
double StressGradient(const NotchGeometry& notch, ShaftLoad load);

// n = 1 + sqrt(G′·mm)·10^−(0.33 + σS(d)/712 N/mm²), with the yield strength at the part's
// size, σS(d) = K1(d_eff)·σS(d_B), as the standard writes it.
double SupportNumber(double gradient, double yieldStrength);

// K3(d) = 1 − 0.2·lg α·lg(d/7.5)/lg 20 between 7.5 and 150 mm, 1 below, the 150 mm value
// above. For the experimental notch factors α is their β at d_BK.
double K3(double d, double alpha);

// The experimental notch factor at d_BK from the tensile strength at the part's size
// σB(d): keyway β_σ = 3.0·(σB/1000)^0.38, β_τ = 0.56·β_σ + 0.1 (both times 1.15 for two
// keys); press fit β_σ = 2.7·(σB/1000)^0.43, β_τ = 0.65·β_σ.
double KeywayNotchFactor(ShaftLoad load, double tensileStrength, int keys);
double PressFitNotchFactor(ShaftLoad load, double tensileStrength);
// β(d) = β(d_BK)·K3(d_BK)/K3(d), never below 1.
double NotchFactorAtDiameter(double betaAtTestDiameter, double d);

// DIN 743-1's raise of the yield strength by the notch's multiaxial stress, for a
// circumferential groove under tension or bending, by its notch factor: 1 below 1.5, 1.05
// below 2, 1.10 below 3, 1.15 from 3.
double YieldRaise(double beta);

// DIN 743-1's static support factor of a solid shaft: 1 for tension, 1.2 for bending and
// torsion; 1 throughout with a hard surface layer.
double StaticSupportFactor(ShaftLoad load, bool hardSurface);

}  // namespace vrk1
