#include "output/ui/text_printing.h"

#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

#include "output/output_file.h"
#include "output/text_pages.h"
#include "util/platform/file_io.h"
#include "util/prompts.h"
#include "util/settings.h"
#include "util/text_conversion.h"
#include "util/ui/display_text.h"

namespace vrk1 {

namespace {

// Font style bits of "Text Style Printout".
constexpr int kBold = 1;
constexpr int kItalic = 2;
constexpr int kUnderline = 4;
constexpr int kStrikeOut = 8;

}  // namespace

QFont PrintoutFont(const Settings& settings) {
  QFont font(OemToQString(settings.printoutFont));
  font.setPointSize(std::max(1, settings.printoutFontSize));
  font.setStyleHint(QFont::TypeWriter);
  font.setBold(settings.printoutFontStyle & kBold);
  font.setItalic(settings.printoutFontStyle & kItalic);
  font.setUnderline(settings.printoutFontStyle & kUnderline);
  font.setStrikeOut(settings.printoutFontStyle & kStrikeOut);
  return font;
}

QString ReportTextToQString(std::string_view windowsText) {
  return OemToQString(DisplayToOem(windowsText));
}

int PrintoutLineHeight(QPrinter& printer, const Settings& settings) {
  return std::max(1, QFontMetrics(PrintoutFont(settings), &printer).lineSpacing());
}

int PrinterLinesPerPage(QPrinter& printer, const Settings& settings) {
  printer.setPageOrientation(QPageLayout::Portrait);
  const int pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
  return pageHeight / PrintoutLineHeight(printer, settings);
}

void PaintReportLines(QPainter& painter, QPrinter& printer, const std::vector<std::string>& lines,
                      const Settings& settings) {
  painter.setFont(PrintoutFont(settings));
  const int lineHeight = PrintoutLineHeight(printer, settings);
  const int ascent = painter.fontMetrics().ascent();
  int y = 0;
  for (const std::string& line : lines) {
    painter.drawText(0, y + ascent, ReportTextToQString(OemToDisplay(settings.numbers, line)));
    y += lineHeight;
  }
}

bool PrintReportPages(QPrinter& printer, const std::string& report, int from, int to,
                      const Settings& settings) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const int pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
  // The step the report's pages were counted with (PrinterLinesPerPage), not the painter's
  // own metrics, which may round to another height: the pages then fill the sheets exactly.
  const size_t perSheet =
      static_cast<size_t>(std::max(1, pageHeight / PrintoutLineHeight(printer, settings)));
  const auto pages = SplitPages(report);
  bool firstSheet = true;
  for (int page = 1; page <= static_cast<int>(pages.size()); ++page) {
    if (page < from || page > to) continue;
    const std::vector<std::string>& lines = pages[static_cast<size_t>(page - 1)];
    // A page longer than the paper goes on on the next sheet.
    for (size_t start = 0; start == 0 || start < lines.size(); start += perSheet) {
      if (!firstSheet) printer.newPage();
      firstSheet = false;
      const auto end = lines.begin() + static_cast<long>(std::min(lines.size(), start + perSheet));
      PaintReportLines(painter, printer, {lines.begin() + static_cast<long>(start), end}, settings);
    }
  }
  return painter.end();
}

void PrintTextFile(QWidget* parent, const std::string& reportFile, const Settings& settings,
                   Prompts& prompts) {
  const auto report = platform::ReadWholeFile(reportFile, platform::kMaxDataReadSize);
  if (!report) {
    prompts.ErrorMessage(reportFile + " not found !");
    return;
  }
  const int pages = CountPages(*report);
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setFromTo(1, pages);
  QPrintDialog dialog(&printer, parent);
  dialog.setMinMax(1, pages);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  if (dialog.exec() != QDialog::Accepted) return;
  int from = 1, to = pages;
  if (printer.printRange() == QPrinter::PageRange) {
    from = printer.fromPage();
    to = printer.toPage();
  }
  if (!PrintReportPages(printer, *report, from, to, settings)) {
    prompts.ErrorMessage("Der Drucker kann nicht beginnen: " + reportFile);
  }
}

}  // namespace vrk1
