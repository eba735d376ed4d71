#pragma once
// Units as MatML files state them: a list of units, each a name with a power ("kg",
// "m" to the power -3), sometimes one compound name ("N/mm^2", "g/cm^3"), and a factor.
// The reader turns every value into the SI unit the writer uses for its quantity (Pa,
// kg/m³, %, 1) and refuses units that do not measure that quantity, so that a density
// in g/cm³ is never taken as kg/m³ and a modulus in GPa never as MPa.
#include <optional>
#include <string>
#include <vector>

#include "exchange/matml_properties.h"

namespace vrk1 {

struct UnitTerm {
  std::string name;
  double power = 1;
};

struct StatedUnits {
  std::vector<UnitTerm> terms;  // empty: no unit stated (Unitless, or none)
  double factor = 1;            // the Units element's factor attribute
};

// The factor from values in these units to the quantity's SI unit, or nothing when the
// units are unknown or measure something else.
std::optional<double> FactorToSi(const StatedUnits& units, MatmlQuantity quantity);

// The units as a text for messages: "kg m^-3", "MPa", "ohne Einheit".
std::string UnitsText(const StatedUnits& units);

}  // namespace vrk1
