// The main window's property search: the dialog, the pick list of the matches, and the
// last search kept in the configuration; and the search for similar materials.
#include "app/configuration.h"
#include "app/material_comparison.h"
#include "app/program_state.h"
#include "app/shell.h"
#include "app/ui/main_window.h"
#include "dbf/ui/table_browser_window.h"
#include "diagrams/safety_factors.h"
#include "help/help_system.h"
#include "material/material_access.h"
#include "material/material_search.h"
#include "material/saved_search.h"
#include "material/similar_materials.h"
#include "material/ui/search_dialog.h"
#include "material/ui/similar_dialog.h"
#include "util/code_pages.h"
#include "util/prompts.h"
#include "util/settings.h"
#include "util/ui/dialog_placement.h"

namespace vrk1 {

bool Thh::PickFromBrowser() {
  // The pick list keeps a size and place of its own, apart from the table browser's.
  PlaceDialog(*browser_, this, Scale(), "Auswahlliste");
  return browser_->ShowBrowser("CLOSE", dbf::BrowserMode::Browse) == dbf::BrowserClose::Ok;
}

void Thh::SetUpSearch() {
  SearchServices services;
  services.pick = [this](const std::string&) { return PickFromBrowser(); };
  services.safety = [this](const CurrentMaterial& material) -> std::optional<double> {
    const auto safety = OperatingPointSafety(material, state_.stress, settings_.sizeInfluence);
    return safety ? LeastFatigueSafety(*safety) : std::nullopt;
  };
  services.dialog = [this](SavedSearch& search, const std::vector<SearchGroup>& groups,
                           const SearchServices::Check& check) {
    TForm_werkstoffsuche dialog(
        this, settings_.numbers, prompts_, groups, search, check,
        OperatingPointText(state_.stress, state_.material.thickness, settings_.numbers));
    PlaceDialog(dialog, this, Scale());
    if (dialog.exec() != QDialog::Accepted) return false;
    search = dialog.Search();
    return true;
  };
  search_ = std::make_unique<MaterialSearch>(tables_->Database(), state_.material, prompts_,
                                             state_.flags, state_.ProjectName, std::move(services));
  Connect("mi_editSearchVrk", &Thh::mi_editSearchVrkClick);
  Connect("mi_editAehnlich", &Thh::mi_editAehnlichClick);
}

void Thh::mi_editSearchVrkClick() {
  SavedSearch search = LastSearch(settings_);
  const SavedSearch before = search;
  RunSelection([this, &search] { return search_->Search(search); });
  if (search != before) {
    // The search is the user's work too: it is kept whether or not a material was picked.
    // A failed save was shown; the search stays in force until the program ends.
    KeepLastSearch(settings_, search);
    (void)SaveLastSearch(ConfigurationPlace{state_.ProgramFolder}, settings_, prompts_);
  }
  Refresh();
}

void Thh::mi_editAehnlichClick() {
  const CurrentMaterial& current = state_.material;
  if (current.materialInvalid || current.base.identCode.empty()) {
    prompts_.ErrorMessage(Oem(kInvalidMaterialMessage));
    return;
  }
  MaterialDatabase& database = tables_->Database();
  TForm_aehnlich dialog(
      this, current.base.name, settings_.numbers,
      [this, &database](const SimilarSearch& search) {
        std::vector<SimilarMaterial> found;
        state_.flags.AbortFlag = false;
        RunMaterialCommand([&] {
          Result<std::vector<SimilarMaterial>> similar =
              FindSimilarMaterials(database, state_.material, search);
          if (Carried(state_.flags, similar.What())) found = *std::move(similar);
        });
        return found;
      },
      [this](int topic) { help_->ShowHelp(topic, kHelpText); });
  PlaceDialog(dialog, this, Scale());
  if (dialog.exec() != QDialog::Accepted) return;
  const std::string identCode = dialog.Picked().identCode;
  const bool makeCurrent = dialog.Chosen() == TForm_aehnlich::Use::MakeCurrent;
  RunMaterialCommand([&] {
    // The current material's thickness stays: the material is read into a copy.
    CurrentMaterial chosen = state_.material;
    if (Outcome selected = database.SelectMaterial(identCode, chosen); !selected) {
      // A failure of the tables has been reported where it happened.
      if (selected.Code() == kNoSuchMaterial) {
        prompts_.ErrorMessage("Ident Code " + identCode + " nicht gefunden !");
      }
      state_.flags.AbortFlag = true;
      return;
    }
    DeriveMaterialValues(chosen, state_.remarks);
    if (!makeCurrent) {
      comparison_->AddMaterial(chosen);
      return;
    }
    // The selection starts new work without a project name: the title says which project it
    // began from, and closing asks before the choice is lost.
    const std::string project = ProjectTitleName(state_.ProjectName);
    state_.material = std::move(chosen);
    state_.ProjectName.clear();
    if (!project.empty()) state_.NewWorkFrom = project;
    state_.DataChanged = true;
  });
  Refresh();
}

}  // namespace vrk1
