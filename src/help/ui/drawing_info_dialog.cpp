/*
 * Builds the drawing info dialog around a copy of the DrawingInfo. It has two reference edits, an
 * approvals grid of date and name with a button per row that puts in today's date, and a
 * drawing-texts grid with columns x, y, h, phi and Text. Both grids are sized to show every row
 * without scrolling. OK reads every edit and cell back into the copy, cutting the references and
 * approvals to their lengths, and passes the text rows to TakeDrawingTexts before accepting.
 */
#include "help/ui/drawing_info_dialog.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "util/code_pages.h"
#include "util/number_format.h"
#include "util/ui/dialog_buttons.h"
#include "util/ui/form_binder.h"
#include "util/ui/typing_limits.h"

namespace vrk1 {
namespace {

constexpr int kDateColumn = 0;
constexpr int kNameColumn = 1;
constexpr int kTextColumn = 4;  // after x, y, h, phi

QLineEdit* ReferenceEdit(QWidget* parent, const char* name, const std::string& oem) {
  auto* edit = new QLineEdit(OemText(oem), parent);
  edit->setObjectName(name);
  LimitTyping(edit, DrawingInfo::kReferenceLength);
  return edit;
}

// A cell that was never set has no item and reads as an empty string, so text rows beyond
// DrawingTextCount come back empty.
QString Cell(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text() : QString();
}

// Each call replaces the cell's item; the grid takes ownership of the new one.
void SetCell(QTableWidget* grid, int row, int column, const QString& text) {
  grid->setItem(row, column, new QTableWidgetItem(text));
}

// Cuts by bytes of the OEM string; "abcdef" cut to 4 gives "abcd".
std::string Cut(std::string text, size_t length) {
  if (text.size() > length) text.resize(length);
  return text;
}

// A grid that shows all its rows without scrolling.
void FitRows(QTableWidget* grid) {
  grid->resizeRowsToContents();
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll bars are turned off first so they take no space. The height is the header, two
  // frames and every row, for example 20 + 2 × 1 + 4 × 25 = 122.
  int height = grid->horizontalHeader()->height() + 2 * grid->frameWidth();
  for (int row = 0; row < grid->rowCount(); ++row) height += grid->rowHeight(row);
  grid->setFixedHeight(height);
}

// A grid exactly as wide as its columns.
void FitColumns(QTableWidget* grid) {
  // The width is the row header's width, two frames and every column, so no column is cut off or
  // padded.
  int width = grid->verticalHeader()->sizeHint().width() + 2 * grid->frameWidth();
  for (int column = 0; column < grid->columnCount(); ++column) width += grid->columnWidth(column);
  grid->setFixedWidth(width);
}

}  // namespace

TForm_zeichInfo::TForm_zeichInfo(QWidget* parent, const DrawingInfo& drawing,
                                 const std::string& fourthLabel, const std::string& today,
                                 const NumberSettings& numbers, std::function<void(int)> showHelp)
    : QDialog(parent), drawing_(drawing) {
  setObjectName("Form_zeichInfo");
  setWindowTitle("Zeichnungsinfo");
  auto* layout = new QVBoxLayout(this);

  auto* references = new QFormLayout;
  Edit_ersatzfuer_ = ReferenceEdit(this, "Edit_ersatzfuer", drawing.replaces);
  Edit_ersetztdurch_ = ReferenceEdit(this, "Edit_ersetztdurch", drawing.replacedBy);
  references->addRow(OemText(Oem("Ersatz für")), Edit_ersatzfuer_);
  references->addRow("Ersetzt durch", Edit_ersetztdurch_);
  layout->addLayout(references);

  auto* approvals = new QHBoxLayout;
  StringGrid1_ = new QTableWidget(DrawingInfo::kApprovals, 2, this);
  StringGrid1_->setObjectName("StringGrid1");
  StringGrid1_->setHorizontalHeaderLabels({"Datum", "Name"});
  // One label per approval row; the fourth one comes from the caller.
  StringGrid1_->setVerticalHeaderLabels({"Bearb.", "Gepr.", "Norm", OemText(fourthLabel)});
  LimitColumnTyping(StringGrid1_, kDateColumn, DrawingApproval::kDateLength);
  LimitColumnTyping(StringGrid1_, kNameColumn, DrawingApproval::kNameLength);
  auto* dateButtons = new QVBoxLayout;
  // This space pushes the first button below the grid's header so it is level with row 0.
  dateButtons->addSpacing(StringGrid1_->horizontalHeader()->sizeHint().height() +
                          StringGrid1_->frameWidth());
  for (int row = 0; row < DrawingInfo::kApprovals; ++row) {
    const DrawingApproval& approval = drawing.approvals[static_cast<size_t>(row)];
    SetCell(StringGrid1_, row, kDateColumn, OemText(approval.date));
    SetCell(StringGrid1_, row, kNameColumn, OemText(approval.name));
    auto* button = new QPushButton(OemText("< " + today), this);
    button->setObjectName(QString("Button%1").arg(row + 1));
    connect(button, &QPushButton::clicked, this,
            [this, row, today] { SetCell(StringGrid1_, row, kDateColumn, OemText(today)); });
    dateButtons->addWidget(button);
  }
  dateButtons->addStretch();
  FitRows(StringGrid1_);
  FitColumns(StringGrid1_);
  // Each date button stands beside its row.
  dateButtons->setSpacing(0);
  for (int row = 0; row < DrawingInfo::kApprovals; ++row) {
    // Item 0 of dateButtons is the header spacing, so the button for a row is item row + 1. Each
    // one takes its row's height, with no spacing between them.
    dateButtons->itemAt(row + 1)->widget()->setFixedHeight(StringGrid1_->rowHeight(row));
  }
  approvals->addWidget(StringGrid1_);
  approvals->addLayout(dateButtons);
  approvals->addStretch();
  layout->addLayout(approvals);

  StringGrid2_ = new QTableWidget(DrawingInfo::kDrawingTexts, 5, this);
  StringGrid2_->setObjectName("StringGrid2");
  StringGrid2_->setHorizontalHeaderLabels({"x", "y", "h", "phi", "Text"});
  StringGrid2_->horizontalHeader()->setStretchLastSection(true);
  LimitColumnTyping(StringGrid2_, kTextColumn, DrawingText::kTextLength);
  // The text grid is at least 90 average characters wide, and its last column stretches.
  StringGrid2_->setMinimumWidth(StringGrid2_->fontMetrics().averageCharWidth() * 90);
  FillTextGrid(numbers);
  FitRows(StringGrid2_);
  layout->addWidget(StringGrid2_);

  layout->addLayout(OkCancelHelpButtons(
      this, [this] { Button_okClick(); }, std::move(showHelp), kHelpNumber));
}

// Only the first DrawingTextCount rows are filled and the rest stay empty. The four numbers are
// formatted with FormatSig under the given number settings, and the text is converted from OEM.
void TForm_zeichInfo::FillTextGrid(const NumberSettings& numbers) {
  for (int row = 0; row < drawing_.DrawingTextCount; ++row) {
    const DrawingText& text = drawing_.texts[static_cast<size_t>(row)];
    const double values[] = {text.x, text.y, text.h, text.phi};
    for (int column = 0; column < 4; ++column) {
      SetCell(StringGrid2_, row, column,
              QString::fromStdString(FormatSig(numbers, values[column])));
    }
    SetCell(StringGrid2_, row, kTextColumn, OemText(text.text));
  }
}

void TForm_zeichInfo::Button_okClick() {
  drawing_.replaces = Cut(OemFromText(Edit_ersatzfuer_->text()), DrawingInfo::kReferenceLength);
  drawing_.replacedBy = Cut(OemFromText(Edit_ersetztdurch_->text()), DrawingInfo::kReferenceLength);
  for (int row = 0; row < DrawingInfo::kApprovals; ++row) {
    DrawingApproval& approval = drawing_.approvals[static_cast<size_t>(row)];
    approval.date =
        Cut(OemFromText(Cell(StringGrid1_, row, kDateColumn)), DrawingApproval::kDateLength);
    approval.name =
        Cut(OemFromText(Cell(StringGrid1_, row, kNameColumn)), DrawingApproval::kNameLength);
  }
  DrawingTextRows rows;
  for (int row = 0; row < DrawingInfo::kDrawingTexts; ++row) {
    for (int column = 0; column < 5; ++column) {
      // All kDrawingTexts rows are read, including empty ones, as five strings each; the numbers
      // are left for TakeDrawingTexts to take as text.
      rows[static_cast<size_t>(row)][static_cast<size_t>(column)] =
          OemFromText(Cell(StringGrid2_, row, column));
    }
  }
  TakeDrawingTexts(rows, drawing_);
  accept();
}

}  // namespace vrk1
