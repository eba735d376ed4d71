// The main window's way to the material tables: the table browser window, the Database
// menu, and the Edit menu's material commands.
#include <QAction>
#include <QStatusBar>
#include <chrono>
#include <optional>

#include "app/program_identity.h"
#include "app/program_state.h"
#include "app/shell.h"
#include "app/ui/main_window.h"
#include "dbf/ui/table_browser_window.h"
#include "help/help_system.h"
#include "material/material_access.h"
#include "material/material_selection.h"
#include "material/ui/material_form.h"
#include "util/number_format.h"
#include "util/platform/program_start.h"
#include "util/prompts.h"
#include "util/settings.h"
#include "util/strings.h"
#include "util/ui/display_text.h"

namespace vrk1 {

void Thh::AttachTables(MaterialAccess& tables) {
  tables_ = &tables;
  dbf::BrowserServices services;
  services.programTitle = kLongTitle;
  services.help = help_->Handler();
  services.showHtml = [this](const std::string& path) {
    std::vector<std::string> args = platform::SplitCommandLine(settings_.htmlBrowser);
    args.push_back(path);
    if (platform::StartDetached(args) != 0) {
      prompts_.ErrorMessage(settings_.htmlBrowser + " kann nicht gestartet werden !");
    }
  };
  browser_ = std::make_unique<dbf::Tdbf4>(this, tables.Browser(), prompts_, settings_, state_.flags,
                                          std::move(services));
  static constexpr struct {
    const char* item;
    int kind;
    const char* title;
  } kTables[] = {{"mi_dbWerkstoffgruppe", table_kind::kGroups, "Werkstoffgruppe"},
                 {"mi_dbvrkbase", table_kind::kBase, "VRK1BASE"},
                 {"mi_dbvrkdyn", table_kind::kFatigue, "VRK1DYN"},
                 {"mi_dbvrkchem", table_kind::kChem, "VRK1CHEM"},
                 {"VRK1COMP", table_kind::kComp, "VRK1COMP"}};
  for (const auto& table : kTables) {
    QAction* action = menu_.Action(table.item);
    action->setEnabled(true);
    connect(action, &QAction::triggered, this,
            [this, table] { RunCommand([this, table] { BrowseTable(table.kind, table.title); }); });
  }
  Connect("mi_dbReIndex", &Thh::mi_dbReIndexClick);

  SelectionServices selectionServices;
  selectionServices.pick = [this](const std::string&) { return PickFromBrowser(); };
  selectionServices.editForm = [this](CurrentMaterial& material,
                                      const SelectionServices::FormCheck& check) {
    TForm_vrk1mat form(
        this, material, settings_, prompts_, [this] { return selection_->GroupTexts(); },
        {help_->Handler(), [this](const std::string& name) { help_->DrawHelpPicture(name); }});
    return form.Edit(Scale(), check);
  };
  selection_ = std::make_unique<MaterialSelection>(tables.Database(), state_.material, prompts_,
                                                   state_.flags, state_.remarks, state_.ProjectName,
                                                   std::move(selectionServices));
  Connect("mi_EditSelectVrkTyp", &Thh::mi_EditSelectVrkTypClick);
  Connect("mi_editSelectVrk", &Thh::mi_editSelectVrkClick);
  Connect("mi_editSelectVrkComp", &Thh::mi_editSelectVrkCompClick);
  Connect("mi_EditEditVrk", &Thh::mi_EditEditVrkClick);
  Connect("mi_editNeuVrk", &Thh::mi_editNeuVrkClick);
  Connect("mi_editDelVrk", &Thh::mi_editDelVrkClick);
  SetUpSearch();
  Connect("mi_fileNew", &Thh::mi_fileNewClick);
  ConnectReportItems();
  ConnectComparisonItems();
  ConnectExchangeItems();
}

void Thh::mi_EditSelectVrkTypClick() {
  RunSelection([this] { return selection_->SelectMaterial(true); });
  Refresh();
}

void Thh::mi_editSelectVrkClick() {
  RunSelection([this] { return selection_->SelectMaterial(false); });
  Refresh();
}

void Thh::RunSelection(const std::function<Outcome()>& select) {
  const std::string project = ProjectTitleName(state_.ProjectName);
  bool chosen = false;
  RunMaterialCommand([&] { chosen = Carried(state_.flags, select()); });
  // The selection starts new work without a project name: the title says which project it
  // began from, and closing asks before the choice is lost.
  if (!project.empty() && state_.ProjectName.empty()) state_.NewWorkFrom = project;
  if (chosen) state_.DataChanged = true;
}

void Thh::mi_editSelectVrkCompClick() {
  RunSelection([this] { return selection_->SelectByComparison(); });
  DeriveMaterialValues(state_.material, state_.remarks);
  Refresh();
}

void Thh::mi_EditEditVrkClick() {
  RunMaterialCommand([this] { Carried(state_.flags, selection_->EditMaterial()); });
  Refresh();
}

void Thh::mi_editNeuVrkClick() {
  RunSelection([this] { return selection_->NewMaterial(); });
  Refresh();
}

void Thh::mi_editDelVrkClick() {
  RunMaterialCommand([this] { Carried(state_.flags, selection_->DeleteMaterial()); });
  Clear();
}

void Thh::BrowseTable(int kind, const char* title) {
  MaterialDatabase& database = tables_->Database();
  if (!database.OpenMaterialTable(kind, false)) return;
  tables_->Browser().SetTitles("", title);
  PlaceDialog(*browser_, this, Scale(), "Tabellenbrowser");
  browser_->ShowBrowser("", dbf::BrowserMode::Edit);
  database.CloseMaterialTable();
}

void Thh::mi_dbReIndexClick() {
  const auto started = std::chrono::steady_clock::now();
  std::optional<uint32_t> materials;
  {
    const WaitCursor wait(prompts_);
    MaterialDatabase& database = tables_->Database();
    if (uint32_t counted = 0; database.RebuildIndexes(&counted)) materials = counted;
    database.CloseMaterialTable();
  }
  if (!materials) {
    statusBar()->showMessage("Re-Index abgebrochen");
    return;
  }
  // The command shows no window of its own; the status bar says that it is done.
  const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - started;
  statusBar()->showMessage(
      OemToQString("Re-Index fertig: " + std::to_string(*materials) + " Werkstoffe, " +
                   Trim(FormatFixed(settings_.numbers, 1, 1, taken.count())) + " s"));
}

}  // namespace vrk1
