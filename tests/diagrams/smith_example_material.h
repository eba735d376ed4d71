#pragma once
// The Smith worked example, a material every diagram kind accepts: Re = 400, σW = 200,
// σSch = 300.
#include "material/current_material.h"

namespace vrk1::testing {

inline CurrentMaterial SmithExampleMaterial() {
  CurrentMaterial m;
  m.group = {1, "Baustahl"};
  m.base.groupNo = 1;
  m.base.name = "S400";
  m.base.identCode = "X1";
  m.base.rm = 600;
  m.base.re = 400;
  m.base.e = 200000;
  m.base.a5 = 20;
  m.fatigue = {"X1", 480, 280, 200, 260, 150, 300, 390, 250, ""};
  return m;
}

}  // namespace vrk1::testing
