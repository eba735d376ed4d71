#pragma once
// The device-independent drawing layer: every drawing of the program goes through it in
// sheet millimetres, and it sends each primitive to the device chosen at CadOpen.
//
// Owns the drawing-wide state (device number, origin, current point, text style and
// alignment, line spacing, pen) and the registered devices. Borrows the settings, the
// prompt state and the prompt backend, which must outlive it. Calls follow the order
// CadOpen, CadSheet, CadLayerTables, CadBeginPage, primitives, CadEndPage, CadClose;
// primitives outside an open drawing do nothing.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "graphics/cad_device.h"
#include "util/outcome.h"
#include "util/prompt_state.h"
#include "util/version.h"

namespace vrk1 {

struct Settings;
class PromptBackend;

// Who the drawing is for: names the layer writes into files and the status line.
struct CadJob {
  std::string projectName;  // OEM; proposed file name, batch file name, status line
  bool batchCad = false;    // command-line CAD output: no dialogs
  std::string programTitle = "VRK1";
  std::string programVersion = kVersion;
  std::string inputFile{};  // the project file the drawing comes from; never written over
};

class DrawingLayer {
 public:
  // Asks which device to use for device 0; nothing when cancelled. Gets the device
  // chosen last time as preselection.
  using DeviceChooser = std::function<std::optional<int>(int preselected)>;

  DrawingLayer(const Settings& settings, const PromptState& flags, PromptBackend& prompts);
  DrawingLayer(const DrawingLayer&) = delete;
  DrawingLayer& operator=(const DrawingLayer&) = delete;
  ~DrawingLayer();

  // Plugs in the implementation of a device number (1..7).
  void RegisterDevice(CadDeviceNumber number, std::unique_ptr<CadDevice> device);
  void SetDeviceChooser(DeviceChooser chooser) { chooser_ = std::move(chooser); }
  void SetJob(CadJob job) { job_ = std::move(job); }
  const CadJob& Job() const { return job_; }

  // Cancelled when the user chose no device or file; failed, reported, when the device
  // cannot be had or opened.
  Outcome CadOpen(int device, std::string_view drawingName);
  void CadSheet(double xmin, double ymin, double xmax, double ymax);
  void CadLayerTables(int layerSet);
  void CadBeginPage();
  void CadEndPage();
  // The device's word on the finished drawing; done when none was open.
  Outcome CadClose();

  void CadOrigin(double x, double y);
  void CadMoveTo(double x, double y);
  void CadLineTo(double x, double y);
  void CadRect(double x1, double y1, double x2, double y2);
  void CadLine(double x1, double y1, double x2, double y2);
  void CadCircle(double x, double y, double r);
  void CadArc(double x, double y, double startDeg, double endDeg, double r);
  void CadSolid(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                double y4);
  void CadInsertBlock(std::string_view name, double x, double y, double angle, double xScale,
                      double yScale);

  // Texts are OEM.
  void CadDrawText(std::string_view text, double x, double y);
  void CadTextAlign(int h, int v);
  void CadLineSpacing(double f) { lineSpacing_ = f; }
  void CadTextStyle(int font, double angle, double height, double width);
  void CadTextLine(std::string_view text);
  // label + "= " + the stress (N/mm²) in the unit system + " " + unit.
  void CadValueLine(std::string_view label, double value);
  // The text CadValueLine writes.
  std::string ValueLineText(std::string_view label, double value) const;

  void CadPen(int n);
  void CadLineStyle(int style);

  // State for callers and tests.
  int Device() const { return cadDevice_; }
  // The device chosen last for device 0, preselected the next time (the screen until one
  // was); the window keeps it across runs.
  int ChosenDevice() const { return chosenDevice_; }
  void SetChosenDevice(int device) { chosenDevice_ = device; }
  int RequestedDevice() const { return requestedDevice_; }
  bool IsOpen() const { return device_ != nullptr; }
  const std::string& DrawingFileName() const { return drawingFileName_; }
  double CurX() const { return curX_; }
  double CurY() const { return curY_; }
  const CadTextState& TextState() const { return text_; }
  int CurrentPen() const { return currentPen_; }
  double SheetWidth() const { return sheetWidth_; }
  double SheetHeight() const { return sheetHeight_; }

 private:
  // The file a file device writes to; the drawing's name is proposed without a project.
  Result<std::string> ChooseFileName(int device, std::string_view drawingName);
  Outcome ReportError(std::string_view utf8Text);
  void DrawStatusLine();
  void InsertLogoBlocks();

  const Settings& settings_;
  const PromptState& flags_;
  PromptBackend& prompts_;
  CadJob job_;
  DeviceChooser chooser_;
  std::array<std::unique_ptr<CadDevice>, kCadDeviceCount> devices_;
  CadDevice* device_ = nullptr;  // the open drawing's device; null when closed

  int cadDevice_ = static_cast<int>(CadDeviceNumber::kScreen);     // kept between drawings
  int chosenDevice_ = static_cast<int>(CadDeviceNumber::kScreen);  // see ChosenDevice
  int requestedDevice_ = 0;
  std::string drawingFileName_;
  double originX_ = 0, originY_ = 0;
  double sheetXMin_ = 0, sheetYMin_ = 0, sheetXMax_ = 0, sheetYMax_ = 0;
  double sheetWidth_ = 0, sheetHeight_ = 0;
  double curX_ = 0, curY_ = 0;
  CadTextState text_;
  int alignH_ = kAlignStart, alignV_ = kAlignStart;
  double lineSpacing_ = 1;
  int currentPen_ = 0;
};

}  // namespace vrk1
