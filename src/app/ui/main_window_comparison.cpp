// The main window's comparison of materials: the current material and up to two more,
// chosen in turn from the pick list, in one Smith or Haigh diagram on the screen or a
// CAD device, and side by side in a data sheet through the output channel.
#include <QAction>

#include "app/diagram_output.h"
#include "app/material_comparison.h"
#include "app/program_state.h"
#include "app/ui/main_window.h"
#include "diagrams/stress_input.h"
#include "material/material_search.h"
#include "material/material_selection.h"
#include "material/saved_search.h"
#include "output/comparison_sheet.h"
#include "output/output_channel.h"

namespace vrk1 {

void Thh::ConnectComparisonItems() {
  comparison_ = std::make_unique<MaterialComparison>(prompts_);
  Connect("mi_viewVergleich", &Thh::mi_viewVergleichClick);
  Connect("mi_viewVergleichBlatt", &Thh::mi_viewVergleichBlattClick);
  Connect("mi_cadVergleich", &Thh::mi_cadVergleichClick);
}

bool Thh::ChooseComparisonSet() {
  bool chosen = false;
  RunMaterialCommand([this, &chosen] {
    // The last search's matches first, where the candidates usually come from; Esc there,
    // or no search, offers the whole catalogue.
    const auto pick = [this](CurrentMaterial& into) {
      const Outcome match = search_->PickMatch(LastSearch(settings_), into);
      return match.IsCancelled() ? selection_->PickMaterial(into) : match;
    };
    chosen = Carried(state_.flags, comparison_->ChooseMaterials(state_.material, pick));
  });
  return chosen;
}

bool Thh::ChooseComparisonKind() {
  // With an operating point the diagram of its load case is offered, Smith or Haigh as
  // chosen last.
  if (HasOperatingPoint(state_.stress)) {
    const int loadCase = state_.stress.loadCase;
    const bool haigh = DescribeDiagram(comparison_->Kind()).curves == DiagramCurves::Haigh;
    const DiagramKind offered = haigh ? DiagramKind::HaighTension : DiagramKind::SmithTension;
    comparison_->OfferKind(DiagramKindFromNumber(DiagramNumber(offered) + loadCase - 1).value());
  }
  return Carried(state_.flags, comparison_->ChooseKind());
}

bool Thh::HaveComparisonSet() {
  return comparison_->HasMaterials() || ChooseComparisonSet();
}

void Thh::mi_viewVergleichClick() {
  if (!ChooseComparisonSet() || !ChooseComparisonKind()) return;
  // A comparison the materials cannot give has said why.
  Carried(state_.flags, output_->DrawComparison(comparison_->Kind(), kScreenDevice,
                                                comparison_->Materials(state_.material)));
  ShowRemarkCount();
}

void Thh::mi_viewVergleichBlattClick() {
  if (!HaveComparisonSet()) return;
  Carried(state_.flags, PrintComparisonSheet(*reports_, comparison_->Materials(state_.material),
                                             state_.stress, ReportTarget::kAsk));
  ShowRemarkCount();
}

void Thh::mi_cadVergleichClick() {
  if (!HaveComparisonSet() || !ChooseComparisonKind()) return;
  ShowCadResult(
      output_->DrawComparison(comparison_->Kind(), 0, comparison_->Materials(state_.material)));
  ShowRemarkCount();
}

}  // namespace vrk1
