#pragma once
// The drawing side of the program without a window: the drawing layer with the CAD
// devices and the diagram dispatcher over the program state. The main window adds the
// screen device and its dialogs; batch runs use it as it is.
//
// Borrows the program state, settings and prompts, which must outlive it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

  // Draws a diagram kind on a device (0 asks which) for the current project: done, cancelled
  // by the user, or failed (shown where it happened) when nothing was drawn or the drawing
  // could not be written whole: a write error that shows only when the file is closed fails
  // the drawing too, since the file is then incomplete.
  Outcome Draw(DiagramKind kind, int device);
  // Draws the materials compared (the current one first) as kind 1–3 or 6–8, as Draw does.
  Outcome DrawComparison(DiagramKind kind, int device,
                         const std::vector<CurrentMaterial>& materials);

  // "Diagrammwerte (CSV)": the values of the fatigue diagram on the screen, written to a
  // file the user names (whole or not at all): the file's name (OEM), or why nothing was
  // written (cancelled, or failed after a message).
  Result<std::string> WriteDiagramValues();

 private:
  ProgramState& state_;
  Settings& settings_;
  Prompts& prompts_;
  std::optional<DiagramKind> screenKind_;
  DrawingLayer layer_;
  CadExport cad_;
  DiagramSheet sheet_;

  // Tells the layer about the project; whether the limits dialog may be shown.
  bool StartJob();
};

}  // namespace vrk1
