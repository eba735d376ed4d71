#pragma once
// The schematic stress–strain curve of a material, built from its tensile test values
// (Rm, Re, E, A5): the points the diagram draws, and the ones an FE program's plasticity
// is made from. Units are the caller's: strain in %, stresses and E in one stress unit.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vrk1 {

struct StrainStress {
  double strain = 0;  // %
  double stress = 0;
};

struct StressStrainCurve {
  enum class Shape {
    HookeOnly,  // no elongation given: only the elastic line is known
    Brittle,    // Re = Rm: fracture at the end of the elastic line
    Ductile,    // yield, hardening to Rm, necking to fracture
  };
  Shape shape = Shape::HookeOnly;
  // From the origin along the curve: the end of the Hooke line (εe, Re) is points[1];
  // a ductile curve goes on to fracture, its maximum (0.75·A, Rm) at maximumIndex.
  std::vector<StrainStress> points;
  size_t maximumIndex = 0;
  double yieldMarkHeight = 0;  // where the "E" mark stands above the yield point
};

// Group 1 (structural steels) with A > 9 % has a pronounced yield point: a plateau at Re
// of 0.1·A before hardening starts.
StressStrainCurve MakeStressStrainCurve(int64_t group, double Rm, double Re, double E, double A);

}  // namespace vrk1
