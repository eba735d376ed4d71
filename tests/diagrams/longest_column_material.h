#pragma once
// C45E (VER-03) as the sample catalogue holds it: the material with the longest text
// column there (41 lines with a project text line): every strength, designations in eleven
// standards and eight alloying elements.
#include "material/current_material.h"
#include "util/code_pages.h"

namespace vrk1::testing {

inline CurrentMaterial LongestColumnMaterial() {
  CurrentMaterial m;
  m.group = {3, Oem("Vergütungsstahl")};
  m.base = {"VER-03",
            "C45E",
            "1.1191",
            3,
            700,
            490,
            210000,
            14,
            35,
            0.3,
            7.85,
            "EN ISO 683-1, d <= 16 mm",
            Oem("vergütet (+QT)")};
  // The widest information line of the catalogue (35 characters, the field's width) in
  // place of C45E's own, so the column is also as wide as any the catalogue makes.
  m.base.info2 = Oem("ASTM B446-19, Stäbe geglüht Grade 1");
  m.fatigue = {"VER-03", 590, 345, 315, 340, 195, 490, 590, 345, "FKM aus Rm, Stahl"};
  m.hasFatigue = true;
  m.hasChem = true;
  const double minPct[] = {0.42, 0, 0.5, 0, 0, 0, 0, 0};
  const double maxPct[] = {0.50, 0.4, 0.8, 0.03, 0.035, 0.4, 0.1, 0.4};
  for (int k = 0; k < 8; ++k) m.chem.minPct[k] = minPct[k], m.chem.maxPct[k] = maxPct[k];
  m.hasComp = true;
  const char* designations[] = {"C45E", "1.1191", "",   "Ck 45", "",     "XC 45", "080M46", "C45",
                                "S45C", "1672",   "45", "C45k",  "1045", "",      ""};
  for (int i = 0; i < kDesignationCount; ++i) m.comp.designation[i] = designations[i];
  m.thickness = 40;
  return m;
}

}  // namespace vrk1::testing
