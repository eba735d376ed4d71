/*
 * Builds the "Ausdruck" dialog in code, fills its fields from the configuration and the borrowed
 * printer, and on OK writes them back to the settings, applies them to the plot window and then
 * either prints or shows the printer information. FieldsAsSetting and ShowSetting convert between
 * the widgets and a PrintSetting, which the optional record callbacks fill from or store. The
 * orientation buttons follow the printer: LoadStartValues sets the printer from the configuration,
 * ShowPrinter reads it back on each show and after the printer dialog, and TakeOverFields writes
 * it again. Answer stays cancelled unless OK replaces it.
 */
#include "graphics/ui/print_settings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "graphics/ui/plot_window.h"
#include "graphics/ui/printer_info_dialog.h"
#include "util/code_pages.h"
#include "util/number_format.h"
#include "util/prompts.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

// Adds the button to the group box's layout, which must already be set, and registers it under id
// so that checkedId and button(id) find it.
QRadioButton* Choice(QGroupBox* group, QButtonGroup* buttons, const QString& caption, int id) {
  auto* button = new QRadioButton(caption, group);
  group->layout()->addWidget(button);
  buttons->addButton(button, id);
  return button;
}

// Hands the new button group out through buttons; ids are 0 for the first caption and 1 for the
// second, and the group is a child of the box, so it is destroyed with it.
QGroupBox* TwoChoices(QWidget* parent, const QString& title, QButtonGroup*& buttons,
                      const QString& first, const QString& second) {
  auto* group = new QGroupBox(title, parent);
  group->setLayout(new QVBoxLayout);
  buttons = new QButtonGroup(group);
  Choice(group, buttons, first, 0);
  Choice(group, buttons, second, 1);
  return group;
}

}  // namespace

TForm_printconf::TForm_printconf(TFkorvgra& plot, QPrinter& printer, Prompts& prompts,
                                 QWidget* parent)
    : QDialog(parent), plot_(plot), settings_(plot.Config()), printer_(printer), prompts_(prompts) {
  FormCreate();
}

void TForm_printconf::FormCreate() {
  setWindowTitle(QStringLiteral("Ausdruck"));
  auto* grid = new QGridLayout(this);
  auto field = [&](int row, const QString& caption) {
    grid->addWidget(new QLabel(caption, this), row, 0);
    auto* edit = new QLineEdit(this);
    grid->addWidget(edit, row, 1);
    return edit;
  };
  scaleX_ = field(0, QStringLiteral("Maßstab x"));
  scaleY_ = field(1, QStringLiteral("Maßstab y"));
  originX_ = field(2, QStringLiteral("Ursprung x"));
  originY_ = field(3, QStringLiteral("Ursprung y"));
  border_ = new QCheckBox(QStringLiteral("Umrandung"), this);
  fit_ = new QCheckBox(QStringLiteral("anpassen"), this);
  grid->addWidget(border_, 4, 0);
  grid->addWidget(fit_, 4, 1);
  // The shading box spans rows 0 to 2 and the orientation box rows 3 and 4 of the third column; id
  // 0 means monochrome or portrait and id 1 colour or landscape, which FieldsAsSetting,
  // ShowSetting and ShowPrinter all rely on.
  grid->addWidget(TwoChoices(this, QStringLiteral("Schattierung"), shading_,
                             QStringLiteral("Monochrom"), QStringLiteral("Color / Graustufen")),
                  0, 2, 3, 1);
  grid->addWidget(TwoChoices(this, QStringLiteral("Ausdruck"), orientation_,
                             QStringLiteral("Hochformat"), QStringLiteral("Querformat")),
                  3, 2, 2, 1);
  printerName_ = new QLabel(this);
  printerName_->setFont(QFont(QStringLiteral("Courier New")));
  auto* printerButton = new QPushButton(QStringLiteral("Drucker..."), this);
  grid->addWidget(printerName_, 5, 0, 1, 2);
  grid->addWidget(printerButton, 5, 2);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
  auto* help = new QPushButton(QStringLiteral("&Hilfe"), this);
  ok->setDefault(true);
  for (QPushButton* b : {ok, cancel, help}) buttons->addWidget(b);
  grid->addLayout(buttons, 7, 0, 1, 3);
  auto* records = new QHBoxLayout;
  db_ = new QPushButton(QStringLiteral("Datenbank"), this);
  append_ = new QPushButton(QStringLiteral("Ü&bernehmen Datenbank"), this);
  for (QPushButton* b : {db_, append_}) {
    b->setEnabled(false);  // until the caller gives the records
    records->addWidget(b);
  }
  grid->addLayout(records, 6, 0, 1, 3);
  connect(db_, &QPushButton::clicked, this, [this] { Button_dbClick(); });
  connect(append_, &QPushButton::clicked, this, [this] { Button_appendClick(); });
  connect(ok, &QPushButton::clicked, this, [this] { Button_okClick(); });
  connect(cancel, &QPushButton::clicked, this, [this] { Button_cancelClick(); });
  connect(help, &QPushButton::clicked, this, [this] { Button_helpClick(); });
  connect(printerButton, &QPushButton::clicked, this, [this] { Button_printerClick(); });
  // Runs last because it fills every widget created above, the button groups included.
  LoadStartValues();
}

void TForm_printconf::LoadStartValues() {
  const NumberSettings& numbers = settings_.numbers;
  scaleX_->setText(QString::fromStdString(FormatSig(numbers, settings_.printScaleX)));
  scaleY_->setText(QString::fromStdString(FormatSig(numbers, settings_.printScaleY)));
  originX_->setText(QString::number(settings_.printOriginX));
  originY_->setText(QString::number(settings_.printOriginY));
  border_->setChecked(settings_.printFrame);
  // Any print mode other than kColourPrint shows as monochrome, so OK then writes kMonochromePrint
  // back.
  shading_->button(settings_.windowsPrintMode == kColourPrint ? 1 : 0)->setChecked(true);
  // Only pageOrientation 1 gives portrait; any other value, 0 included, gives landscape, and
  // ShowPrinter then checks the matching button from the printer.
  printer_.setPageOrientation(settings_.pageOrientation == 1 ? QPageLayout::Portrait
                                                             : QPageLayout::Landscape);
  ShowPrinter();
}

// Refreshes name and orientation on each show, since the borrowed printer can change between
// shows.
void TForm_printconf::showEvent(QShowEvent* event) {
  ShowPrinter();
  QDialog::showEvent(event);
}

void TForm_printconf::ShowPrinter() {
  const QString name = printer_.outputFormat() == QPrinter::PdfFormat ? printer_.outputFileName()
                                                                      : printer_.printerName();
  // Pads on the left to 40 characters without cutting longer names: "out.pdf" gets 33 leading
  // spaces, which the fixed-pitch font keeps aligned.
  printerName_->setText(name.trimmed().rightJustified(40, u' '));
  // A radio choice not yet taken over with OK is overwritten by the printer's orientation here.
  const bool landscape = printer_.pageLayout().orientation() == QPageLayout::Landscape;
  orientation_->button(landscape ? 1 : 0)->setChecked(true);
}

void TForm_printconf::Button_printerClick() {
  QPrintDialog dialog(&printer_, this);
  (void)dialog.exec();
  ShowPrinter();
}

void TForm_printconf::TakeOverFields() {
  const PrintSetting fields = FieldsAsSetting();
  settings_.printScaleX = fields.xscale;
  settings_.printScaleY = fields.yscale;
  settings_.printOriginX = fields.xorigin;
  settings_.printOriginY = fields.yorigin;
  settings_.printFrame = fields.borderline;
  settings_.windowsPrintMode = fields.monochrom ? kMonochromePrint : kColourPrint;
  // Portrait is stored as 1 and landscape as 2, the values LoadStartValues reads.
  settings_.pageOrientation = fields.landscape ? 2 : 1;
  printer_.setPageOrientation(fields.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  // Last, so the plot window has the new scales, origins and print mode before PrintOut replays
  // the list.
  plot_.ApplySettings();
}

void TForm_printconf::Button_okClick() {
  // The fields are taken over in printer information mode too; the answer is Done unless PrintOut
  // fails, and accept closes the dialog in every case, also after the error message.
  TakeOverFields();
  answer_ = Outcome::Done();
  if (printerInfoMode_) {
    // Qt knows the page metrics without a job, so no blank page is fed through the printer.
    TForm_printerinfo info(printer_, this);
    info.exec();
  } else if (!plot_.PrintOut(printer_, fit_->isChecked())) {
    const std::string message = Oem("Der Drucker kann nicht gestartet werden");
    prompts_.ErrorMessage(message);
    answer_ = Outcome::Failed(message);
  }
  accept();
}

void TForm_printconf::Button_cancelClick() {
  // Nothing is written to the settings or the printer, though a choice made in the printer dialog
  // stays on the printer.
  answer_ = Outcome::Cancelled();
  reject();
}

void TForm_printconf::SetRecords(PrintSettingRecords records) {
  records_ = std::move(records);
  // Each record button is enabled only when its callback is set.
  db_->setEnabled(static_cast<bool>(records_.choose));
  append_->setEnabled(static_cast<bool>(records_.store));
}

PrintSetting TForm_printconf::FieldsAsSetting() const {
  PrintSetting s;
  s.xscale = ParseFloat(scaleX_->text().toStdString());
  s.yscale = ParseFloat(scaleY_->text().toStdString());
  s.xorigin = static_cast<int>(ParseInt(originX_->text().toStdString()));
  s.yorigin = static_cast<int>(ParseInt(originY_->text().toStdString()));
  // checkedId is -1 when no button is checked, which reads as portrait and colour.
  s.landscape = orientation_->checkedId() == 1;
  s.monochrom = shading_->checkedId() == 0;
  s.variable = fit_->isChecked();
  s.borderline = border_->isChecked();
  return s;
}

// Fills only the widgets; the settings change only when OK runs TakeOverFields.
void TForm_printconf::ShowSetting(const PrintSetting& s) {
  const NumberSettings& numbers = settings_.numbers;
  scaleX_->setText(QString::fromStdString(FormatSig(numbers, s.xscale)));
  scaleY_->setText(QString::fromStdString(FormatSig(numbers, s.yscale)));
  originX_->setText(QString::number(s.xorigin));
  originY_->setText(QString::number(s.yorigin));
  orientation_->button(s.landscape ? 1 : 0)->setChecked(true);
  shading_->button(s.monochrom ? 0 : 1)->setChecked(true);
  fit_->setChecked(s.variable);
  border_->setChecked(s.borderline);
}

void TForm_printconf::Button_dbClick() {
  if (!records_.choose) return;
  // An empty choice leaves the fields as they are.
  if (const auto chosen = records_.choose()) ShowSetting(*chosen);
}

void TForm_printconf::Button_appendClick() {
  // Stores the fields as currently typed; the result is discarded and no settings change.
  if (records_.store) (void)records_.store(FieldsAsSetting());
}

void TForm_printconf::Button_helpClick() {
  prompts_.ShowHelp(0, kHelpTopic);
}

}  // namespace vrk1
