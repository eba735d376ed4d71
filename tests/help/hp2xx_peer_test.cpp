// Every shipped help picture drawn by our interpreter and by hp2xx (Debian's package,
// "-m gpt" lists its polylines in true size) gives the same lines within a tolerance.
// Labels are left out on both sides: hp2xx draws them with its own stroke font, so it
// cannot judge LB, SI, DI or the umlauts of CS 3.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "help/help_catalogue.h"
#include "help/hpgl_interpreter.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "util/math_helpers.h"
#include "util/platform/file_io.h"

namespace vrk1 {
namespace {

const std::string kHelpFolder = std::string(VRK1_SOURCE_DIR) + "/data/help";
constexpr double kTolerance = 0.1;  // mm; hp2xx writes 3 decimals and draws arcs as chords
constexpr double kStep = 0.5;       // mm between the points compared along each line

struct Segment {
  double x1, y1, x2, y2;
};

// Our lines; circles and arcs as chords of 2 degrees.
class SegmentCanvas : public HpglCanvas {
 public:
  std::vector<Segment> segments;
  void Line(double x1, double y1, double x2, double y2) override {
    segments.push_back({x1, y1, x2, y2});
  }
  void Circle(double x, double y, double r) override { Arc(x, y, 0, 360, r); }
  void Arc(double cx, double cy, double startDeg, double endDeg, double r) override {
    const int steps = std::max(1, static_cast<int>(std::ceil((endDeg - startDeg) / 2)));
    for (int i = 0; i < steps; ++i) {
      const double a = DegToRad(startDeg + (endDeg - startDeg) * i / steps);
      const double b = DegToRad(startDeg + (endDeg - startDeg) * (i + 1) / steps);
      Line(cx + r * std::cos(a), cy + r * std::sin(a), cx + r * std::cos(b), cy + r * std::sin(b));
    }
  }
  void TextStyle(double, double, double) override {}
  void Text(std::string_view, double, double) override {}
  void Colour(int) override {}
};

std::string WithoutLabels(std::string data) {
  for (size_t at = data.find("LB"); at != std::string::npos; at = data.find("LB", at)) {
    const size_t end = data.find('\x03', at);
    data.erase(at, end == std::string::npos ? std::string::npos : end - at + 1);
  }
  return data;
}

// hp2xx's gnuplot listing: "#PU" or "#PD" lines, each followed by a point "x  y".
std::vector<Segment> ReadGnuplot(const std::string& text) {
  std::vector<Segment> segments;
  std::istringstream in(text);
  std::string line;
  bool down = false;
  double x = 0, y = 0;
  while (std::getline(in, line)) {
    if (line.rfind("#PD", 0) == 0) down = true;
    if (line.rfind("#PU", 0) == 0 || line.rfind("#PA", 0) == 0) down = false;
    if (line.empty() || line[0] == '#') continue;
    double nx = 0, ny = 0;
    std::istringstream(line) >> nx >> ny;
    if (down && (nx != x || ny != y)) segments.push_back({x, y, nx, ny});
    x = nx;
    y = ny;
  }
  return segments;
}

double Distance(double px, double py, const Segment& s) {
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((px - s.x1) * dx + (py - s.y1) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (s.x1 + t * dx), py - (s.y1 + t * dy));
}

// The points along `from` that lie farther than the tolerance from every line of `to`.
int PointsAway(const std::vector<Segment>& from, const std::vector<Segment>& to) {
  int away = 0;
  for (const Segment& s : from) {
    const double length = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
    const int n = std::max(1, static_cast<int>(length / kStep));
    for (int i = 0; i <= n; ++i) {
      const double px = s.x1 + (s.x2 - s.x1) * i / n, py = s.y1 + (s.y2 - s.y1) * i / n;
      double best = 1e9;
      for (const Segment& t : to) best = std::min(best, Distance(px, py, t));
      if (best > kTolerance) ++away;
    }
  }
  return away;
}

TEST(Hp2xxPeerTest, ShippedPicturesDrawTheSameLines) {
  const auto pictures = ReadCatalogue(kHelpFolder + "/vrk1.dbh");
  ASSERT_TRUE(pictures);
  testing::TempFolder folder;
  for (const CataloguePicture& picture : *pictures) {
    SCOPED_TRACE(picture.name);
    const auto data = platform::ReadWholeFile(kHelpFolder + "/" + picture.name + ".plt");
    ASSERT_TRUE(data);
    const std::string lines = WithoutLabels(*data);
    const std::string in = folder / (picture.name + ".plt");
    const std::string out = folder / (picture.name + ".gpt");
    std::ofstream(in, std::ios::binary) << lines;
    // True size with the sheet's origin fixed, so that 40 plotter units are 1 mm.
    const testing::ProgramRun run = testing::RunProgram(
        "/usr/bin/hp2xx",
        {"-q", "-m", "gpt", "-t", "-x", "0", "-X", "6400", "-y", "0", "-Y", "4800", "-f", out, in});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Segment> theirs = ReadGnuplot(platform::ReadWholeFile(out).value_or(""));
    SegmentCanvas ours;
    DrawHpgl(lines, ours);
    ASSERT_GT(ours.segments.size(), 10u);
    ASSERT_GT(theirs.size(), 10u);
    EXPECT_EQ(PointsAway(ours.segments, theirs), 0);
    EXPECT_EQ(PointsAway(theirs, ours.segments), 0);
  }
}

}  // namespace
}  // namespace vrk1
