#include "material/ui/search_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "util/code_pages.h"
#include "util/field_checks.h"
#include "util/number_format.h"
#include "util/prompts.h"
#include "util/ui/dialog_buttons.h"
#include "util/ui/display_text.h"
#include "util/ui/form_binder.h"
#include "util/units.h"

namespace vrk1 {

namespace {

constexpr int kGroupColumns = 3;
constexpr int kRangeWidthChars = 12;
constexpr int kFilterWidthChars = 90;

QString FieldName(SearchProperty p) {
  return QString::fromLatin1(SearchFieldName(p));
}

std::string OemOf(const QLineEdit* edit) {
  return AnsiToOem(QStringToDisplay(edit->text()));
}

}  // namespace

TForm_werkstoffsuche::TForm_werkstoffsuche(QWidget* parent, const NumberSettings& numbers,
                                           Prompts& prompts, const std::vector<SearchGroup>& groups,
                                           const SavedSearch& search, SearchServices::Check check,
                                           const std::string& safetyNote)
    : QDialog(parent),
      numbers_(numbers),
      prompts_(prompts),
      groups_(groups),
      search_(search),
      check_(std::move(check)) {
  setObjectName("Form_werkstoffsuche");
  setWindowTitle("Werkstoffsuche");
  auto* layout = new QVBoxLayout(this);

  auto* rangeBox = new QGroupBox("Bereiche", this);
  auto* grid = new QGridLayout(rangeBox);
  grid->addWidget(new QLabel("von", rangeBox), 0, 1);
  grid->addWidget(new QLabel("bis", rangeBox), 0, 2);
  for (SearchProperty p : kSearchProperties) {
    const int row = static_cast<int>(p) + 1;
    auto* label = new QLabel(OemToQString(SearchPropertyLabel(p)), rangeBox);
    label->setObjectName("Label_" + FieldName(p));
    grid->addWidget(label, row, 0);
    const char* ends[] = {"_von", "_bis"};
    for (int end = 0; end < 2; ++end) {
      auto* edit = new QLineEdit(rangeBox);
      edit->setObjectName("Edit_" + FieldName(p) + ends[end]);
      edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * kRangeWidthChars);
      grid->addWidget(edit, row, end + 1);
      connect(edit, &QLineEdit::textEdited, this, &TForm_werkstoffsuche::RewriteFilter);
      ranges_[static_cast<size_t>(p)][end] = edit;
    }
    const bool safety = p == SearchProperty::SafetyD;
    auto* unit =
        new QLabel(OemToQString(safety ? safetyNote : SearchUnitLabel(numbers_, p)), rangeBox);
    unit->setObjectName("Label_" + FieldName(p) + "_unit");
    grid->addWidget(unit, row, 3);
  }
  const int sizeRow = kSearchPropertyCount + 1;
  grid->addWidget(new QLabel(OemToQString(Oem("Größenklasse für d")), rangeBox), sizeRow, 0);
  size_ = new QLineEdit(rangeBox);
  size_->setObjectName("Edit_D");
  grid->addWidget(size_, sizeRow, 1);
  grid->addWidget(new QLabel(OemToQString(LengthUnitLabel(numbers_)), rangeBox), sizeRow, 2);
  connect(size_, &QLineEdit::textEdited, this, &TForm_werkstoffsuche::RewriteFilter);
  layout->addWidget(rangeBox);

  auto* groupBox = new QGroupBox("Werkstoffgruppen (keine: alle)", this);
  auto* groupGrid = new QGridLayout(groupBox);
  for (size_t i = 0; i < groups_.size(); ++i) {
    const SearchGroup& group = groups_[i];
    auto* box =
        new QCheckBox(OemToQString(IntToStrRight(group.number, 2) + " " + group.name), groupBox);
    box->setObjectName(QString("CheckBox_typ%1").arg(group.number));
    groupGrid->addWidget(box, static_cast<int>(i) / kGroupColumns,
                         static_cast<int>(i) % kGroupColumns);
    connect(box, &QCheckBox::toggled, this, &TForm_werkstoffsuche::RewriteFilter);
    groupBoxes_.push_back(box);
  }
  layout->addWidget(groupBox);

  auto* sortRow = new QHBoxLayout;
  sortRow->addWidget(new QLabel("Sortiert nach", this));
  sort_ = new QComboBox(this);
  sort_->setObjectName("ComboBox_sort");
  for (SearchProperty p : kSearchProperties) sort_->addItem(OemToQString(SearchPropertyLabel(p)));
  sortRow->addWidget(sort_);
  descending_ = new QCheckBox("absteigend", this);
  descending_->setObjectName("CheckBox_absteigend");
  sortRow->addWidget(descending_);
  sortRow->addStretch();
  layout->addLayout(sortRow);
  connect(sort_, &QComboBox::currentIndexChanged, this, &TForm_werkstoffsuche::RewriteFilter);
  connect(descending_, &QCheckBox::toggled, this, &TForm_werkstoffsuche::RewriteFilter);

  layout->addWidget(new QLabel(
      OemToQString(Oem("dBASE-Filter (Werte in N/mm², %, kg/dm³; leer: alle Werkstoffe)")), this));
  filter_ = new QLineEdit(this);
  filter_->setObjectName("Edit_filter");
  filter_->setMinimumWidth(filter_->fontMetrics().averageCharWidth() * kFilterWidthChars);
  layout->addWidget(filter_);

  layout->addLayout(OkCancelHelpButtons(
      this, [this] { Button_okClick(); },
      [this](int topic) { prompts_.ShowHelp(kHelpText, topic); }, kHelpTopic));

  Fill();
}

void TForm_werkstoffsuche::Fill() {
  const SearchCriteria& c = search_.criteria;
  for (SearchProperty p : kSearchProperties) {
    const SearchRange& range = c.Range(p);
    auto& edits = ranges_[static_cast<size_t>(p)];
    edits[0]->setText(OemToQString(SearchEndText(numbers_, p, range.from)));
    edits[1]->setText(OemToQString(SearchEndText(numbers_, p, range.to)));
  }
  size_->setText(OemToQString(SearchSizeText(numbers_, c.sizeD)));
  for (size_t i = 0; i < groups_.size(); ++i) {
    const QSignalBlocker quiet(groupBoxes_[i]);
    const bool chosen =
        std::find(c.groups.begin(), c.groups.end(), groups_[i].number) != c.groups.end();
    groupBoxes_[i]->setChecked(chosen);
  }
  {
    const QSignalBlocker quietSort(sort_);
    const QSignalBlocker quietOrder(descending_);
    sort_->setCurrentIndex(static_cast<int>(c.sortBy));
    descending_->setChecked(c.descending);
  }
  // The filter as the user left it, which may differ from the ranges' own.
  filter_->setText(OemToQString(search_.expression));
}

bool TForm_werkstoffsuche::TakeCriteria(SearchCriteria& criteria, bool report) {
  SearchCriteria taken;
  for (SearchProperty p : kSearchProperties) {
    const auto& edits = ranges_[static_cast<size_t>(p)];
    // The preview reads "1.200" as OK goes on to offer it; OK has asked by now.
    const auto text = [&](const QLineEdit* edit) {
      return report ? OemOf(edit) : ThousandsTaken(OemOf(edit), SearchShownRange(numbers_, p));
    };
    TakenRange range = TakeSearchRange(numbers_, p, text(edits[0]), text(edits[1]));
    if (range.refusal) {
      if (report) {
        prompts_.ErrorMessage(*range.refusal);
        const bool fromWrong =
            TakeSearchRange(numbers_, p, OemOf(edits[0]), "").refusal.has_value();
        (fromWrong ? edits[0] : edits[1])->setFocus();
      }
      return false;
    }
    taken.Range(p) = range.range;
  }
  const TakenSize size = TakeSearchSize(numbers_, OemOf(size_));
  if (size.refusal) {
    if (report) {
      prompts_.ErrorMessage(*size.refusal);
      size_->setFocus();
    }
    return false;
  }
  taken.sizeD = size.d;
  for (size_t i = 0; i < groups_.size(); ++i) {
    if (groupBoxes_[i]->isChecked()) taken.groups.push_back(groups_[i].number);
  }
  taken.sortBy = kSearchProperties[static_cast<size_t>(std::max(0, sort_->currentIndex()))];
  taken.descending = descending_->isChecked();
  criteria = std::move(taken);
  return true;
}

void TForm_werkstoffsuche::RewriteFilter() {
  SearchCriteria criteria;
  // A range being typed that is no number yet leaves the filter as it was.
  if (TakeCriteria(criteria, false)) filter_->setText(OemToQString(SearchExpression(criteria)));
}

void TForm_werkstoffsuche::Button_okClick() {
  for (SearchProperty p : kSearchProperties) {
    for (QLineEdit* edit : ranges_[static_cast<size_t>(p)]) {
      const QString before = edit->text();
      if (!ConfirmThousands(edit, SearchShownRange(numbers_, p), prompts_)) return;
      // A range taken as its whole number writes the filter anew, like any change of it.
      if (edit->text() != before) RewriteFilter();
    }
  }
  SavedSearch typed;
  if (!TakeCriteria(typed.criteria, true)) return;
  typed.expression = OemOf(filter_);
  search_ = typed;
  if (check_ && !check_(typed)) return;
  accept();
}

}  // namespace vrk1
