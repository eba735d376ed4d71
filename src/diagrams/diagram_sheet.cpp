/*
 * Draws the diagram kinds onto a single sheet through the drawing layer. DrawDiagram and
 * DrawComparison first check the values and only then open the device with BeginSheet. After that
 * they place frame_, draw axes, then curves, then the text column, and once the sheet is begun
 * every path ends with EndSheet. Curves are collected as a DiagramPlot in data units, and Replay
 * maps them through frame_ onto the layer while keeping the current point in penX_ and penY_.
 * DrawAxes sets frame_'s range, so it must run before any curves are replayed into that range.
 */
#include "diagrams/diagram_sheet.h"

#include <algorithm>

#include "diagrams/comparison.h"
#include "diagrams/fatigue_model.h"
#include "diagrams/load_case_key.h"
#include "diagrams/material_block.h"
#include "diagrams/safety_factors.h"
#include "diagrams/static_curves.h"
#include "graphics/drawing_layer.h"
#include "material/current_material.h"
#include "util/broken_promise.h"
#include "util/code_pages.h"
#include "util/prompts.h"
#include "util/remarks_list.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

constexpr int kLayerSet = 2;
constexpr int kFontSans = 2;
// Used as both height and width of the sheet's plain text style.
constexpr double kSheetTextHeight = 2.5;

// Placement of a single diagram and of the overview's panels.
constexpr double kSingleLength = 95;
constexpr Point2D kSingleOrigin{12, 10};
constexpr double kPanelLength = 45;
// Indexed by loadCase − 1, which works because the loops run from kLoadTension to kLoadTorsion
// with tension as index 0. Together with the stress–strain origin, the four 45-long panels form a
// two-by-two grid.
constexpr Point2D kPanelOrigins[3] = {{60, 67}, {60, 6}, {6, 6}};  // by load case
constexpr Point2D kStressStrainPanelOrigin{6, 67};
// Where the overview says that it has no fatigue curve: across the Smith panels' place.
constexpr Point2D kNoFatigueNoteAt{10, 40};

}  // namespace

// Only stores the borrowed references and sources; nothing is drawn or opened here.
DiagramSheet::DiagramSheet(DrawingLayer& layer, DiagramSources sources, const Settings& settings,
                           Prompts& prompts)
    : layer_(layer), sources_(sources), settings_(settings), prompts_(prompts) {}

// Returns whether the diagram can be drawn, and the helpers report any failure. For the Prepared
// kind this check also fills prepared_ through Prepare, so it must run before DrawPrepared.
bool DiagramSheet::CheckValues(const DiagramDescriptor& diagram) {
  const CurrentMaterial& m = sources_.material;
  switch (diagram.curves) {
    case DiagramCurves::Smith:
    case DiagramCurves::Haigh:
      if (!diagram.AllLoadCases()) {
        return CheckFatigueValues(m, diagram.loadCase, prompts_, sources_.remarks);
      }
      // A diagram of all load cases without a single curve would be empty axes.
      if (LacksEveryFatigueCurve(m)) {
        const std::string message = NoFatigueValuesMessage(m);
        prompts_.ErrorMessage(message);
        sources_.remarks.Add(message);
        return false;
      }
      return true;
    case DiagramCurves::StressStrain:
      return CheckStressStrainValues(m, prompts_, sources_.remarks);
    case DiagramCurves::SizeRm:
    case DiagramCurves::SizeRe:
      return CheckSizeDiagramGroup(m, prompts_);
    case DiagramCurves::Overview:
      return true;
    case DiagramCurves::Prepared:
      return Prepare();
  }
  // Reached only for a curves value outside the listed cases.
  return true;
}

// Without a source the kind is refused, and the message goes both to the user and to the remarks.
bool DiagramSheet::Prepare() {
  if (!preparedSource_) {
    const std::string message = Oem("Dieses Diagramm ist hier nicht verfügbar");
    prompts_.ErrorMessage(message);
    sources_.remarks.Add(message);
    return false;
  }
  Result<PreparedDiagram> prepared = preparedSource_();
  if (!prepared) {
    // The source showed why; the remarks keep it for the report.
    if (!prepared.What().Message().empty()) sources_.remarks.Add(prepared.What().Message());
    return false;
  }
  // prepared_ is kept until the next prepared diagram replaces it.
  prepared_ = std::move(*prepared);
  return true;
}

// The axes come first so that the frame's range is set before the curves are mapped. The key is
// added to a copy of the curves, which leaves prepared_.curves unchanged for a later redraw.
void DiagramSheet::DrawPrepared() {
  DrawAxes(prepared_.axes, prepared_.key);
  DiagramPlot plot = prepared_.curves;
  AddCurveKey(plot, frame_, prepared_.key);
  Replay(plot);
  DrawBlock(prepared_.column);
}

Outcome DiagramSheet::DrawDiagram(const DiagramDescriptor& diagram, int device,
                                  bool limitsDialogAllowed) {
  CurrentMaterial& material = sources_.material;
  // An invalid material fails before the remarks are touched.
  if (material.materialInvalid) return prompts_.Fail(Oem(kInvalidMaterialMessage));
  // The remarks are cleared before CheckValues, whose failures are then added to them.
  ClearRemarks(material, sources_.remarks);
  // Checks run before BeginSheet, so a failing check never opens the device.
  if (!CheckValues(diagram)) return Outcome::Failed();
  // When opening fails or is cancelled, that outcome is returned as is and EndSheet is not called,
  // because no page was begun.
  if (Outcome begun = BeginSheet(diagram, device, limitsDialogAllowed); !begun) return begun;
  if (diagram.curves == DiagramCurves::Overview) {
    DrawOverview();
  } else {
    frame_.SetDiagramSize(kSingleLength, kSingleLength);
    frame_.SetDiagramOrigin(kSingleOrigin.x, kSingleOrigin.y);
    layer_.CadTextStyle(kFontSans, 0, kSheetTextHeight, kSheetTextHeight);
    // A prepared diagram brings its own column, so the material block and operating point are
    // skipped.
    if (diagram.curves == DiagramCurves::Prepared) {
      DrawPrepared();
      return EndSheet();
    }
    // The load-case key is passed so that the grid leaves its corner free. DrawCurves adds the
    // same rows as the key itself.
    DrawAxes(AxesHoldingOperatingPoint(diagram), LoadCaseKey(diagram));
    DrawCurves(diagram);
    layer_.CadPen(kPenCurve);
    DrawMaterialBlock(OperatingPointLines(diagram));
  }
  return EndSheet();
}

Outcome DiagramSheet::DrawComparison(DiagramKind kind, int device, bool limitsDialogAllowed,
                                     const std::vector<CurrentMaterial>& materials) {
  const bool invalid = std::any_of(materials.begin(), materials.end(),
                                   [](const CurrentMaterial& m) { return m.materialInvalid; });
  // An empty list fails with the same message as an invalid material.
  if (materials.empty() || invalid) return prompts_.Fail(Oem(kInvalidMaterialMessage));
  ClearRemarks(sources_.material, sources_.remarks);
  VRK1_EXPECTS(IsComparisonKind(kind), "only comparison kinds are drawn for several materials");
  const DiagramDescriptor& diagram = DescribeDiagram(kind);
  // A missing value is reported and noted in the remarks before the device is opened.
  if (const std::string missing = MissingComparisonValue(materials, diagram); !missing.empty()) {
    sources_.remarks.Add(missing);
    return prompts_.Fail(missing);
  }
  if (Outcome begun = BeginSheet(diagram, device, limitsDialogAllowed); !begun) return begun;
  frame_.SetDiagramSize(kSingleLength, kSingleLength);
  frame_.SetDiagramOrigin(kSingleOrigin.x, kSingleOrigin.y);
  layer_.CadTextStyle(kFontSans, 0, kSheetTextHeight, kSheetTextHeight);
  const std::vector<KeyRow> key = ComparisonKeyRows(materials, diagram, settings_.sizeInfluence);
  // Smith keys go bottom right and all others top left. The same corner has to reach both
  // DrawAxes, which keeps the grid clear, and AddCurveKey, or the key would overlap the grid.
  const KeyCorner corner =
      diagram.curves == DiagramCurves::Smith ? KeyCorner::BottomRight : KeyCorner::TopLeft;
  DrawAxes(ComparisonAxes(diagram, materials, sources_.stress, settings_.numbers,
                          settings_.sizeInfluence),
           key, corner);
  DiagramPlot plot;
  AddComparisonCurves(plot, diagram, materials, sources_.stress, settings_.numbers,
                      settings_.sizeInfluence);
  AddCurveKey(plot, frame_, key, corner);
  Replay(plot);
  // Only the first of the project's three free text lines goes into the comparison column.
  DrawBlock(ComparisonBlockLines(materials, diagram, sources_.textLines[0], sources_.stress,
                                 settings_.numbers, settings_.sizeInfluence));
  return EndSheet();
}

// device_ and limitsDialogAllowed_ are stored before opening because DrawAxes reads them later to
// decide whether to show the limits dialog.
Outcome DiagramSheet::BeginSheet(const DiagramDescriptor& diagram, int device,
                                 bool limitsDialogAllowed) {
  device_ = device;
  limitsDialogAllowed_ = limitsDialogAllowed;
  if (Outcome opened = layer_.CadOpen(device, diagram.drawingName); !opened) return opened;
  layer_.CadSheet(0, 0, kSheetWidth, kSheetHeight);
  layer_.CadLayerTables(kLayerSet);
  layer_.CadBeginPage();
  return Outcome::Done();
}

Outcome DiagramSheet::EndSheet() {
  layer_.CadEndPage();
  // Returns the close outcome, so a failure at close becomes the result of the whole drawing.
  return layer_.CadClose();
}

void DiagramSheet::DrawCurves(const DiagramDescriptor& diagram) {
  const CurrentMaterial& m = sources_.material;
  const NumberSettings& numbers = settings_.numbers;
  DiagramPlot plot;
  auto addFatigue = [&](int loadCase) {
    FatigueCurveInput input =
        CurveInputFor(m, sources_.stress, numbers, loadCase, settings_.sizeInfluence);
    // With all load cases drawn, each curve gets the line style for its index 0 … 2, which matches
    // the style its key row shows.
    if (diagram.AllLoadCases()) input.lineStyle = SharedCurveLineStyle(loadCase - 1);
    if (diagram.curves == DiagramCurves::Smith) AddSmithCurve(plot, input);
    if (diagram.curves == DiagramCurves::Haigh) AddHaighCurve(plot, input);
  };
  switch (diagram.curves) {
    case DiagramCurves::Smith:
    case DiagramCurves::Haigh:
      if (!diagram.AllLoadCases()) {
        addFatigue(diagram.loadCase);
        break;
      }
      // The key is appended after the three curves in the same plot, so it is replayed over them.
      for (int loadCase = kLoadTension; loadCase <= kLoadTorsion; ++loadCase) addFatigue(loadCase);
      AddCurveKey(plot, frame_, LoadCaseKey(diagram));
      break;
    case DiagramCurves::StressStrain:
      AddStressStrainCurve(plot, m, numbers, settings_.sizeInfluence);
      break;
    case DiagramCurves::SizeRm:
    case DiagramCurves::SizeRe: {
      const bool tensile = diagram.curves == DiagramCurves::SizeRm;
      // The strength is an integer field, converted to double for the curve.
      const int64_t strength = tensile ? m.base.rm : m.base.re;
      AddSizeCurve(plot, static_cast<double>(strength), numbers, m, tensile,
                   settings_.sizeInfluence);
      break;
    }
    // The overview and prepared diagrams are drawn by their own methods, so an empty plot is
    // replayed here.
    case DiagramCurves::Overview:
    case DiagramCurves::Prepared:
      break;
  }
  Replay(plot);
}

AxisRequest DiagramSheet::AxesHoldingOperatingPoint(const DiagramDescriptor& diagram) const {
  const CurrentMaterial& m = sources_.material;
  AxisRequest axes = DiagramAxes(diagram, m, settings_.numbers, settings_.sizeInfluence);
  // Only Smith and Haigh axes are widened; the other kinds keep DiagramAxes' range.
  if (diagram.curves != DiagramCurves::Smith && diagram.curves != DiagramCurves::Haigh) return axes;
  for (int loadCase = kLoadTension; loadCase <= kLoadTorsion; ++loadCase) {
    // A single-load-case diagram widens only for its own load case. A diagram of all load cases
    // widens for each of the three in turn.
    if (!diagram.AllLoadCases() && loadCase != diagram.loadCase) continue;
    HoldOperatingPoint(
        axes, diagram.curves,
        CurveInputFor(m, sources_.stress, settings_.numbers, loadCase, settings_.sizeInfluence));
  }
  return axes;
}

std::vector<KeyRow> DiagramSheet::LoadCaseKey(const DiagramDescriptor& diagram) const {
  const bool fatigue =
      diagram.curves == DiagramCurves::Smith || diagram.curves == DiagramCurves::Haigh;
  if (!fatigue || !diagram.AllLoadCases()) return {};
  std::array<bool, 3> drawn{};
  for (int loadCase = kLoadTension; loadCase <= kLoadTorsion; ++loadCase) {
    // A load case is marked drawn only when its raw fatigue values are complete. For example,
    // complete tension and bending values with incomplete torsion give {true, true, false}.
    drawn[loadCase - 1] = RawFatigueValues(sources_.material, loadCase).Complete();
  }
  return LoadCaseKeyRows(drawn);
}

void DiagramSheet::DrawOverview() {
  const CurrentMaterial& m = sources_.material;
  const NumberSettings& numbers = settings_.numbers;
  layer_.CadTextStyle(kFontSans, 0, kSheetTextHeight, kSheetTextHeight);
  frame_.SetDiagramSize(kPanelLength, kPanelLength);
  // Without a single fatigue curve the three Smith panels would be empty axes: the sheet
  // says so in their place instead.
  const bool fatigue = !LacksEveryFatigueCurve(m);
  if (!fatigue) {
    const std::string message = NoFatigueValuesMessage(m);
    sources_.remarks.Add(message);
    layer_.CadPen(kPenTitle);
    layer_.CadTextStyle(kFontSans, 0, kSheetTextHeight, kSheetTextHeight);
    layer_.CadDrawText(message, kNoFatigueNoteAt.x, kNoFatigueNoteAt.y);
  }
  // The fatigue condition sits in the loop condition, so without fatigue values the three panels
  // are skipped entirely.
  for (int loadCase = kLoadTension; fatigue && loadCase <= kLoadTorsion; ++loadCase) {
    const Point2D origin = kPanelOrigins[loadCase - 1];
    frame_.SetDiagramOrigin(origin.x, origin.y);
    const FatigueCurveInput input =
        CurveInputFor(m, sources_.stress, numbers, loadCase, settings_.sizeInfluence);
    AxisRequest axes = OverviewSmithAxes(loadCase, m, numbers);
    // The panel's fixed or material range is widened to hold the operating point before the axes
    // are drawn.
    HoldOperatingPoint(axes, DiagramCurves::Smith, input);
    DrawAxes(axes);
    DiagramPlot plot;
    AddSmithCurve(plot, input);
    Replay(plot);
  }
  frame_.SetDiagramOrigin(kStressStrainPanelOrigin.x, kStressStrainPanelOrigin.y);
  // The stress–strain curve is drawn only when E, Rm and Re are all non-zero; otherwise only
  // fallback axes fill the panel.
  if (m.base.e != 0 && m.base.rm != 0 && m.base.re != 0) {
    DrawAxes(StressStrainAxes(m, numbers, true));
    DiagramPlot plot;
    AddStressStrainCurve(plot, m, numbers, settings_.sizeInfluence);
    Replay(plot);
  } else {
    DrawAxes(StressStrainFallbackAxes(numbers));
  }
  layer_.CadPen(kPenCurve);
  // The overview's column never carries operating-point lines.
  DrawMaterialBlock({});
}

void DiagramSheet::DrawAxes(const AxisRequest& request, const std::vector<KeyRow>& key,
                            KeyCorner corner) {
  DiagramPlot title;
  AddAxisTitle(title, frame_, request.title);
  Replay(title);
  // The limits dialog appears only when the device is not the screen, the settings option is on
  // and the caller allowed it.
  const bool askLimits =
      device_ != kScreenDevice && settings_.askDiagramLimits && limitsDialogAllowed_;
  const AxisRanges ranges = ChooseAxisRanges(request, askLimits, limitsDialog_, sources_.limits);
  // The chosen ranges become frame_'s mapping, and every later Replay until the next DrawAxes uses
  // it.
  frame_.SetDiagramRange(ranges.x.axisLo, ranges.y.axisLo, ranges.x.axisHi, ranges.y.axisHi);
  DiagramPlot axes;
  std::vector<SheetBox> keepClear;
  // The key's box is computed with the frame that now has its range, so the grid can leave exactly
  // that area free.
  if (!key.empty()) keepClear.push_back(CurveKeyBox(frame_, key, corner));
  AddAxes(axes, frame_, request, ranges, settings_.numbers, keepClear);
  Replay(axes);
}

std::vector<std::string> DiagramSheet::OperatingPointLines(const DiagramDescriptor& diagram) const {
  const bool fatigue =
      diagram.curves == DiagramCurves::Smith || diagram.curves == DiagramCurves::Haigh;
  const StressInput& stress = sources_.stress;
  // Lines appear only when the diagram shows a single load case and the entered stress belongs to
  // that load case. For example, a stress with loadCase 2 in a diagram of load case 1 gives none.
  if (!fatigue || diagram.AllLoadCases() || stress.loadCase != diagram.loadCase) return {};
  const auto safety = OperatingPointSafety(sources_.material, stress, settings_.sizeInfluence);
  // When OperatingPointSafety yields nothing, no lines are added.
  return safety ? SafetyColumnLines(*safety, settings_.numbers) : std::vector<std::string>{};
}

void DiagramSheet::DrawMaterialBlock(const std::vector<std::string>& operatingPointLines) {
  DrawBlock(MaterialBlockLines(sources_.material, sources_.textLines[0], settings_.numbers,
                               settings_.sizeInfluence, operatingPointLines));
}

void DiagramSheet::DrawBlock(const std::vector<BlockLine>& lines) {
  // Value lines are measured as the layer would print them, so FitBlock sizes the column for the
  // text as it is actually shown.
  const auto shownLength = [this](const BlockLine& line) {
    return line.kind == BlockLine::Kind::Value ? layer_.ValueLineText(line.text, line.value).size()
                                               : line.text.size();
  };
  // FitBlock chooses height, width and spacing to fit all the lines; those settings are applied
  // before writing begins at kBlockX, kBlockY.
  const BlockSetting fit = FitBlock(lines, shownLength, settings_.cadTextWidthFactor);
  layer_.CadPen(kPenCurve);
  layer_.CadTextStyle(kFontSans, 0, fit.height, fit.width);
  layer_.CadLineSpacing(fit.lineSpacing);
  layer_.CadMoveTo(kBlockX, kBlockY);
  for (const BlockLine& line : lines) {
    switch (line.kind) {
      case BlockLine::Kind::Pen:
        // Pen lines switch the pen in sequence, so each one affects the lines that follow it.
        layer_.CadPen(line.pen);
        break;
      case BlockLine::Kind::Text:
        layer_.CadTextLine(line.text);
        break;
      case BlockLine::Kind::Value:
        layer_.CadValueLine(line.text, line.value);
        break;
    }
  }
}

void DiagramSheet::DiagramLine(double x1, double y1, double x2, double y2) {
  // Segments lying wholly outside the range are dropped. The endpoints are clipped in data units
  // and converted to sheet units only afterwards.
  const auto segment = frame_.ClipLine(x1, y1, x2, y2);
  if (!segment) return;
  layer_.CadLine(frame_.DiagramX(segment->from.x), frame_.DiagramY(segment->from.y),
                 frame_.DiagramX(segment->to.x), frame_.DiagramY(segment->to.y));
}

// The tip is given in sheet units and is not mapped through the frame. Each base corner lies
// size/8 to the side of the axis. For example, direction 1 with its tip at 100, 50 and size 8
// gives base corners at 92, 51 and 92, 49. Any direction outside 1 … 4 draws nothing.
void DiagramSheet::DiagramArrow(int direction, double x, double y, double size) {
  const double d = size / 8;
  Point2D b1, b2;
  switch (direction) {
    case 1:
      b1 = {x - size, y + d}, b2 = {x - size, y - d};
      break;
    case 2:
      b1 = {x - d, y - size}, b2 = {x + d, y - size};
      break;
    case 3:
      b1 = {x + size, y + d}, b2 = {x + size, y - d};
      break;
    case 4:
      b1 = {x - d, y + size}, b2 = {x + d, y + size};
      break;
    default:
      return;
  }
  // A triangle in the solid's corner order (third and fourth corner crossed) repeats its
  // last corner; tip, base, base, tip would fold onto itself and enclose nothing.
  layer_.CadSolid(x, y, b1.x, b1.y, b2.x, b2.y, b2.x, b2.y);
}

void DiagramSheet::Replay(const DiagramPlot& plot) {
  using K = DiagramOp::Kind;
  for (const DiagramOp& op : plot.Ops()) {
    switch (op.kind) {
      case K::Pen:
        layer_.CadPen(op.n);
        break;
      case K::LineStyle:
        layer_.CadLineStyle(op.n);
        break;
      case K::TextStyle: {
        // Font sizes are scaled with the frame, so the same plot's text shrinks in the smaller
        // overview panels.
        const double f = frame_.TextScale();
        layer_.CadTextStyle(op.n, op.a, op.b * f, op.c * f);
        break;
      }
      case K::MoveTo:
        // The data-unit point is remembered because LineTo clips from it, not from the sheet
        // position.
        penX_ = op.a, penY_ = op.b;
        layer_.CadMoveTo(frame_.DiagramX(op.a), frame_.DiagramY(op.b));
        break;
      case K::LineTo:
        DiagramLine(penX_, penY_, op.a, op.b);
        // The current point moves even when the segment was clipped away entirely, so the next
        // segment still starts at the true data point.
        penX_ = op.a, penY_ = op.b;
        break;
      case K::Line:
        DiagramLine(op.a, op.b, op.c, op.d);
        break;
      case K::RawLine:
        layer_.CadLine(frame_.DiagramX(op.a), frame_.DiagramY(op.b), frame_.DiagramX(op.c),
                       frame_.DiagramY(op.d));
        break;
      case K::Circle:
        // The radius is in y units, so it scales with the y axis only.
        layer_.CadCircle(frame_.DiagramX(op.a), frame_.DiagramY(op.b), frame_.SheetLengthY(op.c));
        break;
      case K::Text:
        layer_.CadDrawText(op.text, frame_.DiagramX(op.a), frame_.DiagramY(op.b));
        break;
      case K::SheetText:
        // Sheet texts and sheet lines skip the frame and use their positions as given.
        layer_.CadDrawText(op.text, op.a, op.b);
        break;
      case K::SheetLine:
        layer_.CadLine(op.a, op.b, op.c, op.d);
        break;
      case K::Arrow:
        DiagramArrow(op.n, op.a, op.b, op.c);
        break;
    }
  }
}

}  // namespace vrk1
