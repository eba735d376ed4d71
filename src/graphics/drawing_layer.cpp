#include "graphics/drawing_layer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <optional>

#include "graphics/cad_pens.h"
#include "util/code_pages.h"
#include "util/number_format.h"
#include "util/platform/clock.h"
#include "util/platform/directory.h"
#include "util/platform/file_io.h"
#include "util/platform/path_names.h"
#include "util/prompt_backend.h"
#include "util/settings.h"
#include "util/strings.h"
#include "util/units.h"

namespace vrk1 {
namespace {

constexpr const char* kErrorCaption = "Fehler : ";
constexpr const char* kInfoCaption = "Information";

// What the user sees as the device's name in messages.
constexpr std::array<const char*, kCadDeviceCount> kDeviceNames = {
    "", "DXF", "IGES", "Bildschirm", "PLOTRUN", "TXT", "SVG", "PDF"};
// File extension of the file devices; empty for the others.
constexpr std::array<const char*, kCadDeviceCount> kExtensions = {"", "dxf", "igs", "",
                                                                  "", "txt", "svg", "pdf"};

constexpr const char* kPlotrunFile = "plotrun.dxf";
constexpr int kFramePen = 19;
constexpr int kStatusPen = 30;
constexpr std::size_t kStatusProjectLength = 120;

bool IsDevice(int device, CadDeviceNumber number) {
  return device == static_cast<int>(number);
}

std::string InFolder(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

std::string TwoDigits(int v) {
  return std::string{char('0' + v / 10 % 10), char('0' + v % 10)};
}

// Date as the configured date format shows it, then the time.
std::string DateTimeText(int dateFormat, const std::tm& t) {
  const std::string d = TwoDigits(t.tm_mday), m = TwoDigits(t.tm_mon + 1);
  const std::string y = std::to_string(t.tm_year + 1900);
  std::string date;
  switch (dateFormat) {
    case 2:
      date = m + "/" + d + "/" + y;
      break;
    case 3:
      date = y + "/" + m + "/" + d;
      break;
    case 4:
      date = d + "/" + m + "/" + y;
      break;
    default:
      date = d + "." + m + "." + y;
      break;
  }
  return date + "  " + TwoDigits(t.tm_hour) + ":" + TwoDigits(t.tm_min) + ":" + TwoDigits(t.tm_sec);
}

// A CAD setting no drawing file can carry (a text width factor of 1e300) is named before
// the drawing starts; found while writing, it was only "Falsches numerisches Format".
std::optional<std::string> UnusableCadSetting(const Settings& s) {
  constexpr double kLimit = 1000;
  const struct {
    const char* label;  // as the configuration file labels it
    double value;
  } kSettings[] = {{"Textbreitenfaktor CAD", s.cadTextWidthFactor}, {"Textwinkel", s.cadTextAngle}};
  for (const auto& setting : kSettings) {
    if (std::isfinite(setting.value) && std::fabs(setting.value) <= kLimit) continue;
    char shown[32];
    const auto end = std::to_chars(shown, shown + sizeof shown, setting.value).ptr;
    return std::string("CAD-Einstellung \"") + setting.label + "\" = " + std::string(shown, end) +
           " ist unbrauchbar (erlaubt: -1000 .. 1000)";
  }
  return std::nullopt;
}

}  // namespace

DrawingLayer::DrawingLayer(const Settings& settings, const PromptState& flags,
                           PromptBackend& prompts)
    : settings_(settings), flags_(flags), prompts_(prompts) {}

DrawingLayer::~DrawingLayer() = default;

void DrawingLayer::RegisterDevice(CadDeviceNumber number, std::unique_ptr<CadDevice> device) {
  devices_[static_cast<int>(number)] = std::move(device);
}

Outcome DrawingLayer::ReportError(std::string_view utf8Text) {
  if (flags_.MessagesEnabled) prompts_.ShowMessage(kErrorCaption, Utf8ToCp1252(utf8Text));
  return Outcome::Failed(std::string(utf8Text));
}

Outcome DrawingLayer::CadOpen(int device, std::string_view drawingName) {
  device_ = nullptr;
  requestedDevice_ = device;
  originX_ = originY_ = 0;
  alignH_ = alignV_ = kAlignStart;
  lineSpacing_ = 1;
  if (IsDevice(device, CadDeviceNumber::kAsk)) {
    if (!chooser_) {
      return ReportError(
          "Die Auswahl des CAD-Ausgabegeräts ist in dieser Version nicht verfügbar.");
    }
    std::optional<int> chosen = chooser_(chosenDevice_);
    if (!chosen) return Outcome::Cancelled();
    device = chosenDevice_ = *chosen;
  }
  if (device < 1 || device >= kCadDeviceCount) {
    return ReportError("Ungültiges CAD-Ausgabegerät " + std::to_string(device) + ".");
  }
  cadDevice_ = device;
  CadDevice* target = devices_[device].get();
  if (!target) {
    return ReportError("Ausgabegerät " + std::to_string(device) + " (" + kDeviceNames[device] +
                       ") ist in dieser Version nicht verfügbar.");
  }
  if (const std::optional<std::string> problem = UnusableCadSetting(settings_)) {
    return ReportError(*problem);
  }
  Result<std::string> fileName = ChooseFileName(device, drawingName);
  if (!fileName) return fileName.What();
  drawingFileName_ = *fileName;
  // The device has reported why it cannot open.
  if (!target->Open(drawingFileName_)) return Outcome::Failed();
  device_ = target;
  device_->LineStyle(0);
  return Outcome::Done();
}

Result<std::string> DrawingLayer::ChooseFileName(int device, std::string_view drawingName) {
  if (IsDevice(device, CadDeviceNumber::kScreen)) return std::string();
  if (IsDevice(device, CadDeviceNumber::kPlotrun)) {
    std::string name = InFolder(settings_.runFolder, kPlotrunFile);
    prompts_.ShowMessage(kInfoCaption, OemToAnsi(name) + " wird geplottet..");
    return name;
  }
  const std::string extension = kExtensions[device];
  std::string name;
  if (job_.batchCad) {
    name = job_.projectName + "." + extension;
  } else {
    // The project's name (as typed, it may carry a folder and ".vrk") or the drawing's,
    // as a file of the device's type in the CAD folder.
    const std::string stem =
        job_.projectName.empty() ? Lower(drawingName) : platform::FileNameOf(job_.projectName);
    FileDialogRequest request;
    request.caption = std::string(kDeviceNames[device]) + "-Zeichnung speichern";
    request.folder = OemToAnsi(settings_.cadFolder);
    request.filter = std::string(kDeviceNames[device]) + " (*." + extension + ")";
    request.name = OemToAnsi(platform::WithExtension(stem, extension));
    std::optional<std::string> answer = prompts_.AskSaveFile(request);
    if (!answer || answer->empty()) return Outcome::Cancelled();
    name = platform::WithTypeExtension(AnsiToOem(*answer), extension);
  }
  if (!job_.inputFile.empty() && platform::SameFile(name, job_.inputFile)) {
    // A project saved under the drawing's name would be replaced by the drawing.
    return ReportError("Die Zeichnung würde die Projektdatei überschreiben: " + Cp850ToUtf8(name));
  }
  return name;
}

void DrawingLayer::CadSheet(double xmin, double ymin, double xmax, double ymax) {
  sheetXMin_ = xmin;
  sheetYMin_ = ymin;
  sheetXMax_ = xmax;
  sheetYMax_ = ymax;
  sheetWidth_ = xmax - xmin;
  sheetHeight_ = ymax - ymin;
  if (!device_) return;
  device_->Sheet(xmin, ymin, xmax, ymax);
  const bool screen = IsDevice(cadDevice_, CadDeviceNumber::kScreen);
  if ((screen || IsDevice(cadDevice_, CadDeviceNumber::kPlotrun)) && settings_.printFrame) {
    CadPen(kFramePen);
    CadRect(xmin, ymin, xmax, ymax);
  }
  if (screen) DrawStatusLine();
}

void DrawingLayer::DrawStatusLine() {
  const std::tm local = platform::SystemClock().LocalNow();
  std::string text = DateTimeText(settings_.numbers.DateFormat, local) + "  KORVANE " +
                     job_.programTitle + " V" + job_.programVersion + "  " +
                     job_.projectName.substr(0, kStatusProjectLength);
  CadPen(kStatusPen);
  CadTextStyle(0, 0, 0.006 * sheetHeight_, 0.0045 * sheetWidth_);
  CadDrawText(text, sheetXMin_ + 0.005 * sheetWidth_, sheetYMin_ + 0.002 * sheetHeight_);
}

void DrawingLayer::CadLayerTables(int layerSet) {
  if (device_) device_->LayerTables(layerSet);
}

void DrawingLayer::CadBeginPage() {
  if (!device_) return;
  device_->BeginPage();
  if (IsDevice(cadDevice_, CadDeviceNumber::kScreen) ||
      IsDevice(cadDevice_, CadDeviceNumber::kPlotrun)) {
    InsertLogoBlocks();
  }
}

void DrawingLayer::InsertLogoBlocks() {
  struct Logo {
    const char* file;
    const char* block;
    double yFraction;
  };
  constexpr std::array<Logo, 2> kLogos = {
      {{"$LOGO_2.dx$", "LOGO_2", 0.01}, {"$LOGO_3.dx$", "LOGO_3", 0.96}}};
  for (const Logo& logo : kLogos) {
    if (!platform::FileExists(InFolder(settings_.tempFolder, logo.file))) continue;
    CadInsertBlock(logo.block, sheetXMin_ + 0.91 * sheetWidth_,
                   sheetYMin_ + logo.yFraction * sheetHeight_, 0, sheetWidth_ / 240,
                   sheetHeight_ / 360);
  }
}

void DrawingLayer::CadEndPage() {
  if (device_) device_->EndPage();
}

Outcome DrawingLayer::CadClose() {
  if (!device_) return Outcome::Done();
  CadDevice* closing = device_;
  device_ = nullptr;
  return closing->Close();
}

void DrawingLayer::CadOrigin(double x, double y) {
  originX_ = x;
  originY_ = y;
}

void DrawingLayer::CadMoveTo(double x, double y) {
  curX_ = x;
  curY_ = y;
}

void DrawingLayer::CadLineTo(double x, double y) {
  CadLine(curX_, curY_, x, y);
  CadMoveTo(x, y);
}

void DrawingLayer::CadRect(double x1, double y1, double x2, double y2) {
  CadMoveTo(x1, y1);
  CadLineTo(x1, y2);
  CadLineTo(x2, y2);
  CadLineTo(x2, y1);
  CadLineTo(x1, y1);
}

void DrawingLayer::CadLine(double x1, double y1, double x2, double y2) {
  if (device_) device_->Line(x1 + originX_, y1 + originY_, x2 + originX_, y2 + originY_);
}

void DrawingLayer::CadCircle(double x, double y, double r) {
  if (device_) device_->Circle(x + originX_, y + originY_, r);
}

void DrawingLayer::CadArc(double x, double y, double startDeg, double endDeg, double r) {
  if (device_ && r != 0) device_->Arc(x + originX_, y + originY_, startDeg, endDeg, r);
}

void DrawingLayer::CadSolid(double x1, double y1, double x2, double y2, double x3, double y3,
                            double x4, double y4) {
  if (!device_) return;
  const double ox = originX_, oy = originY_;
  device_->Solid({x1 + ox, y1 + oy, x2 + ox, y2 + oy, x3 + ox, y3 + oy, x4 + ox, y4 + oy});
}

void DrawingLayer::CadInsertBlock(std::string_view name, double x, double y, double angle,
                                  double xScale, double yScale) {
  if (device_) device_->InsertBlock(name, x + originX_, y + originY_, angle, xScale, yScale);
}

void DrawingLayer::CadDrawText(std::string_view text, double x, double y) {
  if (!device_ || text.empty()) return;
  const double n = static_cast<double>(text.size());
  const double charWidth = text_.height * text_.widthFactor;
  CadTextState style = text_;
  style.alignH = alignH_;
  if (alignH_ == kAlignCentre) style.alignShift = n * charWidth * 0.5;
  if (alignH_ == kAlignEnd) style.alignShift = n * charWidth;
  x -= style.alignShift;
  if (alignV_ == kAlignCentre) y -= text_.height * 0.5;
  if (alignV_ == kAlignEnd) y -= text_.height;
  device_->Text(text, x + originX_, y + originY_, style);
}

void DrawingLayer::CadTextAlign(int h, int v) {
  alignH_ = h;
  alignV_ = v;
}

void DrawingLayer::CadTextStyle(int font, double angle, double height, double width) {
  constexpr double kDefaultWidthRatio = 0.7;
  text_.height = height;
  // A zero height has no width ratio; it takes the default like a zero width.
  const double ratio = width != 0 && height != 0 ? width / height : kDefaultWidthRatio;
  text_.widthFactor = settings_.cadTextWidthFactor * ratio;
  text_.angle = angle;
  text_.slant = settings_.cadTextAngle;
  if (device_) device_->TextStyle(font, angle, height, 0.95 * width);
}

void DrawingLayer::CadTextLine(std::string_view text) {
  constexpr double kLineHeight = 1.6;
  if (text.empty()) return;
  CadDrawText(text, curX_, curY_);
  curY_ -= text_.height * kLineHeight * lineSpacing_;
}

void DrawingLayer::CadValueLine(std::string_view label, double value) {
  CadTextLine(ValueLineText(label, value));
}

std::string DrawingLayer::ValueLineText(std::string_view label, double value) const {
  // Four digits in N/mm² (FormatStress adds two for psi), widened to what the value needs:
  // E in psi has eight digits and must not lose any.
  constexpr int kValueDigits = 4;
  const std::string whole =
      FormatFixed(NumberSettings{}, 0, 0, StressToDisplay(settings_.numbers, value));
  const int psiExtra = EnglishUnits(settings_.numbers) ? 2 : 0;
  const int width = std::max(kValueDigits, static_cast<int>(whole.size()) - psiExtra);
  std::string line(label);
  line += "= " + FormatStress(settings_.numbers, width, 0, value) + " " +
          StressUnitLabel(settings_.numbers);
  return line;
}

void DrawingLayer::CadPen(int n) {
  currentPen_ = FoldPen(n);
  if (device_) device_->Pen(currentPen_);
}

void DrawingLayer::CadLineStyle(int style) {
  if (device_) device_->LineStyle(style);
}

}  // namespace vrk1
