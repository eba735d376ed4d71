#include "cad/dxf_writer.h"

#include <cmath>
#include <cstdio>

#include "cad/cad_numbers.h"
#include "cad/cad_output_file.h"
#include "util/code_pages.h"
#include "util/platform/io_result.h"
#include "util/settings.h"
#include "util/strings.h"
#include "util/text_conversion.h"

namespace vrk1 {
namespace {

constexpr double kAngleTolerance = 1e-5;
// The layer table announces 24 entries whatever follows; readers take the entries.
constexpr int kLayerTableCount = 24;
constexpr int kMonochromeColour = 1;

// The code page a reader must decode the TEXT values with: the DOS code page when they
// are written unchanged, the Windows code page for converted texts and for the ASCII
// transcription (ASCII reads the same in it). Readers that find no declaration assume
// ANSI_1252 and garble DOS umlauts.
const char* DxfCodePage(int cadTextType) {
  return cadTextType == 2 || cadTextType == 3 ? "ANSI_1252" : "DOS850";
}

}  // namespace

bool ArcIsFullCircle(double startDeg, double endDeg) {
  const auto near = [](double a, double b) { return std::fabs(a - b) < kAngleTolerance; };
  return startDeg == endDeg || (near(startDeg, 0) && near(endDeg, 360)) ||
         (near(startDeg, 360) && near(endDeg, 0));
}

DxfWriter::DxfWriter(const Settings& settings, CadOutputFile& out)
    : settings_(settings), out_(out) {}

void DxfWriter::Pair(int code, std::string_view value) {
  char group[8];
  std::snprintf(group, sizeof group, "%3d", code);
  out_.Line(group);
  out_.Line(value);
}

void DxfWriter::Real(int code, double value) {
  if (!WritableNumber(value)) out_.Refuse(kIoBadNumericFormat);
  Pair(code, DxfReal(settings_, value));
}

void DxfWriter::ShortReal(int code, double value) {
  if (!WritableNumber(value)) out_.Refuse(kIoBadNumericFormat);
  Pair(code, DxfShortReal(settings_, value));
}

void DxfWriter::Int(int code, int value) {
  Pair(code, std::to_string(value));
}

void DxfWriter::Header(double xmin, double ymin, double xmax, double ymax) {
  Pair(0, "SECTION");
  Pair(2, "HEADER");
  Pair(9, "$EXTMIN");
  Real(10, xmin);
  Real(20, ymin);
  Pair(9, "$EXTMAX");
  Real(10, xmax);
  Real(20, ymax);
  Pair(9, "$LIMMIN");
  Real(10, xmin);
  Real(20, ymin);
  Pair(9, "$LIMMAX");
  Real(10, xmax);
  Real(20, ymax);
  Pair(9, "$LTSCALE");
  Pair(40, "15");
  Pair(9, "$DWGCODEPAGE");
  Pair(3, DxfCodePage(settings_.numbers.CadTextType));
  Pair(0, "ENDSEC");
}

void DxfWriter::LineType(std::string_view name, std::string_view description, int elements,
                         std::string_view patternLength) {
  Pair(0, "LTYPE");
  Pair(2, name);
  Pair(70, "64");
  Pair(3, description);
  Pair(72, "65");
  Int(73, elements);
  Pair(40, patternLength);
}

void DxfWriter::Layer(std::string_view name, int colour, std::string_view lineType) {
  Pair(0, "LAYER");
  Pair(2, name);
  Pair(70, "0");
  Int(62, settings_.layerMonochrome ? kMonochromeColour : colour);
  Pair(6, lineType);
}

void DxfWriter::Tables(int layerSet) {
  Pair(0, "SECTION");
  Pair(2, "TABLES");

  Pair(0, "TABLE");
  Pair(2, "LTYPE");
  Pair(70, layerSet == kLayerSetSixteen ? "17" : layerSet == kLayerSetDiagrams ? "23" : "6");
  LineType("CONTINUOUS", "Ausgezogene Linie", 0, "0.0");
  LineType("DASHDOT", "--. --. --.-", 4, "1.0");
  Pair(49, "0.5");
  Pair(49, "-0.25");
  Pair(49, "0.0");
  Pair(49, "-0.25");
  LineType("DASHED", "- - - - - - ", 2, "0.375");
  Pair(49, "0.25");
  Pair(49, "-0.125");
  Pair(0, "ENDTAB");

  Pair(0, "TABLE");
  Pair(2, "LAYER");
  Int(70, kLayerTableCount);
  if (layerSet == kLayerSetSixteen) {
    for (int layer = 0; layer < 16; ++layer) Layer(std::to_string(layer), layer + 1, "CONTINUOUS");
  } else {
    Layer("0", 1, "CONTINUOUS");
    static constexpr const char* kLineTypes[] = {"DASHDOT", "DASHED", "CONTINUOUS", "CONTINUOUS",
                                                 "CONTINUOUS"};
    for (int pen = 1; pen <= 5; ++pen) {
      Layer(DxfLayerName(settings_, pen), settings_.cadLayers[pen - 1].colour, kLineTypes[pen - 1]);
    }
    if (layerSet == kLayerSetDiagrams) {
      for (int pen = 16; pen < 32; ++pen) {
        Layer(std::to_string(pen), settings_.pens[pen].colour, "CONTINUOUS");
      }
    }
  }
  Pair(0, "ENDTAB");

  Pair(0, "TABLE");
  Pair(2, "STYLE");
  Pair(70, "1");
  Pair(0, "STYLE");
  Pair(2, "STANDARD");
  Pair(70, "0");
  Pair(40, "0.0");
  Pair(41, "1.0");
  Pair(50, "0.0");
  Pair(71, "0");
  Pair(42, "3.5");
  Pair(3, Upper(settings_.cadTextStyle));
  Pair(4, "");
  out_.Line("0");
  out_.Line("ENDTAB");
  Pair(0, "ENDSEC");
}

void DxfWriter::BeginEntities() {
  Pair(0, "SECTION");
  Pair(2, "ENTITIES");
}

void DxfWriter::EndEntities() {
  Pair(0, "ENDSEC");
}

void DxfWriter::EndFile() {
  Pair(0, "EOF");
}

void DxfWriter::SelectLayer(int pen) {
  layer_ = DxfLayerName(settings_, pen);
}

void DxfWriter::EntityStart(std::string_view type) {
  Pair(0, type);
  Pair(8, layer_);
}

void DxfWriter::Line(double x1, double y1, double x2, double y2) {
  EntityStart("LINE");
  Real(10, x1);
  Real(20, y1);
  Real(11, x2);
  Real(21, y2);
}

void DxfWriter::Circle(double x, double y, double r) {
  EntityStart("CIRCLE");
  Real(10, x);
  Real(20, y);
  Real(40, r);
}

void DxfWriter::Arc(double x, double y, double startDeg, double endDeg, double r) {
  if (ArcIsFullCircle(startDeg, endDeg)) {
    Circle(x, y, r);
    return;
  }
  EntityStart("ARC");
  Real(10, x);
  Real(20, y);
  Real(40, r);
  Real(50, startDeg);
  Real(51, endDeg);
}

void DxfWriter::Text(std::string_view text, double x, double y, const CadTextState& style) {
  EntityStart("TEXT");
  Real(10, x);
  Real(20, y);
  Real(40, style.height);
  Pair(1, CadText(settings_.numbers, text));
  Pair(7, "STANDARD");
  ShortReal(41, style.widthFactor);
  ShortReal(50, style.angle);
  ShortReal(51, style.slant);
}

void DxfWriter::Solid(const std::array<double, 8>& c) {
  EntityStart("SOLID");
  for (int corner = 0; corner < 4; ++corner) {
    Real(10 + corner, c[2 * corner]);
    Real(20 + corner, c[2 * corner + 1]);
  }
}

void DxfWriter::Insert(std::string_view blockName, double x, double y, double angle, double xScale,
                       double yScale) {
  EntityStart("INSERT");
  Pair(2, blockName);
  Real(10, x);
  Real(20, y);
  Real(41, xScale);
  Real(42, yScale);
  Real(50, angle);
}

}  // namespace vrk1
