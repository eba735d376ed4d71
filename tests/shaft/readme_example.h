// The README's worked example, shared by the tests and the screenshot tool: 42CrMo4 of
// d <= 16 mm (the catalogue's VER-09, with VER-44 holding 40 < d <= 100 mm), a shoulder
// 50/60 with r = 2 mm and Rz 6.3 µm, rotating bending 1500 N·m, torque 2000 ± 500 N·m.
#pragma once

#include "material/current_material.h"
#include "shaft/shaft_input.h"
#include "util/code_pages.h"

namespace vrk1::testing {

inline CurrentMaterial ReadmeSteel() {
  CurrentMaterial m;
  m.group = {3, Oem("Vergütungsstahl")};
  m.base.groupNo = 3;
  m.base.identCode = "VER-09";
  m.base.name = "42CrMo4";
  m.base.materialNo = "1.7225";
  m.base.rm = 1100;
  m.base.re = 900;
  m.hasFatigue = true;
  m.fatigue = {"VER-09", 1080, 630, 495, 520, 300, 770, 805, 515, ""};
  m.size.size = {0, 16};
  m.size.siblings = {{"VER-44", {40, 100}, 900, 650}};
  return m;
}

inline ShaftInput ReadmeShoulder() {
  ShaftInput in;
  in.notch = NotchKind::Shoulder;
  in.d = 50;
  in.D = 60;
  in.r = 2;
  in.rz = 6.3;
  in.loads = {{{0, 0}, {0, 1500}, {2000, 500}}};
  return in;
}

}  // namespace vrk1::testing
