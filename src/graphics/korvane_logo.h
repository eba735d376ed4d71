#pragma once

namespace vrk1 {

class PlotModel;

// The maker's logo: filled quadrilaterals in colours 9 and 13 inside -1..38 x -1..33,
// drawn in a window of its own; the pen is left at the logo's origin.
void DrawKorvaneLogo(PlotModel& plot);

}  // namespace vrk1
