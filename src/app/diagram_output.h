#pragma once
// The drawing side of the program without a window: the drawing layer with the CAD
// devices and the diagram dispatcher over the program state. The main window adds the
// screen device and its dialogs; batch runs use it as it is.
//
// Borrows the program state, settings and prompts, which must outlive it.
#include <memory>

#include "cad/cad_export.h"
#include "diagrams/diagram_sheet.h"
#include "graphics/drawing_layer.h"

namespace vrk1 {

struct ProgramState;
struct Settings;
class Prompts;

class DiagramOutput {
 public:
  DiagramOutput(ProgramState& state, Settings& settings, Prompts& prompts);

  DrawingLayer& Layer() { return layer_; }
  CadExport& Cad() { return cad_; }
  DiagramSheet& Sheet() { return sheet_; }

  // Draws kind 1..12 on device 0..5 for the current project; false when nothing was drawn
  // or the drawing could not be written whole. Expects AbortFlag clear.
  bool Draw(int kind, int device);

 private:
  ProgramState& state_;
  DrawingLayer layer_;
  CadExport cad_;
  DiagramSheet sheet_;
};

}  // namespace vrk1
