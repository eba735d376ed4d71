#pragma once
// The diagram dispatcher: draws every diagram kind as one 160 × 120 sheet through the
// drawing layer, with axes, curves, operating point and the material's text column.
//
// Borrows the drawing layer, the diagram inputs, the settings and prompts, which must
// outlive them. Owns the diagram frame (placement and range of the last diagram)
// and the current point of the diagram coordinate operations. Leaves the drawing layer
// closed after every call.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "diagrams/axes.h"
#include "diagrams/diagram_frame.h"
#include "diagrams/diagram_kinds.h"
#include "diagrams/diagram_plot.h"
#include "diagrams/load_case_key.h"
#include "diagrams/material_block.h"
#include "diagrams/stress_input.h"
#include "util/outcome.h"

namespace vrk1 {

class DrawingLayer;
class Prompts;
class RemarksList;
struct CurrentMaterial;
struct Settings;

// What the diagrams read and where they note what happened.
struct DiagramSources {
  CurrentMaterial& material;
  RemarksList& remarks;
  const StressInput& stress;
  DiagramLimits& limits;
  const std::array<std::string, 3>& textLines;  // the project's free text lines (OEM)
};

// A single diagram that another library computes (the shaft check's component Haigh
// diagram): its axes, its curves in data units, the key of its curves and the text column.
struct PreparedDiagram {
  AxisRequest axes;
  DiagramPlot curves;
  std::vector<KeyRow> key;  // drawn top left, where the grid leaves room for it
  std::vector<BlockLine> column;
};
// Prepares the diagram of a kind with prepared curves when it is drawn: failed, shown where
// it happened, when it cannot be drawn.
using PreparedDiagramSource = std::function<Result<PreparedDiagram>()>;

// Sheet size and the placement of single and overview diagrams.
inline constexpr double kSheetWidth = 160;
inline constexpr double kSheetHeight = 120;
inline constexpr int kScreenDevice = 3;

class DiagramSheet {
 public:
  DiagramSheet(DrawingLayer& layer, DiagramSources sources, const Settings& settings,
               Prompts& prompts);

  // The dialog DrawAxes shows for CAD devices when the "Diagrammgrenzen" option is on.
  void SetLimitsDialog(LimitsDialog dialog) { limitsDialog_ = std::move(dialog); }
  // What draws the kinds with prepared curves; without one they are refused.
  void SetPreparedSource(PreparedDiagramSource source) { preparedSource_ = std::move(source); }

  // Draws a diagram on device 0 … 5. limitsDialogAllowed: the program was started with
  // fewer than two command-line parameters. Failed, reported, when nothing or an
  // incomplete file was drawn (invalid material, missing values, a write error);
  // cancelled with the device or file choice.
  Outcome DrawDiagram(const DiagramDescriptor& diagram, int device, bool limitsDialogAllowed);
  Outcome DrawDiagram(DiagramKind kind, int device, bool limitsDialogAllowed) {
    return DrawDiagram(DescribeDiagram(kind), device, limitsDialogAllowed);
  }

  // Draws the materials (the current one first, at most three) in one Smith or Haigh
  // diagram of one load case, each envelope in its own pen with a key of names. Failed when
  // nothing was drawn: an invalid material, a value an envelope needs is 0 (reported with the
  // material's name and added to the remarks); cancelled with the device choice.
  Outcome DrawComparison(DiagramKind kind, int device, bool limitsDialogAllowed,
                         const std::vector<CurrentMaterial>& materials);

  const DiagramFrame& Frame() const { return frame_; }

 private:
  // Opens the device and begins the sheet.
  Outcome BeginSheet(const DiagramDescriptor& diagram, int device, bool limitsDialogAllowed);
  Outcome EndSheet();
  // The text column at the right of the sheet, fitted above its foot.
  void DrawBlock(const std::vector<BlockLine>& lines);
  // Title and axes; the grid leaves the key's area free.
  void DrawAxes(const AxisRequest& request, const std::vector<KeyRow>& key = {},
                KeyCorner corner = KeyCorner::TopLeft);
  // The material's column, with the lines of the operating point (none: left out).
  void DrawMaterialBlock(const std::vector<std::string>& operatingPointLines);
  // The safety factors' lines of a single fatigue diagram whose load case the operating
  // point belongs to; none for any other diagram.
  std::vector<std::string> OperatingPointLines(const DiagramDescriptor& diagram) const;
  void DrawOverview();
  // The axes of a single diagram, widened for a Smith or Haigh diagram so that they hold
  // the operating point wherever it was entered.
  AxisRequest AxesHoldingOperatingPoint(const DiagramDescriptor& diagram) const;
  // The key of a diagram of all three load cases: the load cases whose curve is drawn.
  std::vector<KeyRow> LoadCaseKey(const DiagramDescriptor& diagram) const;
  void DrawCurves(const DiagramDescriptor& diagram);
  // Sends the operations through the frame to the drawing layer.
  void Replay(const DiagramPlot& plot);
  void DiagramLine(double x1, double y1, double x2, double y2);
  void DiagramArrow(int direction, double x, double y, double size);
  bool CheckValues(const DiagramDescriptor& diagram);
  // Asks the prepared source for the diagram into prepared_; false (reported) when none.
  bool Prepare();
  void DrawPrepared();

  DrawingLayer& layer_;
  DiagramSources sources_;
  const Settings& settings_;
  Prompts& prompts_;
  LimitsDialog limitsDialog_;
  PreparedDiagramSource preparedSource_;
  PreparedDiagram prepared_;  // of the prepared kind being drawn

  DiagramFrame frame_;
  double penX_ = 0, penY_ = 0;  // current point of DiagramMoveTo / DiagramLineTo
  int device_ = kScreenDevice;  // the device of the diagram being drawn
  bool limitsDialogAllowed_ = false;
};

}  // namespace vrk1
