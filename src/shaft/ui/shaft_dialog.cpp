#include "shaft/ui/shaft_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "material/current_material.h"
#include "shaft/shaft_evaluation.h"
#include "shaft/shaft_sheet.h"
#include "util/code_pages.h"
#include "util/field_checks.h"
#include "util/number_format.h"
#include "util/number_settings.h"
#include "util/prompts.h"
#include "util/strings.h"
#include "util/ui/display_text.h"
#include "util/ui/form_binder.h"

namespace vrk1 {
namespace {

QString Utf8(const char* text) {
  return QString::fromUtf8(text);
}

QLineEdit* AddEdit(QWidget* parent, QGridLayout* grid, int row, int column, const char* name,
                   const char* label, const char* unit) {
  auto* caption = new QLabel(Utf8(label), parent);
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString("Edit_") + name);
  caption->setBuddy(edit);
  grid->addWidget(caption, row, column);
  grid->addWidget(edit, row, column + 1);
  grid->addWidget(new QLabel(Utf8(unit), parent), row, column + 2);
  return edit;
}

QComboBox* AddChoice(QWidget* parent, const char* name, const QStringList& items) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString("ComboBox_") + name);
  box->addItems(items);
  return box;
}

QButtonGroup* AddRadios(QWidget* parent, QBoxLayout* layout, const char* name,
                        const QStringList& items) {
  auto* group = new QButtonGroup(parent);
  group->setObjectName(name);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], parent);
    button->setObjectName(QString("%1_%2").arg(name).arg(i));
    group->addButton(button, i);
    layout->addWidget(button);
  }
  return group;
}

QPushButton* AddButton(QWidget* parent, QHBoxLayout* row, const char* name, const char* text) {
  auto* button = new QPushButton(Utf8(text), parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  row->addWidget(button);
  return button;
}

QString Number(const NumberSettings& numbers, double value) {
  return OemToQString(Trim(FormatSig(numbers, value)));
}

}  // namespace

TForm_welle::TForm_welle(QWidget* parent, std::optional<ShaftInput>& shaft,
                         const CurrentMaterial& material, const NumberSettings& numbers,
                         Prompts& prompts, HelpHandler help)
    : QDialog(parent),
      shaft_(shaft),
      material_(material),
      numbers_(numbers),
      prompts_(prompts),
      help_(std::move(help)) {
  setObjectName("Form_welle");
  setWindowTitle(Utf8("Wellennachweis nach DIN 743"));
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(OemToQString("Werkstoff: " + Trim(material.base.name) + "  (" +
                                        Trim(material.group.groupName) + ")"),
                           this);
  title->setObjectName("Label_werkstoff");
  layout->addWidget(title);

  auto* notch = new QGroupBox(Utf8("Querschnitt und Kerbe"), this);
  notchGroup_ = notch;
  auto* notchGrid = new QGridLayout(notch);
  QStringList notchKinds;
  for (int i = 0; i < kNotchKindCount; ++i) {
    notchKinds << Utf8(NotchKindName(static_cast<NotchKind>(i)));
  }
  ComboBox_kerbform = AddChoice(notch, "kerbform", notchKinds);
  notchGrid->addWidget(new QLabel(Utf8("Kerbform"), notch), 0, 0);
  notchGrid->addWidget(ComboBox_kerbform, 0, 1, 1, 5);
  Edit_d = AddEdit(notch, notchGrid, 1, 0, "d", "Durchmesser d", "mm");
  Edit_D = AddEdit(notch, notchGrid, 1, 3, "D", "Durchmesser D", "mm");
  Edit_r = AddEdit(notch, notchGrid, 2, 0, "r", "Kerbradius r", "mm");
  Edit_t = AddEdit(notch, notchGrid, 2, 3, "t", "Kerbtiefe t", "mm");
  Edit_bohrung = AddEdit(notch, notchGrid, 3, 0, "bohrung", "Bohrungsdurchmesser", "mm");
  ComboBox_passfedern = AddChoice(notch, "passfedern", {"1", "2"});
  notchGrid->addWidget(new QLabel(Utf8("Passfedern"), notch), 3, 3);
  notchGrid->addWidget(ComboBox_passfedern, 3, 4);
  Edit_betasigma = AddEdit(notch, notchGrid, 4, 0, "betasigma", "Kerbwirkungszahl beta sigma", "");
  Edit_betatau = AddEdit(notch, notchGrid, 4, 3, "betatau", "Kerbwirkungszahl beta tau", "");
  Edit_deff = AddEdit(notch, notchGrid, 5, 0, "deff", "Durchmesser d_eff", "mm");
  notchGrid->addWidget(
      new QLabel(Utf8("bei der Wärmebehandlung; 0: der größte Durchmesser"), notch), 5, 3, 1, 3);
  layout->addWidget(notch);

  auto* surface = new QGroupBox(Utf8("Oberfläche"), this);
  surfaceGroup_ = surface;
  auto* surfaceGrid = new QGridLayout(surface);
  Edit_rz = AddEdit(surface, surfaceGrid, 0, 0, "rz", "Rauheit Rz", "µm");
  QStringList treatments;
  for (int i = 0; i < kSurfaceTreatmentCount; ++i) {
    treatments << Utf8(SurfaceTreatmentName(static_cast<SurfaceTreatment>(i)));
  }
  ComboBox_randschicht = AddChoice(surface, "randschicht", treatments);
  surfaceGrid->addWidget(new QLabel(Utf8("Randschicht"), surface), 1, 0);
  surfaceGrid->addWidget(ComboBox_randschicht, 1, 1);
  Edit_kv = AddEdit(surface, surfaceGrid, 1, 3, "kv", "K_V", "");
  layout->addWidget(surface);

  auto* loads = new QGroupBox(Utf8("Belastung"), this);
  loadGroup_ = loads;
  auto* loadLayout = new QVBoxLayout(loads);
  auto* modeRow = new QHBoxLayout;
  RadioGroup_eingabe = AddRadios(loads, modeRow, "RadioGroup_eingabe",
                                 {Utf8("Kräfte und Momente"), Utf8("Spannungen")});
  loadLayout->addLayout(modeRow);
  auto* loadGrid = new QGridLayout;
  loadGrid->addWidget(new QLabel(Utf8("Mittelwert"), loads), 0, 1);
  loadGrid->addWidget(new QLabel(Utf8("Ausschlag"), loads), 0, 2);
  static constexpr std::array<const char*, 6> kLoadNames = {"zdm", "zda", "bm", "ba", "tm", "ta"};
  for (size_t i = 0; i < loadLabels_.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    loadLabels_[i] = new QLabel(loads);
    loadGrid->addWidget(loadLabels_[i], row, 0);
    for (size_t j = 0; j < 2; ++j) {
      QLineEdit*& edit = loadEdits_[2 * i + j];
      edit = new QLineEdit(loads);
      edit->setObjectName(QString("Edit_") + kLoadNames[2 * i + j]);
      edit->setProperty("part", Utf8(j == 0 ? " Mittelwert" : " Ausschlag"));
      loadGrid->addWidget(edit, row, static_cast<int>(j) + 1);
    }
    loadUnits_[i] = new QLabel(loads);
    loadGrid->addWidget(loadUnits_[i], row, 3);
  }
  loadLayout->addLayout(loadGrid);
  auto* overloadRow = new QHBoxLayout;
  overloadRow->addWidget(new QLabel(Utf8("Überlastfall"), loads));
  RadioGroup_ueberlast =
      AddRadios(loads, overloadRow, "RadioGroup_ueberlast",
                {Utf8("1: Mittelspannung konstant"), Utf8("2: Spannungsverhältnis konstant")});
  loadLayout->addLayout(overloadRow);
  layout->addWidget(loads);

  auto* verdictRow = new QGridLayout;
  Edit_smin = AddEdit(this, verdictRow, 0, 0, "smin", "Geforderte Sicherheit S_min", "");
  layout->addLayout(verdictRow);
  Label_ergebnis = new QLabel(this);
  Label_ergebnis->setObjectName("Label_ergebnis");
  Label_ergebnis->setWordWrap(true);
  layout->addWidget(Label_ergebnis);

  auto* buttons = new QHBoxLayout;
  Button_ok = AddButton(this, buttons, "Button_ok", "OK");
  Button_ok->setDefault(true);
  auto* cancel = AddButton(this, buttons, "Button_cancel", "Abbrechen");
  auto* remove = AddButton(this, buttons, "Button_entfernen", "Nachweis &entfernen");
  auto* helpText = AddButton(this, buttons, "Button_help", "&Hilfetext");
  auto* helpPicture = AddButton(this, buttons, "Button_hilfebild", "Hilfe&bild");
  // The help buttons keep the focus where it was, so that they can tell its group.
  helpText->setFocusPolicy(Qt::NoFocus);
  helpPicture->setFocusPolicy(Qt::NoFocus);
  helpText->setEnabled(static_cast<bool>(help_));
  helpPicture->setEnabled(static_cast<bool>(help_));
  remove->setEnabled(shaft_.has_value());
  layout->addLayout(buttons);

  connect(Button_ok, &QPushButton::clicked, this, [this] { Button_okClick(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(remove, &QPushButton::clicked, this, [this] { Button_entfernenClick(); });
  connect(helpText, &QPushButton::clicked, this, [this] { Button_helpClick(); });
  connect(helpPicture, &QPushButton::clicked, this, [this] { Button_hilfebildClick(); });
  for (QComboBox* box : {ComboBox_kerbform, ComboBox_passfedern, ComboBox_randschicht}) {
    connect(box, &QComboBox::currentIndexChanged, this, [this] { ComboBox_kerbformChange(); });
  }
  connect(RadioGroup_eingabe, &QButtonGroup::idClicked, this, [this] {
    ShowLoadUnits();
    Recompute();
  });
  connect(RadioGroup_ueberlast, &QButtonGroup::idClicked, this, [this] { Recompute(); });
  for (QLineEdit* edit : findChildren<QLineEdit*>()) {
    connect(edit, &QLineEdit::textChanged, this, [this] { Recompute(); });
  }
  Fill(shaft_.value_or(ShaftInput{}));
}

void TForm_welle::Fill(const ShaftInput& in) {
  filling_ = true;
  ComboBox_kerbform->setCurrentIndex(static_cast<int>(in.notch));
  ComboBox_passfedern->setCurrentIndex(in.keys == 2 ? 1 : 0);
  ComboBox_randschicht->setCurrentIndex(static_cast<int>(in.treatment));
  const std::pair<QLineEdit*, double> values[] = {{Edit_d, in.d},
                                                  {Edit_D, in.D},
                                                  {Edit_r, in.r},
                                                  {Edit_t, in.t},
                                                  {Edit_bohrung, in.bore},
                                                  {Edit_betasigma, in.betaSigma},
                                                  {Edit_betatau, in.betaTau},
                                                  {Edit_deff, in.deff},
                                                  {Edit_rz, in.rz},
                                                  {Edit_kv, in.kvByHand},
                                                  {Edit_smin, in.requiredSafety}};
  for (const auto& [edit, value] : values) edit->setText(Number(numbers_, value));
  for (size_t i = 0; i < in.loads.size(); ++i) {
    loadEdits_[2 * i]->setText(Number(numbers_, in.loads[i].mean));
    loadEdits_[2 * i + 1]->setText(Number(numbers_, in.loads[i].amplitude));
  }
  RadioGroup_eingabe->button(in.stressesGiven ? 1 : 0)->setChecked(true);
  RadioGroup_ueberlast->button(in.overload == OverloadCase::ConstantRatio ? 1 : 0)
      ->setChecked(true);
  filling_ = false;
  ShowLoadUnits();
  ComboBox_kerbformChange();
}

bool TForm_welle::StressesGiven() const {
  return RadioGroup_eingabe->checkedId() == 1;
}

void TForm_welle::ShowLoadUnits() {
  for (ShaftLoad load : kShaftLoads) {
    const size_t i = LoadIndex(load);
    loadLabels_[i]->setText(Utf8(ShaftLoadLabel(load, StressesGiven())));
    loadUnits_[i]->setText(Utf8(ShaftLoadUnit(load, StressesGiven())));
  }
}

void TForm_welle::ComboBox_kerbformChange() {
  const auto notch = static_cast<NotchKind>(ComboBox_kerbform->currentIndex());
  Edit_D->setEnabled(notch == NotchKind::Shoulder);
  Edit_r->setEnabled(notch == NotchKind::Shoulder || notch == NotchKind::Groove);
  Edit_t->setEnabled(NotchReducesDiameter(notch));
  Edit_bohrung->setEnabled(notch == NotchKind::CrossBore);
  ComboBox_passfedern->setEnabled(notch == NotchKind::Keyway);
  Edit_betasigma->setEnabled(NotchFactorByHand(notch));
  Edit_betatau->setEnabled(NotchFactorByHand(notch));
  const auto treatment = static_cast<SurfaceTreatment>(ComboBox_randschicht->currentIndex());
  Edit_kv->setEnabled(treatment == SurfaceTreatment::ByHand);
  Recompute();
}

TForm_welle::Reading TForm_welle::ReadFields() const {
  ShaftInput in;
  in.notch = static_cast<NotchKind>(ComboBox_kerbform->currentIndex());
  in.keys = ComboBox_passfedern->currentIndex() + 1;
  in.treatment = static_cast<SurfaceTreatment>(ComboBox_randschicht->currentIndex());
  in.stressesGiven = StressesGiven();
  in.overload = RadioGroup_ueberlast->checkedId() == 1 ? OverloadCase::ConstantRatio
                                                       : OverloadCase::ConstantMean;
  std::vector<std::pair<QLineEdit*, double*>> fields = {{Edit_d, &in.d},
                                                        {Edit_D, &in.D},
                                                        {Edit_r, &in.r},
                                                        {Edit_t, &in.t},
                                                        {Edit_bohrung, &in.bore},
                                                        {Edit_betasigma, &in.betaSigma},
                                                        {Edit_betatau, &in.betaTau},
                                                        {Edit_deff, &in.deff},
                                                        {Edit_rz, &in.rz},
                                                        {Edit_kv, &in.kvByHand},
                                                        {Edit_smin, &in.requiredSafety}};
  for (size_t i = 0; i < in.loads.size(); ++i) {
    fields.push_back({loadEdits_[2 * i], &in.loads[i].mean});
    fields.push_back({loadEdits_[2 * i + 1], &in.loads[i].amplitude});
  }
  for (const auto& [edit, value] : fields) {
    if (!edit->isEnabled()) continue;
    const std::string text = QStringToOem(edit->text());
    const std::optional<double> number = TryParseFloat(text);
    if (!number) {
      return {std::nullopt, FieldName(edit) + ": \"" + Trim(text) + "\" ist keine Zahl !", edit};
    }
    *value = *number;
  }
  return {in, "", nullptr};
}

std::string TForm_welle::FieldName(const QLineEdit* edit) const {
  for (size_t i = 0; i < loadEdits_.size(); ++i) {
    if (loadEdits_[i] == edit) {
      return QStringToOem(loadLabels_[i / 2]->text() + edit->property("part").toString());
    }
  }
  for (const QLabel* label : findChildren<QLabel*>()) {
    if (label->buddy() == edit) return QStringToOem(label->text());
  }
  return "";
}

QWidget* TForm_welle::FieldNamedIn(const std::string& refusal) const {
  for (QLineEdit* edit : findChildren<QLineEdit*>()) {
    const std::string name = FieldName(edit);
    if (edit->isEnabled() && !name.empty() && refusal.starts_with(name + ":")) return edit;
  }
  return nullptr;
}

void TForm_welle::Recompute() {
  if (filling_) return;
  const Reading reading = ReadFields();
  std::string text;
  bool fulfilled = false;
  if (!reading.input) {
    text = reading.refusal;
  } else {
    const Checked<ShaftEvaluation> evaluation = EvaluateShaft(*reading.input, material_);
    if (!evaluation) {
      text = evaluation.refusal;
    } else {
      const ShaftResult& result = evaluation.value->result;
      fulfilled = result.Fulfilled();
      for (const std::string& line : ShaftVerdictLines(result, numbers_)) {
        text += (text.empty() ? "" : ",  ") + line;
      }
    }
  }
  Label_ergebnis->setText(OemToQString(text));
  Label_ergebnis->setStyleSheet(fulfilled ? "color: #006000" : "color: #c00000");
}

void TForm_welle::Button_okClick() {
  Reading reading = ReadFields();
  std::optional<std::string> problem =
      reading.input ? ShaftInputProblem(*reading.input) : reading.refusal;
  if (problem) {
    prompts_.ErrorMessage(*problem);
    if (QWidget* field = reading.field ? reading.field : FieldNamedIn(*problem)) {
      ShowRefusedField(field);
    }
    return;
  }
  if (StressesGiven()) {
    // "1.200" typed as a stress may mean 1200 N/mm².
    for (QLineEdit* edit : loadEdits_) {
      if (!ConfirmThousands(edit, kLoadRange, prompts_)) return;
    }
    reading = ReadFields();
  }
  shaft_ = reading.input;
  accept();
}

void TForm_welle::Button_entfernenClick() {
  shaft_.reset();
  accept();
}

int TForm_welle::HelpTopic() const {
  const QWidget* focus = focusWidget();
  for (const auto& [group, topic] :
       {std::pair{notchGroup_, kHelpShaftNotch}, std::pair{surfaceGroup_, kHelpShaftSurface},
        std::pair{loadGroup_, kHelpShaftLoads}}) {
    if (focus && group->isAncestorOf(focus)) return topic;
  }
  return kHelpShaftCheck;
}

void TForm_welle::Button_helpClick() {
  if (help_) help_(kHelpText, HelpTopic());
}

void TForm_welle::Button_hilfebildClick() {
  if (help_) help_(kHelpPicture, kHelpShaftCheck);
  show();
}

Outcome RunShaftInput(QWidget* mainWindow, DialogScale scale, std::optional<ShaftInput>& shaft,
                      const CurrentMaterial& material, const NumberSettings& numbers,
                      Prompts& prompts, TForm_welle::HelpHandler help) {
  TForm_welle dialog(mainWindow, shaft, material, numbers, prompts, std::move(help));
  PlaceDialog(dialog, mainWindow, scale);
  return dialog.exec() == QDialog::Accepted ? Outcome::Done() : Outcome::Cancelled();
}

}  // namespace vrk1
