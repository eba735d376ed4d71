// The main window's report commands: the data sheet, the material list, the remarks
// report and the data sheet handed to the spreadsheet program.
#include <QAction>
#include <QPrinter>

#include "app/configuration.h"
#include "app/program_state.h"
#include "app/report_output.h"
#include "app/shell.h"
#include "app/spreadsheet_link.h"
#include "app/ui/main_window.h"
#include "dbf/ui/table_browser_window.h"
#include "graphics/ui/print_settings_dialog.h"
#include "help/message_descriptions.h"
#include "material/material_access.h"
#include "output/data_sheet.h"
#include "output/messages_report.h"
#include "output/output_channel.h"
#include "output/printout_table.h"
#include "output/ui/text_printing.h"
#include "output/ui/text_viewer.h"
#include "util/code_pages.h"
#include "util/platform/program_start.h"
#include "util/prompts.h"
#include "util/settings.h"
#include "util/ui/help_key.h"

namespace vrk1 {

void Thh::SetUpReports() {
  OutputServices services = ReportServices(state_, shell_);
  services.showText = [this](const std::string& reportFile) {
    // The viewer may move or resize its window, which it keeps in settings_.textWindow; the copy
    // lets the change be seen afterwards.
    const Rect before = settings_.textWindow;
    TForm_showtextfile viewer(this, settings_, prompts_, reportFile, platform::StartDetached);
    SetHelpTopic(&viewer, TForm_showtextfile::kHelpTopic);
    viewer.exec();
    const Rect& after = settings_.textWindow;
    if (after.left != before.left || after.top != before.top || after.width != before.width ||
        after.height != before.height) {
      // Shown where it was left also in the next run; a failed write was shown.
      (void)SaveTextWindow(ConfigurationPlace{state_.ProgramFolder}, settings_, prompts_);
    }
  };
  services.printText = [this](const std::string& reportFile) {
    PrintTextFile(this, reportFile, settings_, prompts_);
  };
  // A new high-resolution printer is made on each call, so the page length follows the current
  // printer settings.
  services.printerLinesPerPage = [this] {
    QPrinter printer(QPrinter::HighResolution);
    return PrinterLinesPerPage(printer, settings_);
  };
  // reports_ is made first: the spreadsheet link keeps a reference to *reports_.
  reports_ = std::make_unique<OutputChannel>(settings_, prompts_, std::move(services));
  spreadsheet_ = std::make_unique<SpreadsheetLink>(state_, settings_, prompts_, shell_, *reports_,
                                                   platform::StartDetached);
  // The print items share one dialog; the flag only chooses whether it opens with the printer's
  // details.
  Connect("mi_viewErrorMessages", &Thh::mi_viewErrorMessagesClick);
  ConnectAction("mi_fileprint", [this] { ShowPrintSettings(false); });
  ConnectAction("mi_filePrinterSetup", [this] { ShowPrintSettings(true); });
  Connect("mi_fileBericht", &Thh::mi_fileBerichtClick);
  ShowRemarkCount();  // enabled only while remarks are collected
}

void Thh::ConnectReportItems() {
  // ShowPrintSettings offers stored print settings only once printoutTable_ exists, that is after
  // this has run.
  printoutTable_ = std::make_unique<PrintoutTable>(tables_->Browser(), prompts_);
  Connect("mi_ViewStandard", &Thh::mi_ViewStandardClick);
  Connect("mi_viewGesamtliste", &Thh::mi_viewGesamtlisteClick);
  Connect("mi_olePrintoutExcel", &Thh::mi_olePrintoutExcelClick);
  Connect("mi_oleStartExcel", &Thh::mi_oleStartExcelClick);
  Connect("mi_oleExportExcel", &Thh::mi_oleExportExcelClick);
  Connect("mi_oleImportExcel", &Thh::mi_oleImportExcelClick);
  // Offered once the spreadsheet holds the project.
  for (const char* item : {"mi_oleExportExcel", "mi_oleImportExcel"}) {
    // Disabled here; mi_oleStartExcelClick shows and enables them once the project is in the
    // spreadsheet.
    menu_.Action(item)->setEnabled(false);
  }
}

void Thh::ShowPrintSettings(bool printerInfo) {
  // The printer is made on first use and kept, so choices made in the dialog hold for later
  // openings.
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  TForm_printconf dialog(*this, *printer_, prompts_, this);
  // Where the user left it, also in the next run.
  PlaceDialog(dialog, this, Scale(), "Ausdruck");
  dialog.SetPrinterInfoMode(printerInfo);
  if (printoutTable_) dialog.SetRecords(PrintoutRecords());
  dialog.exec();
  Carried(state_.flags, dialog.Answer());
}

PrintSettingRecords Thh::PrintoutRecords() {
  PrintSettingRecords records;
  // Returns nothing on a cancel or a failure; only a cancel marks the command as aborted.
  records.choose = [this] {
    std::optional<PrintSetting> chosen;
    RunMaterialCommand([this, &chosen] {
      Result<PrintSetting> taken = printoutTable_->Choose(settings_.dataFolder, [this] {
        // The pick list's own remembered size and place, apart from the table browser's.
        PlaceDialog(*browser_, this, Scale(), "Auswahlliste");
        return browser_->ShowBrowser("", dbf::BrowserMode::Browse) == dbf::BrowserClose::Ok;
      });
      if (taken) {
        chosen = *taken;
      } else if (taken.What().IsCancelled()) {
        state_.flags.AbortFlag = true;
      }
    });
    return chosen;
  };
  records.store = [this](const PrintSetting& setting) {
    bool stored = false;
    RunMaterialCommand([this, &setting, &stored] {
      // Reports whether the setting was stored; a failure is carried into the flags.
      stored = Carried(state_.flags, printoutTable_->Store(settings_.dataFolder, setting));
    });
    return stored;
  };
  return records;
}

void Thh::mi_ViewStandardClick() {
  RunMaterialCommand([this] {
    // Copied because SelectMaterial writes into state_.material, which holds this code.
    const std::string identCode = state_.material.base.identCode;
    // Re-read, so the sheet shows what the tables hold now.
    const Outcome selected = identCode.empty()
                                 ? Outcome::Failed({}, kNoSuchMaterial)
                                 : tables_->Database().SelectMaterial(identCode, state_.material);
    if (!selected) {
      // A failure of the tables has been reported where it happened.
      if (selected.Code() == kNoSuchMaterial) prompts_.ErrorMessage(Oem(kInvalidMaterialMessage));
      state_.flags.AbortFlag = true;
      return;
    }
    // The data sheet shows the material just read, with the current stress input and shaft.
    Carried(state_.flags, PrintDataSheet(*reports_, state_.material, state_.stress,
                                         ReportTarget::kAsk, state_.shaft));
  });
  ShowRemarkCount();
}

void Thh::mi_viewGesamtlisteClick() {
  RunMaterialCommand([this] {
    Carried(state_.flags, PrintMaterialList(*reports_, tables_->Database(), ReportTarget::kAsk));
  });
}

void Thh::mi_viewErrorMessagesClick() {
  // Message descriptions are read from the help folder; the temporary folder is handed over with
  // them.
  const MessageDescriptions descriptions(HelpFolder(settings_, state_.ProgramFolder),
                                         settings_.tempFolder);
  Carried(state_.flags,
          OutputMessagesReport(*reports_, state_.remarks, descriptions,
                               state_.material.materialInvalid, [this] { ShowRemarks(); }));
}

void Thh::mi_olePrintoutExcelClick() {
  // An invalid material has no printout; the remarks are shown instead, as they say why.
  if (state_.material.materialInvalid) {
    ShowRemarks();
    return;
  }
  // A failure was shown where it happened; the outcome ends the command.
  RunMaterialCommand([this] { Carried(state_.flags, spreadsheet_->PrintoutToSpreadsheet()); });
}

void Thh::mi_oleStartExcelClick() {
  // The export and import items stay hidden or disabled until the spreadsheet has started with the
  // project.
  if (!Carried(state_.flags, spreadsheet_->StartWithProject())) return;
  for (const char* item : {"mi_oleExportExcel", "mi_oleImportExcel"}) {
    menu_.Action(item)->setVisible(true);
    menu_.Action(item)->setEnabled(true);
  }
}

void Thh::mi_oleExportExcelClick() {
  Carried(state_.flags, spreadsheet_->ExportProject());
  // The caption is refreshed whatever the outcome.
  RefreshCaption();
}

void Thh::mi_oleImportExcelClick() {
  RunMaterialCommand([this] { Carried(state_.flags, spreadsheet_->ImportProject()); });
  // The whole window is refreshed, as an import may have changed the project data.
  Refresh();
}

}  // namespace vrk1
