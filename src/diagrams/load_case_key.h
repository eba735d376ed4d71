#pragma once
// The key of diagrams that draw several envelopes in one diagram (the combined Smith and
// Haigh diagrams, the comparison of materials): a short line in each envelope's pen with
// its name tells them apart.
#include <array>
#include <string>
#include <vector>

#include "diagrams/diagram_frame.h"
#include "diagrams/diagram_plot.h"

namespace vrk1 {

struct KeyRow {
  int pen = 0;
  std::string name;  // OEM
};

// The rows from top to bottom in the top left corner of the diagram: there the envelopes
// of Smith and Haigh diagrams stay below their alternating strength W, well under F.
// Uses only the frame's placement.
void AddCurveKey(DiagramPlot& plot, const DiagramFrame& frame, const std::vector<KeyRow>& rows);

// The combined diagrams' key: one row for each load case whose curve is drawn (drawn[0]
// tension/compression, [1] bending, [2] torsion).
void AddLoadCaseKey(DiagramPlot& plot, const DiagramFrame& frame, const std::array<bool, 3>& drawn);

}  // namespace vrk1
