#pragma once
// The stress figure of a value line: the number right-aligned in the unit system and its
// unit ("500 MPa" as " 500 MPa").
#include <string>

#include "util/number_settings.h"

namespace vrk1 {

// Fixed-point text of x at width and decimals, with the configured decimal places and
// decimal mark (the program-wide fixed-point rule).
std::string FixedText(const NumberSettings& numbers, int width, int decimals, double x);

// A stress in N/mm²: 4 places in MPa, or 6 places in psi (x 145.037), then the unit.
std::string StressValueText(const NumberSettings& numbers, double mpa);

}  // namespace vrk1
