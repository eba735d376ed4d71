#include "diagrams/ui/stress_input_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "diagrams/stress_input.h"
#include "material/load_cases.h"
#include "material/plausible_values.h"
#include "util/code_pages.h"
#include "util/field_checks.h"
#include "util/number_format.h"
#include "util/number_settings.h"
#include "util/prompts.h"
#include "util/text_conversion.h"
#include "util/ui/command_flags.h"
#include "util/ui/display_text.h"
#include "util/ui/form_binder.h"
#include "util/units.h"

namespace vrk1 {
namespace {

QButtonGroup* AddRadioGroup(QWidget* parent, QVBoxLayout* layout, const char* name,
                            const QString& caption, const QStringList& items) {
  auto* box = new QGroupBox(caption, parent);
  box->setObjectName(name);
  auto* boxLayout = new QHBoxLayout(box);
  auto* group = new QButtonGroup(box);
  group->setObjectName(name);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], box);
    button->setObjectName(QString("%1_%2").arg(name).arg(i));
    group->addButton(button, i);
    boxLayout->addWidget(button);
  }
  layout->addWidget(box);
  return group;
}

// One row of a stress group: label, edit and unit label.
QLineEdit* AddStressRow(QGroupBox* box, QGridLayout* grid, int row, const char* name,
                        const char* text, QLabel*& unit) {
  auto* label = new QLabel(text, box);
  label->setObjectName(QString("Label_%1").arg(name));
  auto* edit = new QLineEdit(box);
  edit->setObjectName(QString("Edit_%1").arg(name));
  unit = new QLabel(box);
  unit->setObjectName(QString("Label_%1").arg(name) + "2");
  // The unit is filled in when the dialog is shown; room for the longer one from the start.
  unit->setMinimumWidth(unit->fontMetrics().horizontalAdvance("MPa") + 4);
  grid->addWidget(label, row, 0);
  grid->addWidget(edit, row, 1);
  grid->addWidget(unit, row, 2);
  return edit;
}

QPushButton* AddButton(QWidget* parent, QHBoxLayout* row, const char* name, const char* text) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  row->addWidget(button);
  return button;
}

}  // namespace

TForm_vrk1sigma::TForm_vrk1sigma(QWidget* parent, StressInput& stress, NumberSettings& numbers,
                                 CommandFlags& flags, Prompts& prompts, HelpHandler help)
    : QDialog(parent),
      stress_(stress),
      numbers_(numbers),
      flags_(flags),
      prompts_(prompts),
      help_(std::move(help)) {
  setObjectName("Form_vrk1sigma");
  setWindowTitle("VRK1");
  auto* layout = new QVBoxLayout(this);
  RadioGroup1 = AddRadioGroup(this, layout, "RadioGroup1", "Lastfall",
                              {QString::fromUtf8("m ± a"), "u .. o"});

  GroupBox1 = new QGroupBox(QString::fromUtf8(" Sigma/tau  m ± a "), this);
  GroupBox1->setObjectName("GroupBox1");
  auto* grid1 = new QGridLayout(GroupBox1);
  Edit_sigmam = AddStressRow(GroupBox1, grid1, 0, "sigmam", "Mittelspannung Sigma m bzw. tau m",
                             Label_sigmam2);
  Edit_sigmaa = AddStressRow(GroupBox1, grid1, 1, "sigmaa", "Ausschlagspannung Sigma a bzw. tau a",
                             Label_sigmaa2);
  layout->addWidget(GroupBox1);

  GroupBox2 = new QGroupBox(" Sigma/tau u .. o ", this);
  GroupBox2->setObjectName("GroupBox2");
  auto* grid2 = new QGridLayout(GroupBox2);
  Edit_sigmau = AddStressRow(GroupBox2, grid2, 0, "sigmau",
                             "Unterspannung Sigma u bzw. tau u (min)", Label_sigmau2);
  Edit_sigmao = AddStressRow(GroupBox2, grid2, 1, "sigmao", "Oberspannung Sigma o bzw. tau o (max)",
                             Label_sigmao2);
  layout->addWidget(GroupBox2);
  // Says why OK is refused while it is.
  Label_message = new QLabel(this);
  Label_message->setObjectName("Label_message");
  Label_message->setWordWrap(true);
  Label_message->setStyleSheet("color: #c00000");
  layout->addWidget(Label_message);

  RadioGroup2 = AddRadioGroup(this, layout, "RadioGroup2", "Lastfall",
                              {kLoadCaseNames[0], kLoadCaseNames[1], kLoadCaseNames[2]});

  auto* buttons = new QHBoxLayout;
  Button_ok = AddButton(this, buttons, "Button_ok", "OK");
  Button_ok->setDefault(true);
  auto* cancel = AddButton(this, buttons, "Button_cancel", "Abbrechen");
  auto* helpText = AddButton(this, buttons, "Button_help", "&Hilfetext");
  auto* helpPicture = AddButton(this, buttons, "Button_hilfebild", "Hilfe&bild");
  auto* psi = AddButton(this, buttons, "Button_psi", "psi <-> MPa");
  helpText->setEnabled(static_cast<bool>(help_));
  helpPicture->setEnabled(static_cast<bool>(help_));
  layout->addLayout(buttons);

  connect(Button_ok, &QPushButton::clicked, this, [this] { Button_okClick(); });
  connect(cancel, &QPushButton::clicked, this, [this] { Button_cancelClick(); });
  connect(helpText, &QPushButton::clicked, this, [this] { Button_helpClick(); });
  connect(helpPicture, &QPushButton::clicked, this, [this] { Button_hilfebildClick(); });
  connect(psi, &QPushButton::clicked, this, [this] { Button_psiClick(); });
  connect(RadioGroup1, &QButtonGroup::idClicked, this, [this] { RadioGroup1Click(); });
  for (QLineEdit* edit : {Edit_sigmam, Edit_sigmaa, Edit_sigmau, Edit_sigmao}) {
    connect(edit, &QLineEdit::textChanged, this, [this] { Recompute(); });
  }
}

int TForm_vrk1sigma::InputMode() const {
  return RadioGroup1->checkedId();
}

void TForm_vrk1sigma::SetInputMode(int mode) {
  RadioGroup1->button(mode)->setChecked(true);
  RadioGroup1Click();
}

void TForm_vrk1sigma::showEvent(QShowEvent* event) {
  SetInputMode(kModeMeanAmplitude);
  Fill(true);
  Recompute();
  QDialog::showEvent(event);
}

void TForm_vrk1sigma::RadioGroup1Click() {
  const bool meanAmplitude = InputMode() != kModeLowerUpper;
  Edit_sigmam->setEnabled(meanAmplitude);
  Edit_sigmaa->setEnabled(meanAmplitude);
  Edit_sigmau->setEnabled(!meanAmplitude);
  Edit_sigmao->setEnabled(!meanAmplitude);
  Recompute();
}

void TForm_vrk1sigma::Fill(bool withLoadCase) {
  const QString unit = QString::fromStdString(StressUnitLabel(numbers_));
  for (QLabel* label : {Label_sigmam2, Label_sigmaa2, Label_sigmau2, Label_sigmao2}) {
    label->setText(unit);
  }
  recomputing_ = true;
  Edit_sigmam->setText(
      DisplayToQString(FormatSig(numbers_, StressToDisplay(numbers_, stress_.meanStress))));
  Edit_sigmaa->setText(
      DisplayToQString(FormatSig(numbers_, StressToDisplay(numbers_, stress_.amplitude))));
  recomputing_ = false;
  if (withLoadCase) {
    const int index = stress_.loadCase - 1;
    if (QAbstractButton* button = RadioGroup2->button(index)) button->setChecked(true);
  }
  Recompute();
}

void TForm_vrk1sigma::Recompute() {
  if (recomputing_) return;
  recomputing_ = true;
  const ValueRange kStress = ShownRange(kStressInputRange);
  const ValueRange kAmplitude = ShownRange(kAmplitudeRange);
  const std::string unit = StressUnitLabel(numbers_);
  std::optional<std::string> refusal;
  // The values of the editable pair, when both are numbers in range.
  const auto take = [&](const QLineEdit* edit, const char* label,
                        const ValueRange& range) -> std::optional<double> {
    const std::string text = QStringToDisplay(edit->text());
    if (!refusal) {
      refusal = RefuseNumberText(numbers_, Oem(label), DisplayToOem(text), range, unit);
    }
    return refusal ? std::nullopt : TryParseFloat(ThousandsTaken(text, range));
  };
  const auto show = [this](QLineEdit* edit, std::optional<double> v) {
    // A pair that follows from refused input shows nothing rather than old values.
    edit->setText(v ? DisplayToQString(FormatSig(numbers_, *v)) : QString());
  };
  if (InputMode() == kModeLowerUpper) {
    const auto lower = take(Edit_sigmau, "Unterspannung Sigma u bzw. tau u", kStress);
    const auto upper = take(Edit_sigmao, "Oberspannung Sigma o bzw. tau o", kStress);
    if (lower && upper && *lower > *upper) {
      refusal =
          Oem("Die Unterspannung ist größer als die Oberspannung: OK erst nach der "
              "Korrektur.");
    }
    const bool ordered = !refusal;
    show(Edit_sigmam, ordered ? std::optional((*lower + *upper) / 2) : std::nullopt);
    show(Edit_sigmaa, ordered ? std::optional((*upper - *lower) / 2) : std::nullopt);
  } else {
    const auto mean = take(Edit_sigmam, "Mittelspannung Sigma m bzw. tau m", kStress);
    const auto amplitude = take(Edit_sigmaa, "Ausschlagspannung Sigma a bzw. tau a", kAmplitude);
    const bool valid = !refusal;
    show(Edit_sigmau, valid ? std::optional(*mean - *amplitude) : std::nullopt);
    show(Edit_sigmao, valid ? std::optional(*mean + *amplitude) : std::nullopt);
  }
  Button_ok->setEnabled(!refusal);
  Label_message->setText(refusal ? OemToQString(*refusal) : QString());
  recomputing_ = false;
}

void TForm_vrk1sigma::StoreMeanAndAmplitude() {
  stress_.meanStress = ParseStress(numbers_, QStringToDisplay(Edit_sigmam->text()));
  stress_.amplitude = ParseStress(numbers_, QStringToDisplay(Edit_sigmaa->text()));
}

ValueRange TForm_vrk1sigma::ShownRange(const ValueRange& stored) const {
  return stored.Scaled(StressToDisplay(numbers_, 1.0));
}

void TForm_vrk1sigma::Button_okClick() {
  if (!Button_ok->isEnabled()) return;  // refused input, named below the fields
  const bool meanAmplitude = InputMode() != kModeLowerUpper;
  const std::pair<QLineEdit*, ValueRange> editable[] = {
      {meanAmplitude ? Edit_sigmam : Edit_sigmau, ShownRange(kStressInputRange)},
      {meanAmplitude ? Edit_sigmaa : Edit_sigmao,
       ShownRange(meanAmplitude ? kAmplitudeRange : kStressInputRange)}};
  for (const auto& [edit, range] : editable) {
    if (!ConfirmThousands(edit, range, prompts_)) return;
  }
  if (!Button_ok->isEnabled()) return;  // the whole number taken is refused
  flags_.AbortFlag = false;
  StoreMeanAndAmplitude();
  stress_.loadCase = static_cast<int16_t>(RadioGroup2->checkedId() + 1);
  accept();
}

void TForm_vrk1sigma::Button_cancelClick() {
  reject();
}

void TForm_vrk1sigma::reject() {
  flags_.AbortFlag = true;
  QDialog::reject();
}

void TForm_vrk1sigma::Button_helpClick() {
  if (help_) help_(kHelpText, kHelpStressInput);
}

void TForm_vrk1sigma::Button_hilfebildClick() {
  if (help_) help_(kHelpPicture, kHelpStressInput);
  show();
  flags_.AbortFlag = false;
}

void TForm_vrk1sigma::Button_psiClick() {
  SetInputMode(kModeMeanAmplitude);
  StoreMeanAndAmplitude();
  numbers_.UnitSystem = EnglishUnits(numbers_) ? kUnitsMetric : kUnitsEnglish;
  // The load case the user picked stays picked.
  Fill(false);
}

bool RunStressInput(QWidget* mainWindow, DialogScale scale, StressInput& stress,
                    NumberSettings& numbers, CommandFlags& flags, Prompts& prompts,
                    TForm_vrk1sigma::HelpHandler help) {
  TForm_vrk1sigma dialog(mainWindow, stress, numbers, flags, prompts, std::move(help));
  PlaceDialog(dialog, mainWindow, scale);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vrk1
