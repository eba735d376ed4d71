#include "exchange/ui/material_export_dialog.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "util/code_pages.h"
#include "util/platform/path_names.h"
#include "util/strings.h"
#include "util/ui/dialog_buttons.h"
#include "util/ui/display_text.h"

namespace vrk1 {

std::string FormatHint(ExchangeFormat format) {
  switch (format) {
    case ExchangeFormat::Calculix:
      return "*MATERIAL mit *ELASTIC, *DENSITY und *PLASTIC (wahre Spannung über plastischer "
             "Dehnung bis Rm)\nEinheiten N, mm, s, t: Spannungen in N/mm², Dichte in t/mm³";
    case ExchangeFormat::FreeCad020:
      return "Karte für FreeCAD 0.20 (Debian 12): Dichte in kg/m^3, E, Rm, Re in MPa, "
             "Querkontraktionszahl\nein Werkstoff je Datei";
    case ExchangeFormat::FreeCad1:
      return "Karte für FreeCAD 1.x (YAML): Dichte in kg/m^3, E, Rm, Re in MPa, "
             "Querkontraktionszahl\nein Werkstoff je Datei";
    case ExchangeFormat::Matml:
      return "MatML 3.1 für Ansys Engineering Data und Granta: alle Werte mit Einheit (SI: Pa, "
             "kg m^-3, %)\nund Quelle, Zusammensetzung, Bezeichnungen";
  }
  return {};
}

TForm_werkstoffexport::TForm_werkstoffexport(QWidget* parent, ExchangeFormat format,
                                             const std::string& current,
                                             const std::vector<std::string>& compared,
                                             const std::string& path, Browse browse)
    : QDialog(parent),
      format_(format),
      comparedCount_(compared.size()),
      browse_(std::move(browse)) {
  setObjectName("Form_werkstoffexport");
  setWindowTitle(QString::fromUtf8("Werkstoff exportieren"));
  auto* layout = new QVBoxLayout(this);

  auto* target = new QGroupBox("Ziel", this);
  target->setObjectName("RadioGroup_ziel");
  auto* targetLayout = new QVBoxLayout(target);
  formats_ = new QButtonGroup(this);
  for (const ExchangeFormatInfo& info : kExchangeFormats) {
    auto* button = new QRadioButton(QString::fromUtf8(info.caption), target);
    button->setObjectName(QString("RadioButton_") + info.key);
    formats_->addButton(button, static_cast<int>(info.format));
    targetLayout->addWidget(button);
  }
  hint_ = new QLabel(target);
  hint_->setObjectName("Label_hinweis");
  hint_->setWordWrap(true);
  targetLayout->addWidget(hint_);
  layout->addWidget(target);

  auto* which = new QGroupBox("Werkstoffe", this);
  which->setObjectName("RadioGroup_umfang");
  auto* whichLayout = new QVBoxLayout(which);
  current_ = new QRadioButton(OemToQString(Oem("Aktueller Werkstoff: ") + current), which);
  current_->setObjectName("RadioButton_aktuell");
  current_->setChecked(true);
  std::string names;
  for (const std::string& name : compared) names += (names.empty() ? "" : ", ") + Trim(name);
  compared_ = new QRadioButton(compared.empty()
                                   ? QString::fromUtf8("Werkstoffvergleich (keiner gewählt)")
                                   : OemToQString(Oem("Werkstoffvergleich: ") + names + " (" +
                                                  std::to_string(compared.size()) + " Werkstoffe)"),
                               which);
  compared_->setObjectName("RadioButton_vergleich");
  compared_->setEnabled(!compared.empty());
  whichLayout->addWidget(current_);
  whichLayout->addWidget(compared_);
  layout->addWidget(which);

  auto* fileRow = new QHBoxLayout;
  pathLabel_ = new QLabel("Datei", this);
  fileRow->addWidget(pathLabel_);
  path_ = new QLineEdit(OemToQString(path), this);
  path_->setObjectName("Edit_datei");
  path_->setMinimumWidth(360);
  fileRow->addWidget(path_, 1);
  auto* choose = new QPushButton("...", this);
  choose->setObjectName("Button_datei");
  fileRow->addWidget(choose);
  layout->addLayout(fileRow);
  layout->addLayout(OkCancelButtons(this, [this] { Button_okClick(); }));

  connect(choose, &QPushButton::clicked, this, [this] { Button_dateiClick(); });
  connect(formats_, &QButtonGroup::idClicked, this,
          [this](int id) { FormatChosen(static_cast<ExchangeFormat>(id)); });
  connect(current_, &QRadioButton::toggled, this, [this] { FormatChosen(format_); });
  formats_->button(static_cast<int>(format_))->setChecked(true);
  FormatChosen(format_);
}

bool TForm_werkstoffexport::Compared() const {
  return compared_->isChecked();
}

bool TForm_werkstoffexport::IntoFolder() const {
  return FormatInfo(format_).onePerFile && Compared() && comparedCount_ > 1;
}

std::string TForm_werkstoffexport::Path() const {
  return Trim(QStringToOem(path_->text()));
}

void TForm_werkstoffexport::FitPath() {
  std::string path = Path();
  if (path.empty()) return;
  // The extension of a format chosen before gives way to this one's.
  const std::string name = platform::FileNameOf(path);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) {
    const std::string extension = Lower(name.substr(dot + 1));
    for (const ExchangeFormatInfo& info : kExchangeFormats) {
      if (extension != Lower(info.extension)) continue;
      path.resize(path.size() - (name.size() - dot));
      break;
    }
  }
  if (!IntoFolder()) path += std::string(".") + FormatInfo(format_).extension;
  path_->setText(OemToQString(path));
}

void TForm_werkstoffexport::FormatChosen(ExchangeFormat format) {
  format_ = format;
  hint_->setText(QString::fromUtf8(FormatHint(format).c_str()));
  pathLabel_->setText(IntoFolder() ? "Ordner" : "Datei");
  FitPath();
}

void TForm_werkstoffexport::Button_dateiClick() {
  if (!browse_) return;
  if (std::optional<std::string> chosen = browse_(format_, IntoFolder(), Path())) {
    path_->setText(OemToQString(*chosen));
    FitPath();
  }
}

void TForm_werkstoffexport::Button_okClick() {
  if (Path().empty()) {
    QMessageBox::warning(this, windowTitle(),
                         IntoFolder() ? QString::fromUtf8("Bitte einen Ordner angeben.")
                                      : QString::fromUtf8("Bitte eine Datei angeben."));
    path_->setFocus();
    return;
  }
  accept();
}

}  // namespace vrk1
