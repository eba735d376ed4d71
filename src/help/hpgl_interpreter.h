#pragma once
// Draws an HP-GL/2 help picture: the subset of the plotter language the help pictures
// use. 1 plotter unit is 0.025 mm of the sheet.
//
// Understood: PU, PD and PA with absolute coordinate pairs, SP (pens 1..7 in the plot
// window's colours, other pens as the colour of their number), CI, AA, SI, DI, CS (set 3
// turns "}" after A, O, U, a, o, u into the umlaut), LB up to the end-of-text character
// (code 3) and PE in base 64 and base 32 with the flags ":", "<", ">", "=" and "7". Every
// other command is passed over up to the next ";". Drawing stops at the end of the data,
// inside a command cut off by it too.
#include <string_view>

#include "help/hpgl_canvas.h"

namespace vrk1 {

inline constexpr double kMillimetresPerPlotterUnit = 0.025;

// The plot window colour of an HP-GL pen.
int HpglPenColour(int pen);

// A number of an encoded polyline: the magnitude and the sign, which the least
// significant bit of the encoded value carries.
struct PeNumber {
  long long magnitude = 0;
  bool negative = false;
  double Value() const { return negative ? -double(magnitude) : double(magnitude); }
};

// Decodes one number from the encoded characters at text[pos...] (base 64 or 32),
// advancing pos past it. A number cut off by ";" or the end of the text ends there.
// Characters that carry no digit (blanks, line ends) are passed over.
PeNumber DecodePeNumber(std::string_view text, size_t& pos, bool base32);

void DrawHpgl(std::string_view data, HpglCanvas& canvas);

}  // namespace vrk1
