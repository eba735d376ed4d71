#pragma once
// The key of the combined Smith and Haigh diagrams: their three envelopes share one
// diagram, so a short line in each load case's pen with its name tells them apart.
#include <array>

#include "diagrams/diagram_frame.h"
#include "diagrams/diagram_plot.h"

namespace vrk1 {

// One row for each load case whose curve is drawn (drawn[0] tension/compression, [1]
// bending, [2] torsion), in the top left corner of the diagram: there the envelopes of
// both diagrams stay below their alternating strength W, well under F. Uses only the
// frame's placement.
void AddLoadCaseKey(DiagramPlot& plot, const DiagramFrame& frame, const std::array<bool, 3>& drawn);

}  // namespace vrk1
