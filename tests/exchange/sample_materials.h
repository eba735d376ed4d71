#pragma once
// Materials for the exchange tests: 42CrMo4 with the values of the shipped catalogue's
// VER-09 (EN ISO 683-2, d <= 16 mm), and a name and sources made to break every file
// format: "&", "<", quotes, a line-comment mark, umlauts, µ and Korean letters.
#include "exchange/exchange_material.h"

namespace vrk1::testing {

inline ExchangeMaterial Steel42CrMo4() {
  ExchangeMaterial m;
  m.identCode = "VER-09";
  m.name = "42CrMo4";
  m.materialNo = "1.7225";
  m.groupName = "Vergütungsstahl";
  m.info1 = "EN ISO 683-2, d <= 16 mm";
  m.info2 = "vergütet (+QT)";
  m.sizeClass = "d <= 16 mm";
  m.designations[0] = "42CrMo4";
  m.designations[1] = "1.7225";
  m.designations[12] = "4140";
  m.sources = {"EN ISO 683-2:2018, Tab. +QT", "Schätzung: FKM-Richtlinie 6. Ausg. 2012",
               "EN ISO 683-2:2018, Tab. 3", "Vergleichstabelle"};
  m.groupNo = 3;
  m.rm = 1100;
  m.re = 900;
  m.e = 210000;
  m.a5 = 10;
  m.z = 40;
  m.mue = 0.3;
  m.rho = 7.85;
  // σW, σSch, σbF, σbW, σbSch, τF, τW, τSch (kFatigueValues' order).
  m.fatigue = {495, 770, 1080, 520, 805, 630, 300, 515};
  m.minPct[0] = 0.38;  // C
  m.maxPct[0] = 0.45;
  m.minPct[5] = 0.9;  // Cr
  m.maxPct[5] = 1.2;
  m.maxPct[3] = 0.025;  // P, a bare maximum
  return m;
}

// The texts every writer must carry through unharmed.
inline constexpr const char* kHostileName = "A&B <C> \"D\" 'E' ; # ä µ 한국";
inline constexpr const char* kHostileSource = "Prüfung & Co <Labor> \"2024\" = µ-Probe 강철";

inline ExchangeMaterial HostileMaterial() {
  ExchangeMaterial m = Steel42CrMo4();
  m.identCode = "X&<ä\"1";
  m.name = kHostileName;
  m.groupName = "Gruppe <&>";
  m.sources[0] = kHostileSource;
  m.sources[1] = kHostileSource;
  return m;
}

}  // namespace vrk1::testing
