// The main window's property search: the dialog, the pick list of the matches, and the
// last search kept in the configuration.
#include "app/configuration.h"
#include "app/program_state.h"
#include "app/ui/main_window.h"
#include "dbf/ui/tdbf4.h"
#include "material/material_access.h"
#include "material/material_search.h"
#include "material/saved_search.h"
#include "material/ui/search_dialog.h"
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
  services.dialog = [this](SavedSearch& search, const std::vector<SearchGroup>& groups,
                           const SearchServices::Check& check) {
    TForm_werkstoffsuche dialog(this, settings_.numbers, prompts_, groups, search, check);
    PlaceDialog(dialog, this, Scale());
    if (dialog.exec() != QDialog::Accepted) return false;
    search = dialog.Search();
    return true;
  };
  search_ = std::make_unique<MaterialSearch>(tables_->Database(), state_.material, prompts_,
                                             state_.flags, state_.ProjectName, std::move(services));
  Connect("mi_editSearchVrk", &Thh::mi_editSearchVrkClick);
}

void Thh::mi_editSearchVrkClick() {
  SavedSearch search = LastSearch(settings_);
  const SavedSearch before = search;
  RunSelection([this, &search] { return search_->Search(search); });
  if (search != before) {
    // The search is the user's work too: it is kept whether or not a material was picked.
    const bool aborted = state_.flags.AbortFlag;
    KeepLastSearch(settings_, search);
    (void)SaveLastSearch(ConfigurationPlace{state_.ProgramFolder}, settings_, prompts_);
    state_.flags.AbortFlag = aborted || state_.flags.AbortFlag;
  }
  Refresh();
}

}  // namespace vrk1
