#pragma once
// The safety factors at the operating point, read from the Haigh envelope the diagrams
// draw (HaighEnvelope) with the strengths scaled for the thickness: against fatigue at
// constant mean stress (overload case F1) and at constant stress ratio (F2, along the ray
// from the origin), and against the static limit of the load case.
#include <optional>
#include <string>
#include <vector>

#include "diagrams/stress_input.h"
#include "util/math_helpers.h"
#include "util/settings.h"

namespace vrk1 {

struct CurrentMaterial;
struct NumberSettings;

inline constexpr const char* kOutsideEnvelopeText = "Betriebspunkt außerhalb der Dauerfestigkeit";
inline constexpr const char* kSafetyTitle = "Sicherheit im Betriebspunkt";
// What S_D stands for: the material's strength, not the part's (UTF-8; Oem() it).
inline constexpr const char* kSafetyScope =
    "Werkstoff, ungekerbter polierter Stab, ohne Kerb- und Oberflächeneinfluss";

struct SafetyFactors {
  // S_D: the envelope's amplitude over σa; none without amplitude (no fatigue load).
  std::optional<double> constantMean;   // at the operating point's mean stress (F1)
  std::optional<double> constantRatio;  // along the ray through the operating point (F2)
  double staticLimit = 0;               // S_F = F / (|σm| + |σa|)
  // The material has no yield point (Re = Rm): F is its fracture strength, and the static
  // factor is against fracture.
  bool againstFracture = false;
  // The point lies outside the envelope (or beyond F): some factor is below 1.
  bool Outside() const;
};

// The amplitude the envelope allows at mean stress x (0 beyond its end).
double EnvelopeAmplitudeAt(const std::vector<Point2D>& envelope, double x);
// The factor t by which the point (m, a) reaches the envelope along the ray from the
// origin; where two branches meet the ray, the nearer counts.
double EnvelopeRayFactor(const std::vector<Point2D>& envelope, double m, double a);

// For the strengths F, W, Sch and the operating point σm, σa, all in one unit. A mean
// stress below 0 counts by its size, as a torsion's does; the compressive side of the
// envelope is taken to be no wider than the tensile. None when σm = σa = 0.
std::optional<SafetyFactors> SafetyAt(double F, double W, double Sch, double sigmaM, double sigmaA);
// For the material at its thickness and the stress input's load case; none without an
// operating point or when the load case lacks a value (MissingFatigueValue says which).
std::optional<SafetyFactors> OperatingPointSafety(const CurrentMaterial& material,
                                                  const StressInput& stress, SizeInfluence model);

// The static factor's label and symbol: "Fließgrenze" and "S_F", or "Bruch" and "S_B".
const char* StaticSafetyLabel(const SafetyFactors& safety);
const char* StaticSafetySymbol(const SafetyFactors& safety);

// The smaller of S_D F1 and F2, the one a design has to meet; none without either.
std::optional<double> LeastFatigueSafety(const SafetyFactors& safety);
// Where S_D is taken (OEM): "bei Sigma m 150, Sigma a 120 MPa, Biegung, d = 40 mm", in the
// configured units; "ohne Betriebspunkt (Bearbeiten, Spannung)" without one.
std::string OperatingPointText(const StressInput& stress, double thickness,
                               const NumberSettings& numbers);

// A factor to two decimals, or "-" when there is none.
std::string FormatSafety(const NumberSettings& numbers, std::optional<double> factor);

// The lines of the diagrams' text column (OEM): the title, the factors
// (SafetyFactorLines), what they stand for (SafetyMeaningLines, without the title) and,
// for a point outside, kOutsideEnvelopeText.
std::vector<std::string> SafetyColumnLines(const SafetyFactors& safety,
                                           const NumberSettings& numbers);
// "S_D F1 = …", "S_D F2 = …", "S_F = …" (or "S_B = …"), OEM.
std::vector<std::string> SafetyFactorLines(const SafetyFactors& safety,
                                           const NumberSettings& numbers);
// The title and what S_D covers, in lines short enough for the column (OEM); the title
// left out with withTitle false.
std::vector<std::string> SafetyMeaningLines(bool withTitle = true);

}  // namespace vrk1
