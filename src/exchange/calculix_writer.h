#pragma once
// Materials as a CalculiX / Abaqus input include (*.inp): one *MATERIAL card each with
// *ELASTIC (E, ν), *DENSITY and *PLASTIC (true stress over plastic strain up to Rm), in
// the consistent unit system N, mm, s, t that the file names in a comment: stresses and E
// in N/mm², density in t/mm³ (1 kg/dm³ = 1e-9 t/mm³). Name, designation, ident code and
// sources stand in comment lines ("**") of at most 100 bytes, below the 132 the format
// allows.
//
// The card's name is the ident code. A name the format does not take (it must begin with
// a letter and hold only letters, digits, "_" and "-", at most 80 characters; CalculiX
// reads names in capitals) gets a safe name, and the comment above it gives the real one.
#include <string>
#include <vector>

#include "exchange/exchange_material.h"

namespace vrk1 {

// The file's text (UTF-8, LF line ends).
std::string CalculixMaterials(const std::vector<ExchangeMaterial>& materials);

// The material names of the cards, in order: the ident codes, made safe and distinct.
std::vector<std::string> CalculixMaterialNames(const std::vector<ExchangeMaterial>& materials);

}  // namespace vrk1
