#pragma once
// A material as a FreeCAD material card, one material a file, with the values FreeCAD's
// FEM and material editor take: density, Young's modulus, Poisson's ratio, ultimate
// tensile strength and yield strength, written with the units FreeCAD writes them in
// ("7850 kg/m^3", "210000 MPa"). Name, description and source go into the card's general
// part.
//
// The 0.20 card (Debian 12's FreeCAD) is a list of "Key = Value" lines under section
// heads; its first two lines are comments FreeCAD reads as card name and author. The 1.x
// card is YAML: the general part and models named by their UUIDs (Father, MaterialStandard,
// LinearElastic), every value a double-quoted string.
#include <string>

#include "exchange/exchange_material.h"

namespace vrk1 {

std::string FreeCad020Card(const ExchangeMaterial& material);
std::string FreeCad1Card(const ExchangeMaterial& material);

// The card's file name without folder: the name with the characters a file name must not
// hold ("/", NUL, and a leading ".") replaced, and the extension "FCMat".
std::string FreeCadCardFileName(const ExchangeMaterial& material);

}  // namespace vrk1
