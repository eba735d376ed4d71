#pragma once
// The hardening of a material as FE programs take it (*PLASTIC): true stress over true
// plastic strain, made from the program's own stress–strain curve of the material (the
// curve the stress–strain diagram draws from Rm, Re, E and A5) up to its maximum at Rm.
// Past Rm the engineering curve falls through necking, which a material law must not
// take over.
//
// Engineering to true values: σt = σ · (1 + ε), εt = ln(1 + ε), plastic εp = εt − σt / E.
// The first point is the yield point, at plastic strain 0 by definition (its elastic
// true strain and σt / E differ by less than εe², rounding not physics).
#include <cstdint>
#include <vector>

namespace vrk1 {

struct PlasticPoint {
  double trueStress = 0;     // N/mm²
  double plasticStrain = 0;  // mm/mm
};

// Empty when the curve has no plastic part: no elongation stored (A5 = 0), a brittle
// material (Re = Rm), or E, Rm or Re missing. Stresses in N/mm², A in %.
std::vector<PlasticPoint> PlasticCurve(int64_t group, double Rm, double Re, double E, double A);

}  // namespace vrk1
