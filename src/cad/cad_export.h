#pragma once
// The CAD devices of the program plugged into its drawing layer: DXF (1), IGES (2),
// PLOTRUN (4), the drawing text file (5), SVG (6) and PDF (7), the device choice for
// device 0, and the DXF block reader behind block insertions on the screen.
//
// Borrows the drawing layer, settings, prompts and flags, which must outlive it; owns
// the PLOTRUN link and the block reader. The layer holds the devices it registered.
#include <functional>
#include <memory>
#include <string_view>

#include "cad/plotrun_link.h"

namespace vrk1 {

class DrawingLayer;
class DxfBlockReader;
class Prompts;
class ScreenDevice;
struct PromptState;
struct Settings;

class CadExport {
 public:
  // Receives remarks of the writers and the block reader (the remarks list).
  using RemarkSink = std::function<void(std::string_view)>;

  CadExport(DrawingLayer& layer, Settings& settings, Prompts& prompts, PromptState& flags,
            RemarkSink remark);
  ~CadExport();

  // Lets the screen draw block insertions with the block reader.
  void AttachScreen(ScreenDevice& screen);
  PlotrunLink& Plotrun() { return plotrun_; }

 private:
  DrawingLayer& layer_;
  Settings& settings_;
  Prompts& prompts_;
  RemarkSink remark_;
  PlotrunLink plotrun_;
  std::unique_ptr<DxfBlockReader> blocks_;
};

}  // namespace vrk1
