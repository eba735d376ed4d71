#pragma once
// Two materials for the report tests: one with every block (fatigue, chemistry,
// designations, texts that HTML must escape) and one with only Rm and Re. Their values are
// those of the catalogue's rows, so that a sheet never shows a steel with another's values.
#include "material/current_material.h"
#include "util/code_pages.h"

namespace vrk1::testing {

inline CurrentMaterial FullSampleMaterial() {
  CurrentMaterial m;
  m.group = {5, Oem("Vergütungsstahl")};
  m.base = {"VER-09", "42CrMo4", "1.7225", 5,   1100, 900,
            210000,   10,        40,       0.3, 7.85, Oem("vergütet & <QT> \"fein\""),
            ""};
  m.fatigue = {"VER-09", 1080, 630, 495, 520, 300, 770, 805, 515, ""};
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

// The full sample with the sources the catalogue gives 42CrMo4, the fatigue source long
// enough to need more than one line.
inline CurrentMaterial SourcedSampleMaterial() {
  CurrentMaterial m = FullSampleMaterial();
  m.sources.text = {Oem("EN ISO 683-2:2018, d <= 16 mm, vergütet (+QT)"),
                    Oem("Schätzung: FKM-Richtlinie 6. Ausg. 2012, f_W,sigma 0,45, f_W,tau "
                        "0,577, n 1,056 (G 0,2/mm), M_sigma 0,285; ungekerbter polierter "
                        "Rundstab d = 10 mm, Stützzahl in sigma bW und tau W enthalten"),
                    "EN ISO 683-2:2018, Schmelzanalyse",
                    Oem("Vergleichstabelle Stahlschlüssel & <DIN>")};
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
