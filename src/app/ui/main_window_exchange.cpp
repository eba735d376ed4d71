// The main window's exchange with FE and CAD programs: CAD "Werkstoff exportieren" writes
// the current material or the materials compared in the format chosen in its dialog (kept
// in the configuration), Database "MatML importieren" adds a MatML file's materials.
#include <QStatusBar>
#include <vector>

#include "app/configuration.h"
#include "app/material_comparison.h"
#include "app/program_state.h"
#include "app/ui/main_window.h"
#include "exchange/exchange_text.h"
#include "exchange/material_export.h"
#include "exchange/matml_import.h"
#include "exchange/ui/material_export_dialog.h"
#include "material/material_access.h"
#include "util/code_pages.h"
#include "util/number_format.h"
#include "util/platform/path_names.h"
#include "util/prompts.h"
#include "util/settings.h"
#include "util/strings.h"
#include "util/ui/command_flags.h"
#include "util/ui/dialog_placement.h"
#include "util/ui/display_text.h"
#include "util/ui/help_key.h"

namespace vrk1 {
namespace {

// Help topics set while the export's file dialog and the import's file dialog are open.
constexpr int kHelpMaterialExport = 2075;
constexpr int kHelpMatmlImport = 9565;

std::string NameAndCode(const CurrentMaterial& m) {
  // "name (code)" with blanks trimmed from both, used in the export dialog and in the import's
  // list.
  return Trim(m.base.name) + " (" + Trim(m.base.identCode) + ")";
}

// The file proposed: the project's name, or the material's ident code, in the CAD folder.
std::string ProposedPath(const Settings& settings, const ProgramState& state) {
  // Without a project name, blanks are removed from the ident code so the file name has none.
  const std::string stem = !state.ProjectName.empty() ? platform::StemOf(state.ProjectName)
                                                      : RemoveBlanks(state.material.base.identCode);
  return platform::JoinPath(settings.cadFolder, stem);
}

}  // namespace

void Thh::ConnectExchangeItems() {
  Connect("mi_cadWerkstoffExport", &Thh::mi_cadWerkstoffExportClick);
  Connect("mi_dbMatmlImport", &Thh::mi_dbMatmlImportClick);
}

void Thh::mi_cadWerkstoffExportClick() {
  const CurrentMaterial& current = state_.material;
  // Both commands refuse a material that is invalid or has no ident code; the command ends as
  // aborted.
  if (current.materialInvalid || current.base.identCode.empty()) {
    prompts_.ErrorMessage(Oem(kInvalidMaterialMessage));
    state_.flags.AbortFlag = true;
    return;
  }
  std::vector<CurrentMaterial> compared;
  // compared stays empty without a comparison, so the dialog gets an empty list of names.
  if (comparison_->HasMaterials()) compared = comparison_->Materials(current);
  std::vector<std::string> names;
  for (const CurrentMaterial& m : compared) names.push_back(Trim(m.base.name));
  // The help number is set on every ask, as the dialog may open the file or folder dialog more
  // than once; formats that write into a folder ask for a folder.
  const auto browse = [this](ExchangeFormat format, bool folder, const std::string& path) {
    state_.flags.CurrentHelpNumber = kHelpMaterialExport;
    const FileDialogRequest request{Oem("Werkstoff exportieren"), platform::ParentOf(path),
                                    Oem(FormatInfo(format).caption) + ";;*.*",
                                    platform::FileNameOf(path)};
    return folder ? prompts_.AskFolder(request) : prompts_.AskSaveFile(request);
  };
  TForm_werkstoffexport dialog(
      this, FormatFromKey(settings_.materialExportFormat).value_or(ExchangeFormat::Calculix),
      NameAndCode(current), names, ProposedPath(settings_, state_), browse);
  SetHelpTopic(&dialog, kHelpMaterialExport);
  PlaceDialog(dialog, this, Scale());
  if (dialog.exec() != QDialog::Accepted) {
    state_.flags.AbortFlag = true;
    return;
  }
  const std::string key = FormatInfo(dialog.Format()).key;
  // The configuration is written only when the format changed; a failed write was reported by
  // SaveExportFormat and the export goes on.
  if (key != settings_.materialExportFormat) {
    settings_.materialExportFormat = key;
    (void)SaveExportFormat(ConfigurationPlace{state_.ProgramFolder}, settings_, prompts_);
  }
  std::vector<ExchangeMaterial> materials;
  // With no comparison, compared is empty, so exporting the compared materials exports none.
  for (const CurrentMaterial& m : dialog.Compared() ? compared : std::vector{current}) {
    materials.push_back(ExchangeMaterialOf(m));
  }
  const std::string path = dialog.Path();
  statusBar()->clearMessage();
  if (Carried(state_.flags, ExportMaterials(materials, dialog.Format(), path, prompts_))) {
    statusBar()->showMessage(
        OemToQString((ExportsIntoFolder(dialog.Format(), materials.size()) ? "Ordner " : "Datei ") +
                     path + " geschrieben"));
  }
}

void Thh::mi_dbMatmlImportClick() {
  state_.flags.CurrentHelpNumber = kHelpMatmlImport;
  const std::optional<std::string> file = prompts_.AskOpenFile(
      {Oem("MatML importieren"), settings_.dataFolder, "MatML (*.xml);;*.*", ""});
  // A cancelled dialog and an empty name both end the command as aborted.
  if (!file || file->empty()) {
    state_.flags.AbortFlag = true;
    return;
  }
  RunMaterialCommand([&] {
    MatmlImport import(tables_->Database(), prompts_, settings_.numbers);
    const auto chooseGroup = [this](const std::vector<GroupRecord>& groups,
                                    const std::string& className) -> std::optional<int64_t> {
      prompts_.Options().Clear();
      // Options are numbered from 1, each showing its group number right-aligned in two places and
      // the group's name.
      for (size_t i = 0; i < groups.size(); ++i) {
        prompts_.Options().Set(static_cast<int>(i) + 1, IntToStrRight(groups[i].groupNo, 2) + " " +
                                                            Trim(groups[i].groupName));
      }
      int choice = 1;
      const std::string question =
          Oem("Werkstoffgruppe für die Klasse \"") + className + Oem("\" wählen:");
      // Choice 1 is proposed; a cancel returns no group. Choice 2, for example, gives
      // groups[1].groupNo.
      if (!prompts_.AskChoice(question, static_cast<int>(groups.size()), choice)) return {};
      return groups[static_cast<size_t>(choice - 1)].groupNo;
    };
    // The plan is made in full before anything is written, so the user sees every material and
    // note and can still refuse.
    Result<MatmlImportPlan> plan = import.Plan(*file, chooseGroup);
    if (!Carried(state_.flags, plan.What())) return;
    MatmlImportPlan written = *plan;
    std::string list;
    for (const CurrentMaterial& m : written.materials) list += "\n" + NameAndCode(m);
    for (const std::string& note : written.notes) list += "\n" + note;
    if (!prompts_.AskQuestion(MaterialsCounted(written.materials.size()) +
                              Oem(" in den Katalog übernehmen?") + list)) {
      state_.flags.AbortFlag = true;
      return;
    }
    // Only the confirmed plan is written; a failure ends the command through the flags.
    if (!Carried(state_.flags, import.Write(written))) return;
    prompts_.InfoMessage(MaterialsCounted(written.materials.size()) + Oem(" importiert. Quelle: ") +
                         platform::FileNameOf(*file));
  });
}

}  // namespace vrk1
