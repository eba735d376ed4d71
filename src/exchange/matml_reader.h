#pragma once
// Reads the materials of a MatML 3.1 document: one written by this program, one exported
// by Ansys Engineering Data (the MatML_Doc inside its EngineeringData element, values in
// ParameterValues, qualifiers with a name attribute, a temperature as the independent
// parameter) or by Granta (values in the PropertyData's own Data, units in the
// PropertyDetails). Every value is turned into the unit the catalogue stores it in; a
// value whose units are unknown or measure something else, that is no finite number, or
// that the catalogue cannot hold, is refused naming the material, the property and the
// value.
#include <string>
#include <string_view>
#include <vector>

#include "exchange/exchange_material.h"
#include "util/outcome.h"

namespace vrk1 {

struct MatmlMaterial {
  ExchangeMaterial material;       // identCode: the one the file gives (ours), or ""
  std::string className;           // the first class named (UTF-8)
  std::vector<std::string> notes;  // what the reader did that the user should know (UTF-8)
};

// The materials of the document, in order; failed with a message (OEM) when the document
// is no XML, holds no MatML_Doc or no material, or a value is refused.
Result<std::vector<MatmlMaterial>> ReadMatml(std::string_view document);

}  // namespace vrk1
