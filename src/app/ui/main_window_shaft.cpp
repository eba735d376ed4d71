// The main window's shaft check: the dialog of the Edit menu; its component Haigh diagram
// is one of the diagram kinds of the View and CAD menus.
#include "app/program_state.h"
#include "app/ui/main_window.h"
#include "help/help_system.h"
#include "shaft/ui/shaft_dialog.h"
#include "util/settings.h"

namespace vrk1 {

void Thh::mi_editWellennachweisClick() {
  if (!Carried(state_.flags, RunShaftInput(this, Scale(), state_.shaft, state_.material,
                                           settings_.numbers, prompts_, help_->Handler()))) {
    return;
  }
  state_.DataChanged = true;
  // A check DIN 743 refuses says why when its diagram is asked for.
  if (state_.shaft) {
    ShowDiagram(DiagramKind::ShaftHaigh);
  } else {
    RefreshView();  // the component diagram of a check taken out is no longer shown
  }
}

}  // namespace vrk1
