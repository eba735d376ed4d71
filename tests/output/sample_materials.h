#pragma once
// Two materials for the report tests: one with every block (fatigue, chemistry,
// designations, texts that HTML must escape) and one with only Rm and Re.
#include "material/current_material.h"
#include "util/code_pages.h"

namespace vrk1::testing {

inline CurrentMaterial FullSampleMaterial() {
  CurrentMaterial m;
  m.group = {5, Oem("Vergütungsstahl")};
  m.base = {"VER-09", "42CrMo4", "1.7225", 5,   1100, 900,
            210000,   10,        40,       0.3, 7.85, Oem("vergütet & <QT> \"fein\""),
            ""};
  m.fatigue = {"VER-09", 1070, 620, 440, 550, 330, 800, 990, 560, ""};
  m.chem.identCode = "VER-09";
  m.chem.minPct = {0.38, 0, 0.6, 0, 0, 0.9, 0.15};
  m.chem.maxPct = {0.45, 0.4, 0.9, 0.025, 0.035, 1.2, 0.3};
  m.comp.identCode = "VER-09";
  m.comp.designation = {"42CrMo4", "1.7225", "",     "42 CrMo 4", "",
                        "42 CD 4", "708M40", "",     "SCM440",    "2244",
                        "",        "",       "4140", "",          Oem("Wälzlager & Wellen")};
  m.hasFatigue = m.hasChem = m.hasComp = true;
  m.shearModulus = 210000 / 2.6;
  return m;
}

inline CurrentMaterial PlainSampleMaterial() {
  CurrentMaterial m;
  m.group = {1, "Baustahl"};
  m.base.identCode = "BAU-01";
  m.base.name = "S235JR";
  m.base.materialNo = "1.0038";
  m.base.groupNo = 1;
  m.base.rm = 360;
  m.base.re = 235;
  return m;
}

}  // namespace vrk1::testing
