#include "cad/pdf_device.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace vrk1 {
namespace {

constexpr double kDegToRad = std::numbers::pi / 180;
constexpr double kPointsPerMm = 72 / 25.4;
// The binary comment after the header line tells transfer programs the file is binary.
constexpr const char* kHeader = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
constexpr int kMaxSegmentDegrees = 90;

// A PDF string of Windows-1252 bytes: delimiters escaped, bytes past ASCII in octal so
// the file stays 7-bit.
std::string PdfString(std::string_view cp1252) {
  std::string out = "(";
  for (const char c : cp1252) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '(' || c == ')' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (byte >= 0x80) {
      char octal[5];
      std::snprintf(octal, sizeof octal, "\\%03o", byte);
      out += octal;
    } else {
      out.push_back(c);
    }
  }
  out.push_back(')');
  return out;
}

bool SameStroke(const SheetStroke& a, const SheetStroke& b) {
  return a.colour == b.colour && a.style == b.style && a.width == b.width;
}

}  // namespace

bool PdfDevice::Open(const std::string& fileName) {
  pageStroke_.reset();
  pageFill_.reset();
  return SheetDevice::Open(fileName);
}

std::string PdfDevice::Point(double x, double y) {
  return Number(x - xmin_) + " " + Number(y - ymin_) + " ";
}

std::string PdfDevice::ColourOperands(Rgb rgb) {
  return Number(((rgb >> 16) & 0xFF) / 255.0) + " " + Number(((rgb >> 8) & 0xFF) / 255.0) + " " +
         Number((rgb & 0xFF) / 255.0) + " ";
}

void PdfDevice::ApplyStroke() {
  const SheetStroke& stroke = Stroke();
  if (pageStroke_ && SameStroke(*pageStroke_, stroke)) return;
  body_ += ColourOperands(stroke.colour) + "RG " + Number(stroke.width) + " w [";
  const std::vector<double> dashes = DashPattern(stroke);
  for (std::size_t i = 0; i < dashes.size(); ++i) {
    if (i > 0) body_.push_back(' ');
    body_ += Number(dashes[i]);
  }
  body_ += "] 0 d\n";
  pageStroke_ = stroke;
}

void PdfDevice::ApplyFill(Rgb colour) {
  if (pageFill_ == colour) return;
  body_ += ColourOperands(colour) + "rg\n";
  pageFill_ = colour;
}

void PdfDevice::Line(double x1, double y1, double x2, double y2) {
  ApplyStroke();
  body_ += Point(x1, y1) + "m " + Point(x2, y2) + "l S\n";
}

void PdfDevice::ArcPath(double x, double y, double startDeg, double sweepDeg, double r) {
  const int segments = std::max(1, static_cast<int>(std::ceil(sweepDeg / kMaxSegmentDegrees)));
  const double step = sweepDeg / segments * kDegToRad;
  // The control points' distance along the tangents for a circular arc of angle step.
  const double k = 4.0 / 3.0 * std::tan(step / 4) * r;
  double t = startDeg * kDegToRad;
  body_ += Point(x + r * std::cos(t), y + r * std::sin(t)) + "m\n";
  for (int i = 0; i < segments; ++i) {
    const double t1 = t + step;
    const double x0 = x + r * std::cos(t), y0 = y + r * std::sin(t);
    const double x3 = x + r * std::cos(t1), y3 = y + r * std::sin(t1);
    body_ += Point(x0 - k * std::sin(t), y0 + k * std::cos(t)) +
             Point(x3 + k * std::sin(t1), y3 - k * std::cos(t1)) + Point(x3, y3) + "c\n";
    t = t1;
  }
}

void PdfDevice::Circle(double x, double y, double r) {
  ApplyStroke();
  ArcPath(x, y, 0, 360, std::fabs(r));
  body_ += "h S\n";
}

void PdfDevice::DrawArc(double x, double y, double startDeg, double sweepDeg, double r) {
  ApplyStroke();
  ArcPath(x, y, startDeg, sweepDeg, r);
  body_ += "S\n";
}

void PdfDevice::Solid(const std::array<double, 8>& c) {
  // DXF corner order crosses the third and fourth corner.
  ApplyFill(Stroke().colour);
  body_ += Point(c[0], c[1]) + "m " + Point(c[2], c[3]) + "l " + Point(c[6], c[7]) + "l " +
           Point(c[4], c[5]) + "l h f\n";
}

void PdfDevice::DrawText(const SheetText& text) {
  ApplyFill(Stroke().colour);
  body_ += "BT /F1 " + Number(text.fontSize) + " Tf " + Number(text.a) + " " + Number(text.b) +
           " " + Number(text.c) + " " + Number(text.d) + " " + Point(text.x, text.y) + "Tm " +
           PdfString(text.cp1252) + " Tj ET\n";
}

std::string PdfDevice::Document() {
  const std::string width = Number((xmax_ - xmin_) * kPointsPerMm);
  const std::string height = Number((ymax_ - ymin_) * kPointsPerMm);
  const Rgb background = Background();
  std::string content = "2.8346457 0 0 2.8346457 0 0 cm 1 j\n" + ColourOperands(background) +
                        "rg 0 0 " + Number(xmax_ - xmin_) + " " + Number(ymax_ - ymin_) +
                        " re f\n" + body_;

  std::string pdf = kHeader;
  std::vector<std::size_t> offsets;
  auto object = [&](const std::string& body) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  object("<< /Type /Catalog /Pages 2 0 R >>");
  object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + width + " " + height +
         "] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>");
  object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  object("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
         "\nendstream");
  object("<< /Producer (KORVANE VRK1) >>");

  const std::size_t xref = pdf.size();
  // Every entry is exactly 20 bytes: ten digits of offset, five of generation, the type
  // and a two-byte line end.
  pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) +
         " /Root 1 0 R /Info 6 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

}  // namespace vrk1
