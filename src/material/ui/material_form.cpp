#include "material/ui/material_form.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "material/current_material.h"
#include "material/load_cases.h"
#include "material/material_checks.h"
#include "material/material_sources.h"
#include "material/plausible_values.h"
#include "material/ui/material_form_checks.h"
#include "util/code_pages.h"
#include "util/number_format.h"
#include "util/prompts.h"
#include "util/settings.h"
#include "util/strings.h"
#include "util/units.h"

namespace vrk1 {
namespace {

QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

std::string Number(const Settings& s, double v) {
  return Trim(FormatSig(s.numbers, v));
}

QLineEdit* NamedEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  return edit;
}

// The parts of the material as the tabs name them, in the order of SourceRecord.
constexpr std::array<const char*, kSourcedPartCount> kPartCaptions = {
    "Werkstoff-Basisdaten", "Dauerfestigkeitswerte", "Chemische Zusammensetzung",
    "Internationaler Normenvergleich"};
constexpr std::array<const char*, kSourcedPartCount> kSourceEdits = {
    "Edit_srcbase", "Edit_srcdyn", "Edit_srcchem", "Edit_srccomp"};

constexpr int kHelpMaterialForm = 9000;
constexpr int kHelpChemistry = 9010;

}  // namespace

TForm_vrk1mat::TForm_vrk1mat(QWidget* parent, CurrentMaterial& material, Settings& settings,
                             Prompts& prompts, const GroupList& groups, Help help)
    : QDialog(parent),
      material_(material),
      settings_(settings),
      prompts_(prompts),
      help_(std::move(help)) {
  setObjectName("Form_vrk1mat");
  setMinimumSize(600, 540);  // room for the comparison grid's heading and the labels
  auto* layout = new QVBoxLayout(this);
  auto* tabs = new QTabWidget(this);
  // Every tab's caption in full: the form is as wide as its tab bar.
  tabs->setUsesScrollButtons(false);
  tabs->addTab(BaseTab(groups), U("Werkstoff-Basisdaten"));
  tabs->addTab(FatigueTab(), U("Dauerfestigkeitswerte"));
  tabs->addTab(ChemistryTab(), U("Chemische Zusammensetzung"));
  tabs->addTab(ComparisonTab(), U("Internationaler Normenvergleich"));
  tabs->addTab(SourcesTab(), U("Quellen"));
  layout->addWidget(tabs);

  auto* buttons = new QHBoxLayout;
  const auto add = [&](const char* name, const char* caption) {
    auto* button = new QPushButton(U(caption), this);
    button->setObjectName(name);
    buttons->addWidget(button);
    return button;
  };
  QPushButton* ok = add("Button_ok", "OK");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &TForm_vrk1mat::Button_okClick);
  connect(add("Button_cancel", "Abbrechen"), &QPushButton::clicked, this,
          &TForm_vrk1mat::Button_cancelClick);
  ConnectHelp(add("Button_help", "&Hilfe"), kHelpMaterialForm);
  connect(add("Button_psi", "MPa <--> psi"), &QPushButton::clicked, this,
          &TForm_vrk1mat::Button_psiClick);
  layout->addLayout(buttons);
}

QLabel* TForm_vrk1mat::UnitLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  unitLabels_.push_back(label);
  return label;
}

QLayout* TForm_vrk1mat::StressRow(QWidget* parent, const char* name, int64_t& field,
                                  const char* unitName, const char* label, ValueRange range) {
  QLineEdit* edit = NamedEdit(parent, name);
  // 0 is a value the material does not have (no fatigue row, a new material).
  binder_.RequireStress(edit, label, OrNone(range));
  // Shown in the unit system, stored in whole N/mm².
  binder_.Bind(
      [this, edit, &field] {
        const double shown = StressToDisplay(settings_.numbers, static_cast<double>(field));
        edit->setText(OemText(Number(settings_, shown)));
      },
      [this, edit, &field] {
        field = ParseStressInt(settings_.numbers, OemFromText(edit->text()));
      });
  auto* row = new QHBoxLayout;
  row->addWidget(edit);
  row->addWidget(UnitLabel(parent, unitName));
  return row;
}

QWidget* TForm_vrk1mat::BaseTab(const GroupList& groups) {
  auto* page = new QWidget(this);
  page->setObjectName("TabSheet_base");
  auto* form = new QFormLayout(page);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  const auto text = [&](const char* name, const char* caption, std::string& field, int width) {
    QLineEdit* edit = binder_.Text(page, name, field, width);
    form->addRow(U(caption), edit);
    texts_.push_back({edit, Oem(caption)});
  };
  BaseRecord& b = material_.base;
  text("Edit_name", "Werkstoff", b.name, kNameWidth);
  text("Edit_nr", "Werkstoff Nr", b.materialNo, kMaterialNoWidth);
  text("Edit_key", "Ident Nr", b.identCode, kIdentCodeWidth);
  groups_ = new QComboBox(page);
  groups_->setObjectName("ComboBox_typ");
  groups_->setEditable(true);
  if (groups) {
    for (const std::string& group : groups()) groups_->addItem(OemText(group));
  }
  // The longest group name shows whole, in the box and in its list.
  groups_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  groups_->view()->setMinimumWidth(groups_->view()->sizeHintForColumn(0) + 24);
  form->addRow(U("Typ"), groups_);
  text("Edit_info1", "Info 1", b.info1, kInfoWidth);
  text("Edit_info2", "Info 2", b.info2, kInfoWidth);
  const auto stress = [&](const char* name, const char* caption, int64_t& field,
                          const char* unitName, ValueRange range) {
    form->addRow(U(caption), StressRow(page, name, field, unitName, caption, range));
  };
  const auto real = [&](const char* name, const char* caption, double& field, const char* unit,
                        ValueRange range) {
    QLineEdit* edit = NamedEdit(page, name);
    binder_.Require(edit, caption, range);
    binder_.Bind([this, edit, &field] { edit->setText(OemText(Number(settings_, field))); },
                 [edit, &field] { field = ParseFloat(OemFromText(edit->text())); });
    auto* row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(new QLabel(U(unit), page));
    form->addRow(U(caption), row);
  };
  stress("Edit_rm", "Zugfestigkeit Rm", b.rm, "Label_rm2", kStrengthRange);
  stress("Edit_re", "Streckgrenze Re", b.re, "Label_re2", kStrengthRange);
  stress("Edit_e", "Elastizitätsmodul E", b.e, "Label_e2", kModulusRange);
  real("Edit_mue", "Querkontraktionszahl µ", b.mue, "", kPoissonRange);
  real("Edit_a5", "Bruchdehnung A5", b.a5, "%", kPercentRange);
  real("Edit_z", "Brucheinschnürung Z", b.z, "%", kPercentRange);
  real("Edit_rho", "Dichte", b.rho, "kg/dm³", OrNone(kDensityRange));
  return page;
}

QWidget* TForm_vrk1mat::FatigueTab() {
  auto* page = new QWidget(this);
  page->setObjectName("TabSheet_dyn");
  auto* layout = new QVBoxLayout(page);
  FatigueRecord& f = material_.fatigue;
  struct Value {
    const char* name;
    const char* caption;
    int64_t* field;
    const char* unitName;
  };
  const auto group = [&](const char* name, const char* caption, std::vector<Value> values,
                         const char* pictureButton, const char* pictureCaption,
                         const char* pictureName) {
    auto* box = new QGroupBox(U(caption), page);
    box->setObjectName(name);
    auto* form = new QFormLayout(box);
    for (const Value& v : values) {
      form->addRow(U(v.caption),
                   StressRow(box, v.name, *v.field, v.unitName, v.caption, kStrengthRange));
    }
    auto* picture = new QPushButton(U(pictureCaption), box);
    picture->setObjectName(pictureButton);
    ConnectPicture(picture, pictureName);
    form->addRow(picture);
    layout->addWidget(box);
  };
  group("GroupBox_zugdruck", kLoadCaseNames[kLoadTension - 1],
        {{"Edit_sigmaw", "Wechselfestigkeit  Sigma w", &f.sigmaW, "Label_sigmaw2"},
         {"Edit_sigmasch", "Schwellfestigkeit  Sigma sch", &f.sigmaSch, "Label_sigmasch2"}},
        "Button_hbsigma", "Hilfe&bild Sigma", "smith_zd");
  group("GroupBox_biegung", kLoadCaseNames[kLoadBending - 1],
        {{"Edit_sigmabf", "Max.Biegespannung  Sigma bF", &f.sigmaBF, "Label_sigmabf2"},
         {"Edit_sigmabw", "Wechselfestigkeit  Sigma bw", &f.sigmaBW, "Label_sigmabw2"},
         {"Edit_sigmabsch", "Schwellfestigkeit  Sigma bsch", &f.sigmaBSch, "Label_sigmabsch2"}},
        "Button_hbsigmab", "Hilfe&bild Sigma b", "smith_b");
  group("GroupBox_torsion", kLoadCaseNames[kLoadTorsion - 1],
        {{"Edit_tauf", "Max.Schubspannung  Tau F", &f.tauF, "Label_tauf2"},
         {"Edit_tauw", "Wechselfestigkeit  Tau w", &f.tauW, "Label_tauw2"},
         {"Edit_tausch", "Schwellfestigkeit  Tau sch", &f.tauSch, "Label_tausch2"}},
        "Button_hbtau", "Hilfe&bild tau", "smith_t");
  return page;
}

QWidget* TForm_vrk1mat::ChemistryTab() {
  auto* page = new QWidget(this);
  page->setObjectName("TabSheet_chem");
  auto* layout = new QVBoxLayout(page);
  chemistry_ = new QTableWidget(kElementCount, 3, page);
  chemistry_->setObjectName("StringGrid1");
  chemistry_->setHorizontalHeaderLabels({"Element", "Min. %", "Max. %"});
  chemistry_->verticalHeader()->hide();
  for (int row = 0; row < kElementCount; ++row) {
    auto* label = new QTableWidgetItem(U(kElementLabels[row]));
    label->setFlags(Qt::ItemIsEnabled);
    chemistry_->setItem(row, 0, label);
  }
  ChemRecord& c = material_.chem;
  binder_.Bind(
      [this, &c] {
        for (int row = 0; row < kElementCount; ++row) {
          chemistry_->setItem(row, 1,
                              new QTableWidgetItem(OemText(Number(settings_, c.minPct[row]))));
          chemistry_->setItem(row, 2,
                              new QTableWidgetItem(OemText(Number(settings_, c.maxPct[row]))));
        }
      },
      [this, &c] {
        for (int row = 0; row < kElementCount; ++row) {
          c.minPct[row] = ParseFloat(OemFromText(chemistry_->item(row, 1)->text()));
          c.maxPct[row] = ParseFloat(OemFromText(chemistry_->item(row, 2)->text()));
        }
      });
  layout->addWidget(chemistry_);
  auto* help = new QPushButton(U("&Hilfe"), page);
  help->setObjectName("Button_helpchem");
  ConnectHelp(help, kHelpChemistry);
  layout->addWidget(help);
  return page;
}

void TForm_vrk1mat::ConnectHelp(QPushButton* button, int topic) {
  button->setEnabled(static_cast<bool>(help_.topic));
  connect(button, &QPushButton::clicked, this, [this, topic] {
    if (help_.topic) help_.topic(kHelpText, topic);
  });
}

void TForm_vrk1mat::ConnectPicture(QPushButton* button, const std::string& name) {
  button->setEnabled(static_cast<bool>(help_.picture));
  connect(button, &QPushButton::clicked, this, [this, name] {
    if (help_.picture) help_.picture(name);
  });
}

QWidget* TForm_vrk1mat::ComparisonTab() {
  auto* page = new QWidget(this);
  page->setObjectName("TabSheet_comp");
  auto* layout = new QVBoxLayout(page);
  comparison_ = new QTableWidget(kDesignationCount, 1, page);
  comparison_->setObjectName("StringGrid_comp");
  comparison_->setHorizontalHeaderLabels({U("Internationaler Normenvergleich")});
  QStringList standards;
  for (const char* label : kDesignationLabels) standards << U(label);
  comparison_->setVerticalHeaderLabels(standards);
  comparison_->horizontalHeader()->setStretchLastSection(true);
  CompRecord& comp = material_.comp;
  binder_.Bind(
      [this, &comp] {
        for (int row = 0; row < kDesignationCount; ++row) {
          comparison_->setItem(row, 0, new QTableWidgetItem(OemText(comp.designation[row])));
        }
      },
      [this, &comp] {
        for (int row = 0; row < kDesignationCount; ++row) {
          comp.designation[row] =
              OemFromText(comparison_->item(row, 0)->text()).substr(0, kDesignationWidths[row]);
        }
      });
  layout->addWidget(comparison_);
  return page;
}

QWidget* TForm_vrk1mat::SourcesTab() {
  auto* page = new QWidget(this);
  page->setObjectName("TabSheet_src");
  auto* layout = new QVBoxLayout(page);
  auto* hint = new QLabel(U("Woher die Werte stammen: Norm mit Ausgabe, Tabelle und Maßbereich, "
                            "Handbuch, oder Schätzung mit ihrem Verfahren. Wer Werte ändert oder "
                            "neu eingibt, nennt hier ihre Quelle, z. B. \"eigene Prüfung "
                            "2026-11, Los 4711\"."),
                          page);
  hint->setObjectName("Label_src");
  hint->setWordWrap(true);
  layout->addWidget(hint);
  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  form->setRowWrapPolicy(QFormLayout::WrapAllRows);
  for (int part = 0; part < kSourcedPartCount; ++part) {
    const auto i = static_cast<size_t>(part);
    sources_[i] = binder_.Text(page, kSourceEdits[i], material_.sources.text[i], kSourceWidth);
    // A source is often longer than the edit: the pointer shows it whole.
    QLineEdit* edit = sources_[i];
    connect(edit, &QLineEdit::textChanged, edit,
            [edit](const QString& text) { edit->setToolTip(text); });
    form->addRow(U(kPartCaptions[i]), sources_[i]);
  }
  layout->addLayout(form);
  layout->addStretch();
  return page;
}

void TForm_vrk1mat::ShowValues() {
  const QString unit = QString::fromStdString(StressUnitLabel(settings_.numbers));
  for (QLabel* label : unitLabels_) label->setText(unit);
  binder_.Fill();
}

void TForm_vrk1mat::TakeValues() {
  binder_.Take();
  // The group list's entries begin with the group number right-aligned in two places.
  material_.base.groupNo = ParseInt(RemoveBlanks(LeftStr(OemFromText(groups_->currentText()), 2)));
}

void TForm_vrk1mat::FormShow() {
  // A new material has no name yet; the title says what the form is for.
  setWindowTitle(material_.base.name.empty() ? QString("VRK1 - Neuer Werkstoff")
                                             : "VRK1 - " + OemText(material_.base.name));
  shown_ = material_;
  ShowValues();
  for (QLineEdit* edit : sources_) edit->setCursorPosition(0);
  // A material without a group (a new one) starts at the first group of the list, so
  // that OK never meets a group "0" that no table holds.
  const QString number = OemText(IntToStrRight(material_.group.groupNo, 2));
  int entry = -1;
  for (int i = 0; i < groups_->count(); ++i) {
    if (groups_->itemText(i).left(2) == number) entry = i;
  }
  if (entry < 0 && material_.group.groupNo == 0 && groups_->count() > 0) entry = 0;
  if (entry >= 0) {
    groups_->setCurrentIndex(entry);
  } else {
    groups_->setEditText(number + " " + OemText(material_.group.groupName));
  }
}

Outcome TForm_vrk1mat::Edit(DialogScale scale, AcceptCheck check) {
  check_ = std::move(check);
  FormShow();
  PlaceDialog(*this, parentWidget(), scale);
  const bool taken = exec() == Accepted;
  check_ = {};
  return taken ? Outcome::Done() : Outcome::Cancelled();
}

std::optional<FormBinder::Refusal> TForm_vrk1mat::RefusedText() const {
  if (auto refusal = binder_.FirstRefusal(settings_.numbers)) return refusal;
  if (auto refusal = RefusedChemistry(*chemistry_, settings_.numbers)) return refusal;
  if (auto refusal = RefusedControlCharacters(texts_, *comparison_)) return refusal;
  const double rm = ParseFloat(OemFromText(findChild<QLineEdit*>("Edit_rm")->text()));
  QLineEdit* re = findChild<QLineEdit*>("Edit_re");
  if (ParseFloat(OemFromText(re->text())) > rm) {
    return FormBinder::Refusal{re, YieldAboveTensileRefusal()};
  }
  return std::nullopt;
}

void TForm_vrk1mat::Refuse(QWidget* field, const std::string& message) {
  prompts_.ErrorMessage(message);
  ShowRefusedField(field);
}

void TForm_vrk1mat::Button_okClick() {
  if (!binder_.ConfirmThousands(settings_.numbers, prompts_)) return;
  if (auto refusal = RefusedText()) return Refuse(refusal->field, refusal->message);
  const CurrentMaterial before = material_;
  TakeValues();
  // Values that came from a standard are no longer that standard's once changed.
  if (const std::optional<int> part = PartLackingSource(shown_, material_)) {
    material_ = before;
    const auto i = static_cast<size_t>(*part);
    return Refuse(sources_[i],
                  Oem(std::string("Quelle fehlt: Die Werte unter \"") + kPartCaptions[i] +
                      "\" wurden geändert. Bitte auf der Seite \"Quellen\" "
                      "angeben, woher sie stammen (z. B. eigene Prüfung) !"));
  }
  if (check_ && !check_(material_)) {
    // The check said why; the form stays open with what was typed.
    material_ = before;
    return;
  }
  accept();
}

void TForm_vrk1mat::Button_cancelClick() {
  reject();
}

void TForm_vrk1mat::Button_psiClick() {
  // The controls are read in the unit they show, then shown in the other one; the
  // material keeps whole N/mm² in between.
  TakeValues();
  settings_.numbers.UnitSystem = EnglishUnits(settings_.numbers) ? kUnitsMetric : kUnitsEnglish;
  ShowValues();
}

}  // namespace vrk1
