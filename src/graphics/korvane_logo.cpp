#include "graphics/korvane_logo.h"

#include <array>

#include "graphics/plot_model.h"

namespace vrk1 {
namespace {

constexpr int kBlue = 9;
constexpr int kMagenta = 13;

struct Piece {
  int colour;
  std::array<double, 8> corners;  // polygon order
};

// A "K" of three strokes beside a stack of three blocks that step to the right.
constexpr std::array<Piece, 7> kPieces = {{
    {kBlue, {2, 2, 8, 2, 8, 30, 2, 30}},           // stem
    {kBlue, {8, 14, 14, 14, 25, 30, 19, 30}},      // upper arm
    {kMagenta, {11, 18, 20, 2, 26, 2, 15, 20}},    // leg
    {kMagenta, {28, 2, 36, 2, 36, 9, 28, 9}},      // lower block
    {kBlue, {29, 11, 37, 11, 37, 19, 29, 19}},     // middle block
    {kMagenta, {30, 21, 37, 21, 37, 30, 30, 30}},  // upper block
    {kBlue, {0, -1, 37, -1, 37, 0, 0, 0}},         // base line
}};

}  // namespace

void DrawKorvaneLogo(PlotModel& plot) {
  plot.Header(-1, -1, 38, 33);
  plot.SetLineStyle(0);
  for (const Piece& p : kPieces) {
    const auto& c = p.corners;
    plot.SetColor(p.colour);
    plot.Solid(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
  }
  plot.MoveTo(0, 0);
}

}  // namespace vrk1
