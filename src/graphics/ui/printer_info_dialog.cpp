/*
 * Collects the printer properties Qt can report without starting a job as label and value rows,
 * followed by one row per installed font family, and shows them in a read-only two-column table
 * with an OK button. PrinterInfoRows stands apart from the dialog, so the rows can be built and
 * checked without showing a window.
 */
#include "graphics/ui/printer_info_dialog.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vrk1 {
namespace {

const QString kUnknown = QStringLiteral("–");

}  // namespace

std::vector<std::pair<QString, QString>> PrinterInfoRows(QPrinter& printer) {
  const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
  // The printable rectangle in printer pixels; its left and top are the offsets from the page
  // edge.
  const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
  const QStringList fonts = QFontDatabase::families();
  auto number = [](int n) { return QString::number(n); };
  std::vector<std::pair<QString, QString>> rows = {
      {QStringLiteral("Name"), pdf ? printer.outputFileName() : printer.printerName()},
      {QStringLiteral("Treiberversion"), kUnknown},
      // Every page Qt prints is rasterised or, into a PDF file, recorded.
      {QStringLiteral("Technologie"),
       pdf ? QStringLiteral("Metafile") : QStringLiteral("Rasterdrucker")},
      {QStringLiteral("Druckbreite (mm)"), number(printer.widthMM())},
      {QStringLiteral("Druckhöhe (mm)"), number(printer.heightMM())},
      {QStringLiteral("Breite (Pixel)"), number(printer.width())},
      {QStringLiteral("Höhe (Pixel)"), number(printer.height())},
      {QStringLiteral("Linker Seitenoffset (Pixel)"), number(paint.left())},
      {QStringLiteral("Oberer Seitenoffset (Pixel)"), number(paint.top())},
      {QStringLiteral("DPI (horizontal)"), number(printer.logicalDpiX())},
      {QStringLiteral("DPI (vertikal)"), number(printer.logicalDpiY())},
      {QStringLiteral("Pinsel"), kUnknown},
      {QStringLiteral("Stifte"), kUnknown},
      {QStringLiteral("Markierer"), kUnknown},
      {QStringLiteral("Farben"),
       printer.colorCount() > 0 ? number(printer.colorCount()) : kUnknown},
      {QStringLiteral("Schriften"), number(fonts.size())},
  };
  // One row per family, with an empty label; their number equals the "Schriften" value above.
  for (const QString& family : fonts) rows.emplace_back(QString(), family);
  return rows;
}

TForm_printerinfo::TForm_printerinfo(QPrinter& printer, QWidget* parent) : QDialog(parent) {
  FormCreate(printer);
}

void TForm_printerinfo::FormCreate(QPrinter& printer) {
  setWindowTitle(QStringLiteral("Printer Info"));
  const auto rows = PrinterInfoRows(printer);
  // The row count is fixed from the rows before filling, and the table owns each item set into it.
  grid_ = new QTableWidget(static_cast<int>(rows.size()), 2, this);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setColumnWidth(0, 150);
  grid_->setColumnWidth(1, 398);
  // The table only displays; no cell can be edited.
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    grid_->setItem(row, 0, new QTableWidgetItem(rows[row].first));
    grid_->setItem(row, 1, new QTableWidgetItem(rows[row].second));
  }
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  connect(ok, &QPushButton::clicked, this, [this] { Button_okClick(); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_);
  layout->addWidget(ok);
  resize(580, 420);
}

}  // namespace vrk1
