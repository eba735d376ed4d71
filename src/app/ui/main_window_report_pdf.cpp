// The main window's design report, File "Bericht (PDF)": the inputs, the diagrams chosen and
// the data sheet in one PDF file of A4 pages, each numbered "Seite n von N".
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QStatusBar>

#include "app/design_report.h"
#include "app/diagram_output.h"
#include "app/program_state.h"
#include "app/report_output.h"
#include "app/ui/main_window.h"
#include "app/ui/report_dialog.h"
#include "material/current_material.h"
#include "output/data_sheet.h"
#include "output/output_channel.h"
#include "output/text_pages.h"
#include "output/ui/text_printing.h"
#include "util/code_pages.h"
#include "util/dates.h"
#include "util/platform/file_io.h"
#include "util/platform/path_names.h"
#include "util/prompts.h"
#include "util/settings.h"
#include "util/ui/display_text.h"

namespace vrk1 {
namespace {

// The lines kept free at the foot of every page for its number.
constexpr int kFooterLines = 2;

void PaintFooter(QPainter& painter, QPrinter& printer, const Settings& settings, int page,
                 int total) {
  const int pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
  const int lineHeight = PrintoutLineHeight(printer, settings);
  painter.setFont(PrintoutFont(settings));
  painter.drawText(QRect(0, pageHeight - lineHeight, painter.device()->width(), lineHeight),
                   Qt::AlignRight | Qt::AlignBottom,
                   QString::fromStdString(ReportPageFooter(page, total)));
}

}  // namespace

void Thh::mi_fileBerichtClick() {
  if (state_.material.materialInvalid || state_.material.base.identCode.empty()) {
    prompts_.ErrorMessage(Oem(kInvalidMaterialMessage));
    state_.flags.AbortFlag = true;
    return;
  }
  TForm_bericht choice(this, ReportDiagrams(state_), PreselectedReportDiagrams(state_));
  PlaceDialog(choice, this, Scale());
  if (choice.exec() != QDialog::Accepted) {
    state_.flags.AbortFlag = true;
    return;
  }
  const std::vector<DiagramKind> diagrams = choice.Chosen();
  // The project's name as a PDF in the CAD folder, beside its drawings.
  const std::string stem =
      state_.ProjectName.empty() ? "bericht" : platform::StemOf(state_.ProjectName) + "-bericht";
  const FileDialogRequest request{"Bericht (PDF)", settings_.cadFolder, "PDF (*.pdf)",
                                  stem + ".pdf"};
  const std::optional<std::string> answer = prompts_.AskSaveFile(request);
  if (!answer || answer->empty()) {
    state_.flags.AbortFlag = true;
    return;
  }
  const std::string file = platform::WithTypeExtension(*answer, "pdf");

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(OemToQString(file));
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);

  // The data sheet as the viewer would show it, its pages cut for these A4 pages.
  std::string sheet;
  OutputServices services = ReportServices(state_, shell_);
  services.printerLinesPerPage = [&] {
    return PrinterLinesPerPage(printer, settings_) - kFooterLines;
  };
  services.showText = [&sheet](const std::string& reportFile) {
    sheet = platform::ReadWholeFile(reportFile, platform::kMaxDataReadSize).value_or("");
  };
  OutputChannel channel(settings_, prompts_, std::move(services));
  if (!Carried(state_.flags, PrintDataSheet(channel, state_.material, state_.stress,
                                            ReportTarget::kScreen, state_.shaft))) {
    return;
  }
  const std::vector<std::vector<std::string>> sheetPages = SplitPages(sheet);
  const int total = 1 + static_cast<int>(diagrams.size()) + static_cast<int>(sheetPages.size());

  QPainter painter;
  if (!painter.begin(&printer)) {
    prompts_.ErrorMessage("Der Bericht kann nicht geschrieben werden: " + file);
    state_.flags.AbortFlag = true;
    return;
  }
  int page = 1;
  PaintReportLines(painter, printer,
                   ReportFirstPage(state_, settings_, diagrams, TodayText(settings_.numbers)),
                   settings_);
  PaintFooter(painter, printer, settings_, page, total);
  // The diagrams are drawn as the screen draws them; the picture shown before comes back.
  const DisplayList shown = Plot().List();
  for (DiagramKind kind : diagrams) {
    printer.newPage();
    ++page;
    // A diagram the material cannot give has said why; its page stays empty.
    if (output_->Draw(kind, kScreenDevice)) PaintPrintout(painter, true);
    PaintFooter(painter, printer, settings_, page, total);
  }
  Plot().ShowKeptList(shown);
  for (const std::vector<std::string>& lines : sheetPages) {
    printer.newPage();
    ++page;
    PaintReportLines(painter, printer, lines, settings_);
    PaintFooter(painter, printer, settings_, page, total);
  }
  if (!painter.end()) {
    prompts_.ErrorMessage("Der Bericht kann nicht geschrieben werden: " + file);
    state_.flags.AbortFlag = true;
    return;
  }
  statusBar()->showMessage(
      OemToQString("Bericht " + file + " geschrieben (" + std::to_string(total) + " Seiten)"));
  ShowRemarkCount();
}

}  // namespace vrk1
