#pragma once
// A small catalogue in the layouts of the five material tables, made through the engine,
// for the tests of the material database.
//
// Groups 1 "Baustahl", 5 "Vergütungsstahl", 30 "Kunststoffe". Materials: "A10" (C45,
// group 5, every dependent row), "A1" (S235JR, group 1, fatigue and comparison rows but no
// chemistry row), "B1" ("Grauguß", group 1, no dependent rows), "X9" (group 99, which is
// missing). The dependent rows of "A10" come before those of "A1", so a search that
// matched key prefixes would find the wrong material.
#include <string>

#include "dbf/engine_settings.h"

namespace vrk1::testing {

// Creates vrk1typ, vrk1base, vrk1dyn, vrk1ch and vrk1comp in folder.
void MakeCatalogue(dbf::EngineContext& engine, const std::string& folder);

// Creates the source table vrk1src in folder, rows in this order: "A1" designations
// "Vergleichstabelle DIN", "A10" base values "EN 10083-2:2006, Tab. 3", "A10" of an
// unknown kind 9, "A1" base values "EN 10025-2:2019", "A10" fatigue strengths
// "Schätzung: FKM-Richtlinie 6. Ausg. 2012".
void MakeSourceTable(dbf::EngineContext& engine, const std::string& folder);

// A catalogue for the similar materials and the safety factors, in the same layouts.
// Groups 1 "Baustahl", 3 "Vergütungsstahl", 11 "Aluminium-Knetlegierung". "REF" (group 3)
// is the reference: Rm 600, Re 400, A5 20, E 210000, rho 7.85, σbW 300, and the worked
// fatigue example (Re 400,
// σW 200, σSch 300; bending σbF 600, σbW 300, σbSch 480; torsion τF 300, τW 180, τSch 270).
// Its neighbours differ by hand-picked percentages (similar_materials_test.cpp).
void MakeSimilarityCatalogue(dbf::EngineContext& engine, const std::string& folder);

// Overwrites bytes of field `field` (1-based) in record `record` of a table file.
void PatchField(const std::string& path, int record, int field, const std::string& bytes);

}  // namespace vrk1::testing
