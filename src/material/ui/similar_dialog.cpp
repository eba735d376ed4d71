#include "material/ui/similar_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "util/code_pages.h"
#include "util/number_format.h"
#include "util/strings.h"
#include "util/ui/display_text.h"

namespace vrk1 {
namespace {

constexpr int kMaxTolerance = 100;  // percent
constexpr int kVisibleRows = 12;
enum Column { kIdentColumn, kNameColumn, kGroupColumn, kFirstValueColumn };
constexpr int kDistanceColumn =
    static_cast<int>(kFirstValueColumn) + static_cast<int>(kSimilarValueCount);
constexpr int kSizeColumn = kDistanceColumn + 1;

QString Percent(const NumberSettings& numbers, double value) {
  const std::string text = Trim(FormatFixed(numbers, 1, 1, value));
  return OemToQString(value > 0 ? "+" + text : text);
}

QTableWidgetItem* Cell(const QString& text, bool number) {
  auto* item = new QTableWidgetItem(text);
  if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

}  // namespace

TForm_aehnlich::TForm_aehnlich(QWidget* parent, const std::string& referenceName,
                               const NumberSettings& numbers, Search search,
                               std::function<void(int topic)> showHelp)
    : QDialog(parent), numbers_(numbers), search_(std::move(search)) {
  setObjectName("Form_aehnlich");
  setWindowTitle(QString::fromUtf8("Ähnliche Werkstoffe"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(
      OemToQString(Oem("Werkstoffe mit Rm, Re, A5, E und rho nahe bei ") + Trim(referenceName)),
      this));

  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Toleranz", this));
  tolerance_ = new QSpinBox(this);
  tolerance_->setObjectName("SpinEdit_toleranz");
  tolerance_->setRange(1, kMaxTolerance);
  tolerance_->setValue(static_cast<int>(kDefaultSimilarTolerance));
  tolerance_->setPrefix(QString::fromUtf8("± "));
  tolerance_->setSuffix(" %");
  row->addWidget(tolerance_);
  allGroups_ = new QCheckBox("alle &Gruppen", this);
  allGroups_->setObjectName("CheckBox_alleGruppen");
  row->addWidget(allGroups_);
  atLeastAsStrong_ = new QCheckBox(QString::fromUtf8("&mindestens so fest und zäh"), this);
  atLeastAsStrong_->setObjectName("CheckBox_mindestens");
  row->addWidget(atLeastAsStrong_);
  auto* find = new QPushButton("&Suchen", this);
  find->setObjectName("Button_suchen");
  row->addWidget(find);
  row->addStretch();
  count_ = new QLabel(this);
  count_->setObjectName("Label_anzahl");
  row->addWidget(count_);
  layout->addLayout(row);

  QStringList heads = {"Ident Nr.", "Werkstoff", "Gruppe"};
  for (const char* name : kSimilarValueNames) heads << QString(name) + " %";
  heads << "Abstand %" << QString::fromUtf8("Größe");
  grid_ = new QTableWidget(0, static_cast<int>(heads.size()), this);
  grid_->setObjectName("StringGrid_treffer");
  grid_->setHorizontalHeaderLabels(heads);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->verticalHeader()->hide();
  grid_->setMinimumHeight(grid_->horizontalHeader()->sizeHint().height() +
                          kVisibleRows * grid_->verticalHeader()->defaultSectionSize());
  layout->addWidget(grid_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  makeCurrent_ = new QPushButton("Als &aktuellen Werkstoff", this);
  makeCurrent_->setObjectName("Button_uebernehmen");
  addToComparison_ = new QPushButton("Zum &Werkstoffvergleich", this);
  addToComparison_->setObjectName("Button_vergleich");
  auto* close = new QPushButton(QString::fromUtf8("Schließen"), this);
  close->setObjectName("Button_cancel");
  auto* help = new QPushButton("&Hilfe", this);
  help->setObjectName("Button_help");
  help->setEnabled(static_cast<bool>(showHelp));
  for (QPushButton* button : {makeCurrent_, addToComparison_, close, help}) {
    buttons->addWidget(button);
  }
  layout->addLayout(buttons);

  connect(find, &QPushButton::clicked, this, [this] { Button_suchenClick(); });
  connect(makeCurrent_, &QPushButton::clicked, this, [this] { Choose(Use::MakeCurrent); });
  connect(addToComparison_, &QPushButton::clicked, this, [this] { Choose(Use::AddToComparison); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [showHelp = std::move(showHelp)] {
    if (showHelp) showHelp(kHelpTopic);
  });
  connect(grid_, &QTableWidget::itemSelectionChanged, this, [this] { EnableChoices(); });
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { Choose(Use::MakeCurrent); });
  Button_suchenClick();
}

void TForm_aehnlich::Button_suchenClick() {
  found_ = search_({static_cast<double>(tolerance_->value()), allGroups_->isChecked(),
                    atLeastAsStrong_->isChecked()});
  Fill();
}

void TForm_aehnlich::Fill() {
  grid_->setRowCount(static_cast<int>(found_.size()));
  for (int r = 0; r < static_cast<int>(found_.size()); ++r) {
    const SimilarMaterial& m = found_[static_cast<size_t>(r)];
    grid_->setItem(r, kIdentColumn, Cell(OemToQString(m.identCode), false));
    grid_->setItem(r, kNameColumn, Cell(OemToQString(m.name), false));
    grid_->setItem(r, kGroupColumn, Cell(QString::number(m.groupNo), true));
    for (int k = 0; k < kSimilarValueCount; ++k) {
      const auto& difference = m.differencePct[static_cast<size_t>(k)];
      grid_->setItem(r, kFirstValueColumn + k,
                     Cell(difference ? Percent(numbers_, *difference) : "-", true));
    }
    grid_->setItem(r, kDistanceColumn,
                   Cell(OemToQString(Trim(FormatFixed(numbers_, 1, 1, m.distance))), true));
    grid_->setItem(r, kSizeColumn, Cell(OemToQString(m.sizeClass), false));
  }
  grid_->resizeColumnsToContents();
  // Every column in sight: the dialog grows with the list rather than scrolling sideways.
  grid_->setMinimumWidth(grid_->horizontalHeader()->length() + 2 * grid_->frameWidth() +
                         grid_->verticalScrollBar()->sizeHint().width());
  count_->setText(QString::number(found_.size()) + " Werkstoffe");
  if (!found_.empty()) grid_->selectRow(0);
  EnableChoices();
}

void TForm_aehnlich::EnableChoices() {
  const bool any = grid_->currentRow() >= 0 && !found_.empty();
  makeCurrent_->setEnabled(any);
  addToComparison_->setEnabled(any);
}

void TForm_aehnlich::Choose(Use use) {
  const int row = grid_->currentRow();
  if (row < 0 || row >= static_cast<int>(found_.size())) return;
  picked_ = row;
  use_ = use;
  accept();
}

}  // namespace vrk1
