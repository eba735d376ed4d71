// The main window's diagrams: the drawing layer with the screen device, the View and CAD
// menus' diagram items, and the commands that redraw a diagram after an input.
#include <QAction>
#include <QStatusBar>
#include <iterator>

#include "app/diagram_output.h"
#include "app/program_state.h"
#include "app/shell.h"
#include "app/ui/main_window.h"
#include "cad/ui/plotrun_settings_dialog.h"
#include "diagrams/diagram_sheet.h"
#include "diagrams/ui/diagram_limits_dialog.h"
#include "diagrams/ui/stress_input_dialog.h"
#include "graphics/drawing_layer.h"
#include "graphics/screen_device.h"
#include "help/help_system.h"
#include "material/thickness_input.h"
#include "util/code_pages.h"
#include "util/prompts.h"
#include "util/settings.h"
#include "util/ui/display_text.h"

namespace vrk1 {

// Valid only once SetUpDiagrams has made output_; the layer belongs to the diagram output and is
// only lent out here.
DrawingLayer& Thh::Drawing() {
  return output_->Layer();
}

void Thh::SetUpDiagrams() {
  output_ = std::make_unique<DiagramOutput>(state_, settings_, prompts_);
  // The screen device draws into Plot() and shares the program's flags, so a drawing on the screen
  // can set them like any command.
  auto screen = std::make_unique<ScreenDevice>(Plot(), settings_, state_.flags, prompts_.Backend());
  // The CAD side keeps a reference to the screen device, taken before the move below; moving the
  // unique_ptr hands the object to the layer without moving it, so the reference stays good.
  output_->Cad().AttachScreen(*screen);
  output_->Layer().RegisterDevice(CadDeviceNumber::kScreen, std::move(screen));
  // Plotrun command lines are edited in a dialog that can look up help texts by topic number and
  // open the help at a topic.
  output_->Cad().Plotrun().SetLineEditor([this](const std::string& line) {
    return EditPlotrunCommandLine(
        this, settings_, prompts_, line, [this](int topic) { return help_->HelpText(topic); },
        [this](int topic) { help_->ShowHelp(topic, kHelpText); });
  });
  output_->Sheet().SetLimitsDialog(MakeLimitsDialog(
      this, [this] { return Scale(); }, settings_.numbers, help_->Handler()));
  // An earlier drawDiagram service is kept. ShowDiagram and the CAD items both go through this
  // service.
  if (!shell_.Services().drawDiagram) {
    shell_.Services().drawDiagram = [this](DiagramKind kind, int device) {
      return output_->Draw(kind, device);
    };
  }
}

namespace {

// Each kind's item in the View menu, which shows it, and in the CAD menu, which draws it on
// the device the user chooses.
struct DiagramItems {
  // The kind drawn, and the names of its View and CAD menu actions.
  DiagramKind kind;
  const char* view;
  const char* cad;
};
constexpr DiagramItems kDiagramItems[] = {
    {DiagramKind::Overview, "mi_ViewQuick", "mi_cadQuick"},
    {DiagramKind::StressStrain, "mi_viewspannungsDehnungsDiag", "mi_cadSpannungsDehnungsDiag"},
    {DiagramKind::RmOfD, "ViewRmd", "mi_cadrmd"},
    {DiagramKind::ReOfD, "mi_viewred", "mi_cadred"},
    {DiagramKind::SmithAll, "mi_viewSmith", "mi_cadSmith"},
    {DiagramKind::SmithTension, "mi_viewZugDruckSmith", "mi_cadSmithZugDruck"},
    {DiagramKind::SmithBending, "mi_viewBiegungSmith", "mi_cadSmithBiegung"},
    {DiagramKind::SmithTorsion, "mi_viewTorsionSmith", "mi_cadSmithTorsion"},
    {DiagramKind::HaighAll, "mi_viewHaigh", "mi_cadHaigh"},
    {DiagramKind::HaighTension, "mi_viewZugDruckHaigh", "mi_cadHaighZugDruck"},
    {DiagramKind::HaighBending, "mi_viewBiegungHaigh", "mi_cadHaighBiegung"},
    {DiagramKind::HaighTorsion, "mi_viewTorsionHaigh", "mi_cadHaighTorsion"},
    {DiagramKind::ShaftHaigh, "mi_viewBauteilHaigh", "mi_cadBauteilHaigh"}};
// The table must have as many rows as DiagramNumber gives for the last kind, so adding a kind
// without its menu items does not compile.
static_assert(std::size(kDiagramItems) == DiagramNumber(kLastDiagramKind),
              "every diagram kind has its menu items");

}  // namespace

void Thh::ConnectDiagramItems() {
  // kind is captured as kind = kind below because a structured binding cannot be captured by a
  // lambda in C++17.
  for (const auto& [kind, view, cad] : kDiagramItems) {
    QAction* shown = menu_.Action(view);
    shown->setEnabled(true);
    connect(shown, &QAction::triggered, this,
            [this, kind = kind] { RunCommand([this, kind] { ShowDiagram(kind); }); });
    QAction* drawn = menu_.Action(cad);
    drawn->setEnabled(true);
    connect(drawn, &QAction::triggered, this, [this, kind = kind] {
      RunCommand([this, kind] {
        const auto& draw = shell_.Services().drawDiagram;
        // The CAD items pass device 0, as the comparison's CAD command does. Without a service the
        // status line still goes through ShowCadResult, with a failure.
        ShowCadResult(draw ? draw(kind, 0) : Outcome::Failed());
        ShowRemarkCount();
      });
    });
  }
  Connect("mi_cadDiagrammwerte", &Thh::mi_cadDiagrammwerteClick);
}

void Thh::mi_cadDiagrammwerteClick() {
  const Result<std::string> written = output_->WriteDiagramValues();
  // On a failure or cancel the status line is left as it was; on success *written is the file's
  // name.
  if (!Carried(state_.flags, written.What())) return;
  statusBar()->showMessage(OemToQString("Datei " + *written + " geschrieben"));
}

void Thh::ShowCadResult(const Outcome& drawn) {
  // A failure was shown where it happened, and a cancel needs no word: the status line
  // keeps only what was written.
  statusBar()->clearMessage();
  // Clearing first keeps an earlier message from standing beside a failed or cancelled drawing.
  if (!Carried(state_.flags, drawn)) return;
  const DrawingLayer& layer = output_->Layer();
  const std::string& file = layer.DrawingFileName();
  statusBar()->showMessage(
      OemToQString(layer.Device() == static_cast<int>(CadDeviceNumber::kPlotrun)
                       ? Oem("Zeichnung an PLOTRUN übergeben: ") + file
                       : "Datei " + file + " geschrieben"));
}

void Thh::ShowDiagram(DiagramKind kind) {
  // A diagram the material cannot give has said why.
  if (const auto& draw = shell_.Services().drawDiagram) {
    // Without a service nothing is drawn, but the remark count is still updated.
    Carried(state_.flags, draw(kind, static_cast<int>(CadDeviceNumber::kScreen)));
  }
  ShowRemarkCount();
}

void Thh::mi_editspannungClick() {
  const bool confirmed = Carried(
      state_.flags,
      RunStressInput(this, Scale(), state_.stress, settings_.numbers, prompts_, help_->Handler()));
  // Values are derived again whether or not the input was confirmed; only a confirmed input marks
  // the data changed.
  if (confirmed) state_.DataChanged = true;
  DeriveMaterialValues(state_.material, state_.remarks);
  if (!confirmed) return;
  const int loadCase = state_.stress.loadCase;
  static constexpr DiagramKind kSmithOfLoadCase[] = {
      DiagramKind::SmithTension, DiagramKind::SmithBending, DiagramKind::SmithTorsion};
  // Load cases outside tension to torsion show no diagram. For example, loadCase == kLoadTension
  // gives index 0, SmithTension.
  if (loadCase >= kLoadTension && loadCase <= kLoadTorsion) {
    ShowDiagram(kSmithOfLoadCase[loadCase - kLoadTension]);
  }
}

void Thh::mi_editDickeClick() {
  if (!Carried(state_.flags,
               EnterThickness(state_.material, state_.remarks, prompts_, state_.flags))) {
    return;
  }
  state_.DataChanged = true;
  DeriveMaterialValues(state_.material, state_.remarks);
  ShowDiagram(DiagramKind::SmithAll);
}

}  // namespace vrk1
