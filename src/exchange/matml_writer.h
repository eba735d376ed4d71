#pragma once
// Materials as a MatML 3.1 document (the NIST schema that Ansys Engineering Data and
// Granta exchange), valid against matml31.xsd. Per material: name, class (the group),
// specifications (material number, designations of other standards, the standard line),
// processing (the condition), source, composition ranges, and one PropertyData for every
// value the catalogue holds, its number in a ParameterValue whose ParameterDetails give
// the SI unit; the metadata names every property, parameter, unit, source and authority.
// The conventions followed are those of Ansys Engineering Data (see docs/decisions.md).
#include <string>
#include <vector>

#include "exchange/exchange_material.h"

namespace vrk1 {

// The document (UTF-8, LF line ends).
std::string MatmlDocument(const std::vector<ExchangeMaterial>& materials);

// Where the document keeps the ident code: a line of the material's notes.
inline constexpr const char* kMatmlIdentPrefix = "VRK1 Ident-Code: ";
// The authority of the material number, beside the standards of the designations.
inline constexpr const char* kMaterialNumberAuthority = "Werkstoffnummer";

}  // namespace vrk1
