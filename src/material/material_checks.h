#pragma once
// The checks the material data form applies to the values it takes, for materials that
// arrive another way (an import): every number in its plausible range, Re not above Rm,
// each element's minimum not above its maximum, no control character in a text. The
// form checks the texts typed into it with the same ranges and words its refusals with
// the same messages.
#include <optional>
#include <string>

#include "material/current_material.h"
#include "util/number_settings.h"

namespace vrk1 {

// "Streckgrenze Re: größer als die Zugfestigkeit Rm !" (OEM).
std::string YieldAboveTensileRefusal();
// "<element label>: Min. % größer als Max. % !" (OEM); element 0..17.
std::string CompositionOrderRefusal(int element);
// The caption of an element's minimum or maximum: "Chrom Cr Min. %" (OEM).
std::string CompositionLabel(int element, bool maximum);

// The first value of the material the data form would refuse, naming the field and the
// value found ("Zugfestigkeit Rm = 9999 MPa: Gültiger Wertebereich: 1 .. 5000 MPa oder 0
// (kein Wert) !", OEM); nothing when the form would take every value. Stresses are
// named in the unit system of numbers.
std::optional<std::string> RefusedMaterialValues(const CurrentMaterial& material,
                                                 const NumberSettings& numbers);

}  // namespace vrk1
