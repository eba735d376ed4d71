#pragma once
// Metric and English units. Stored values are always metric (stresses in MPa = N/mm²,
// lengths in mm); UnitSystem = 1 converts them only where they are shown or typed in.
#include <cstdint>
#include <string>
#include <string_view>

#include "util/number_settings.h"

namespace vrk1 {

inline constexpr double kMmToInch = 0.039370078740157480314;
inline constexpr double kInchToMm = 25.4;
inline constexpr double kMpaToPsi = 145.037;  // the program's factor, not 145.0377
inline constexpr double kPsiToMpa = 1.0 / 145.037;

// Stored value -> shown value and back.
double LengthToDisplay(const NumberSettings& s, double mm);
double LengthFromDisplay(const NumberSettings& s, double shown);
double StressToDisplay(const NumberSettings& s, double mpa);
double StressFromDisplay(const NumberSettings& s, double shown);

std::string StressUnitLabel(const NumberSettings& s);  // "psi" or "MPa"
std::string LengthUnitLabel(const NumberSettings& s);  // "in" or "mm"

// A typed stress (ParseFloat rules) in MPa; psi are converted in English units.
double ParseStress(const NumberSettings& s, std::string_view text);
// The same rounded to whole N/mm² (halves away from zero), held within the int64 range.
int64_t ParseStressInt(const NumberSettings& s, std::string_view text);

}  // namespace vrk1
