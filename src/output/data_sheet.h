#pragma once
// The reports about the material database: the data sheet of the current material and
// the list of all materials, both written through the output channel.
#include <optional>
#include <string>

#include "diagrams/stress_input.h"
#include "material/current_material.h"
#include "output/output_channel.h"
#include "shaft/shaft_input.h"
#include "util/outcome.h"

namespace vrk1 {

class MaterialDatabase;

// The data sheet of the material on the target (0 = ask or the configured default):
// identification and values, the values scaled for the thickness with the configured size
// model (named there) when that changes them, the safety factors at the operating point
// when one is entered, the chemical composition and the international designations. Not done when
// nothing was delivered (invalid material, cancelled, failed write). Opens a material report on
// target under the program's header line ending in title, with the project's text lines, and starts
// page 1. nullopt: write the report; otherwise the result the command ends with (the report could
// not be opened, or was cancelled).
std::optional<Outcome> StartSheet(OutputChannel& channel, const std::string& title,
                                  ReportTarget target);

// A new header box (with the column heads for style 1) and a framed section title, with a
// second title line when subtitle is not empty.
void OutputSection(OutputChannel& channel, int style, const std::string& title,
                   const std::string& subtitle = "");

// A line as long as its text: cut into pieces that fit the frame on the text targets,
// one line on the others (HTML: after the table of the values above it).
void OutputLongLine(OutputChannel& channel, const std::string& text);

Outcome PrintDataSheet(OutputChannel& channel, const CurrentMaterial& material,
                       const StressInput& stress, ReportTarget target,
                       const std::optional<ShaftInput>& shaft = std::nullopt);

// The list of all materials of the base table in its default order, to "VRK1LIST.TXT"
// on the target. Reads through its own record buffer, so the current material stays as
// it was.
Outcome PrintMaterialList(OutputChannel& channel, MaterialDatabase& database, ReportTarget target);

}  // namespace vrk1
