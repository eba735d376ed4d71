#include "cad/ui/plotrun_settings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

#include "cad/plotrun_help_topics.h"
#include "util/code_pages.h"
#include "util/platform/path_names.h"
#include "util/prompts.h"
#include "util/settings.h"
#include "util/ui/dialog_placement.h"
#include "util/ui/display_text.h"

namespace vrk1 {
namespace {

constexpr const char* kDefaultProgramPath = "/opt/plotrun/wplotrun";

constexpr std::array<const char*, 5> kFormatItems = {"HP-GL Laserjet (HPL)", "Postscript (PS)",
                                                     "HP-GL Plotter (PLT)", "HP-GL/2 (PL2)",
                                                     "Aristo (ART)"};
constexpr std::array<const char*, 3> kInterfaceItems = {"seriell", "parallel", "Datei"};
constexpr std::array<const char*, 35> kPostScriptFonts = {"Times-Roman",
                                                          "Times-Italic",
                                                          "Times-Bold",
                                                          "Times-BoldItalic",
                                                          "Helvetica",
                                                          "Helvetica-Oblique",
                                                          "Helvetica-Bold",
                                                          "Helvetica-BoldOblique",
                                                          "Helvetica-Narrow",
                                                          "Helvetica-Narrow-Oblique",
                                                          "Helvetica-Narrow-Bold",
                                                          "Helvetica-Narrow-BoldOblique",
                                                          "Courier",
                                                          "Courier-Oblique",
                                                          "Courier-Bold",
                                                          "Courier-BoldOblique",
                                                          "Palatino-Roman",
                                                          "Palatino-Italic",
                                                          "Palatino-Bold",
                                                          "Palatino-BoldItalic",
                                                          "AvantGarde-Book",
                                                          "AvantGarde-Demi",
                                                          "AvantGarde-BookOblique",
                                                          "AvantGarde-DemiOblique",
                                                          "Bookman-Light",
                                                          "Bookman-Demi",
                                                          "Bookman-LightItalic",
                                                          "Bookman-DemiItalic",
                                                          "NewCenturySchlbk-Roman",
                                                          "NewCenturySchlbk-Bold",
                                                          "NewCenturySchlbk-Italic",
                                                          "NewCenturySchlbk-BoldItalic",
                                                          "ZapfChancery-MediumItalic",
                                                          "Symbol",
                                                          "andere Schriften"};

QString Oem(const std::string& oem) {
  return OemToQString(oem);
}
std::string ToOem(const QString& text) {
  return AnsiToOem(QStringToDisplay(text));
}

QLineEdit* NamedEdit(QWidget* parent, const char* name, const QString& text) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  return edit;
}

QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

// A titled group of radio buttons; the group's ids are 0, 1, ...
template <std::size_t N>
QButtonGroup* RadioGroup(QWidget* parent, QVBoxLayout* layout, const char* name,
                         const QString& title, const std::array<const char*, N>& items) {
  auto* box = new QGroupBox(title, parent);
  box->setObjectName(name);
  auto* inner = new QVBoxLayout(box);
  auto* group = new QButtonGroup(box);
  group->setObjectName(QString(name) + "_buttons");
  for (std::size_t i = 0; i < N; ++i) {
    auto* button = new QRadioButton(QString::fromUtf8(items[i]), box);
    inner->addWidget(button);
    group->addButton(button, static_cast<int>(i));
  }
  layout->addWidget(box);
  return group;
}

}  // namespace

TForm_confplotrun::TForm_confplotrun(QWidget* parent, const Settings& settings, Prompts& prompts,
                                     const std::string& commandLine, HintSource hints,
                                     HelpHandler help)
    : QDialog(parent),
      settings_(settings),
      prompts_(prompts),
      hints_(std::move(hints)),
      help_(std::move(help)),
      result_(commandLine) {
  setObjectName("TForm_confplotrun");
  FormCreate();
}

void TForm_confplotrun::BuildControls() {
  auto* top = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  top->addLayout(columns);
  auto* left = new QVBoxLayout;
  columns->addLayout(left);
  RadioGroup_outcode = RadioGroup(this, left, "RadioGroup_outcode", "Ausgabeformat", kFormatItems);
  RadioGroup_d = RadioGroup(this, left, "RadioGroup_d", "Ausgabeschnittstelle", kInterfaceItems);

  auto* form = new QFormLayout;
  columns->addLayout(form);
  Edit_com = NamedEdit(this, "Edit_com", "1");
  Edit_lpt = NamedEdit(this, "Edit_lpt", "1");
  form->addRow("COM", Edit_com);
  form->addRow("LPT", Edit_lpt);
  Edit_outdir = NamedEdit(this, "Edit_outdir", Oem(settings_.tempFolder));
  Button_outDir = NamedButton(this, "Button_outDir", "Dir...");
  Button_tempdir = NamedButton(this, "Button_tempdir", "<");
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(Edit_outdir);
  folderRow->addWidget(Button_outDir);
  folderRow->addWidget(Button_tempdir);
  form->addRow("Ausgabeverzeichnis", folderRow);
  Edit_scale = NamedEdit(this, "Edit_scale", "1");
  form->addRow(QString::fromUtf8("Maßstab"), Edit_scale);
  CheckBox_scale = new QCheckBox(QString::fromUtf8("Maßstab anpassen ?"), this);
  CheckBox_scale->setObjectName("CheckBox_scale");
  form->addRow(CheckBox_scale);
  ComboBox_psfont = new QComboBox(this);
  ComboBox_psfont->setObjectName("ComboBox_psfont");
  ComboBox_psfont->setEditable(true);
  for (const char* font : kPostScriptFonts) ComboBox_psfont->addItem(font);
  ComboBox_psfont->setCurrentText("");
  form->addRow("Postscript-Zeichensatz", ComboBox_psfont);
  CheckBox_rotate = new QCheckBox("Plot um 90 Grad drehen ?", this);
  CheckBox_rotate->setObjectName("CheckBox_rotate");
  form->addRow(CheckBox_rotate);
  Edit_xnull = NamedEdit(this, "Edit_xnull", "0");
  Edit_ynull = NamedEdit(this, "Edit_ynull", "0");
  Edit_textbreitenfaktor = NamedEdit(this, "Edit_textbreitenfaktor", "1");
  form->addRow("Nullpunktverschiebung in x-Richtung", Edit_xnull);
  form->addRow("Nullpunktverschiebung in y-Richtung", Edit_ynull);
  form->addRow("Textbreitenfaktor", Edit_textbreitenfaktor);
  Edit_plotrunPath = NamedEdit(this, "Edit_plotrunPath", kDefaultProgramPath);
  Button_plotrunpath = NamedButton(this, "Button_plotrunpath", "...");
  auto* pathRow = new QHBoxLayout;
  pathRow->addWidget(Edit_plotrunPath);
  pathRow->addWidget(Button_plotrunpath);
  form->addRow("PLOTRUN Programmverzeichnis", pathRow);

  Label_commandline = new QLabel(this);
  Label_commandline->setObjectName("Label_commandline");
  Label_commandline->setTextInteractionFlags(Qt::TextSelectableByMouse);
  top->addWidget(Label_commandline);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  ok->setObjectName("Button_ok");
  QPushButton* cancel = buttons->addButton("Abbrechen", QDialogButtonBox::RejectRole);
  cancel->setObjectName("Button_cancel");
  QPushButton* helpButton = buttons->addButton("&Hilfe", QDialogButtonBox::HelpRole);
  helpButton->setObjectName("Button_help");
  helpButton->setEnabled(static_cast<bool>(help_));
  top->addWidget(buttons);

  connect(ok, &QPushButton::clicked, this, [this] { Button_okClick(); });
  connect(cancel, &QPushButton::clicked, this, [this] { Button_cancelClick(); });
  connect(helpButton, &QPushButton::clicked, this, [this] { Button_helpClick(); });
  connect(Button_plotrunpath, &QPushButton::clicked, this, [this] { Button_plotrunpathClick(); });
  connect(Button_outDir, &QPushButton::clicked, this, [this] { Button_outDirClick(); });
  connect(Button_tempdir, &QPushButton::clicked, this, [this] { Button_tempdirClick(); });
  connect(RadioGroup_outcode, &QButtonGroup::idClicked, this,
          [this] { RadioGroup_outcodeClick(); });
  connect(RadioGroup_d, &QButtonGroup::idClicked, this, [this] { RadioGroup_dClick(); });
  connect(CheckBox_scale, &QCheckBox::clicked, this, [this] { CheckBox_scaleClick(); });
  connect(CheckBox_rotate, &QCheckBox::clicked, this, [this] { CheckBox_rotateClick(); });
  connect(ComboBox_psfont, &QComboBox::currentTextChanged, this, [this] { ShowCommandLine(); });
  const std::array<std::pair<QLineEdit*, void (TForm_confplotrun::*)()>, 8> edits = {{
      {Edit_plotrunPath, &TForm_confplotrun::Edit_plotrunPathChange},
      {Edit_outdir, &TForm_confplotrun::Edit_outdirChange},
      {Edit_com, &TForm_confplotrun::Edit_comChange},
      {Edit_lpt, &TForm_confplotrun::Edit_lptChange},
      {Edit_scale, &TForm_confplotrun::Edit_scaleChange},
      {Edit_xnull, &TForm_confplotrun::Edit_xnullChange},
      {Edit_ynull, &TForm_confplotrun::Edit_ynullChange},
      {Edit_textbreitenfaktor, &TForm_confplotrun::Edit_textbreitenfaktorChange},
  }};
  for (const auto& edit : edits) {
    connect(edit.first, &QLineEdit::textEdited, this,
            [this, handler = edit.second] { (this->*handler)(); });
  }
}

void TForm_confplotrun::FormCreate() {
  setWindowTitle("PLOTRUN");
  BuildControls();
  RadioGroup_outcode->button(0)->setChecked(true);
  RadioGroup_d->button(kPlotrunParallel - 1)->setChecked(true);
  if (settings_.helpLevel > 0) ApplyHints();
  UpdateEnabled();
  Label_commandline->setText(Oem(result_));
  PlaceDialog(*this, parentWidget(), {settings_.inputWindowScale, settings_.dialogElementScale});
}

void TForm_confplotrun::ApplyHints() {
  if (!hints_) return;
  const auto hint = [this](QWidget* widget, int topic) { widget->setToolTip(Oem(hints_(topic))); };
  hint(RadioGroup_outcode->buttons().first()->parentWidget(), plotrun_help::kFormat);
  hint(RadioGroup_d->buttons().first()->parentWidget(), plotrun_help::kPort);
  hint(Edit_scale, plotrun_help::kScale);
  hint(CheckBox_scale, plotrun_help::kScale);
  hint(Edit_com, plotrun_help::kPort);
  hint(Edit_lpt, plotrun_help::kPort);
  hint(Edit_outdir, plotrun_help::kOutputFile);
  hint(ComboBox_psfont, plotrun_help::kPostScriptFont);
  hint(CheckBox_rotate, plotrun_help::kRotate);
  hint(Edit_xnull, plotrun_help::kOffsets);
  hint(Edit_ynull, plotrun_help::kOffsets);
  hint(Edit_textbreitenfaktor, plotrun_help::kTextWidth);
  hint(Edit_plotrunPath, plotrun_help::kProgramFolder);
}

PlotrunWindowFields TForm_confplotrun::Fields() const {
  PlotrunWindowFields f;
  f.programPath = ToOem(Edit_plotrunPath->text());
  f.outputFolder = ToOem(Edit_outdir->text());
  f.format = std::max(RadioGroup_outcode->checkedId(), 0);
  f.interface = RadioGroup_d->checkedId() + 1;
  f.com = ToOem(Edit_com->text());
  f.lpt = ToOem(Edit_lpt->text());
  f.scale = ToOem(Edit_scale->text());
  f.fit = CheckBox_scale->isChecked();
  f.rotate = CheckBox_rotate->isChecked();
  f.xOffset = ToOem(Edit_xnull->text());
  f.yOffset = ToOem(Edit_ynull->text());
  f.textWidth = ToOem(Edit_textbreitenfaktor->text());
  f.postScriptFont = ToOem(ComboBox_psfont->currentText());
  return f;
}

void TForm_confplotrun::UpdateEnabled() {
  const int interface = RadioGroup_d->checkedId() + 1;
  ComboBox_psfont->setEnabled(RadioGroup_outcode->checkedId() == kPlotrunPostScript);
  Edit_com->setEnabled(interface == kPlotrunSerial);
  Edit_lpt->setEnabled(interface == kPlotrunParallel);
  for (QWidget* w : std::initializer_list<QWidget*>{Edit_outdir, Button_outDir, Button_tempdir}) {
    w->setEnabled(interface == kPlotrunFile);
  }
  Edit_scale->setEnabled(!CheckBox_scale->isChecked());
}

void TForm_confplotrun::ShowCommandLine() {
  result_ = WindowCommandLine(Fields());
  Label_commandline->setText(Oem(result_));
}

void TForm_confplotrun::Button_okClick() {
  accept();
}

void TForm_confplotrun::Button_cancelClick() {
  reject();
}

void TForm_confplotrun::Button_helpClick() {
  if (help_) help_(plotrun_help::kWindow);
}

void TForm_confplotrun::Button_plotrunpathClick() {
  const std::string typed = ToOem(Edit_plotrunPath->text());
  const FileDialogRequest request{
      "PLOTRUN", platform::ParentOf(typed),
      "PLOTRUN for Windows (wplotrun.exe);;PLOTRUN for MS-DOS (plotrun.exe)",
      platform::FileNameOf(typed)};
  if (const auto chosen = prompts_.AskOpenFile(request)) Edit_plotrunPath->setText(Oem(*chosen));
  ShowCommandLine();
}

void TForm_confplotrun::Button_outDirClick() {
  const FileDialogRequest request{"Dir...", ToOem(Edit_outdir->text()), "", ""};
  if (const auto chosen = prompts_.AskFolder(request)) Edit_outdir->setText(Oem(*chosen));
  ShowCommandLine();
}

void TForm_confplotrun::Button_tempdirClick() {
  Edit_outdir->setText(Oem(settings_.tempFolder));
  ShowCommandLine();
}

void TForm_confplotrun::RadioGroup_outcodeClick() {
  UpdateEnabled();
  ShowCommandLine();
}

void TForm_confplotrun::RadioGroup_dClick() {
  UpdateEnabled();
  ShowCommandLine();
}

void TForm_confplotrun::CheckBox_scaleClick() {
  if (CheckBox_scale->isChecked()) Edit_scale->setText("0");
  UpdateEnabled();
  ShowCommandLine();
}

void TForm_confplotrun::CheckBox_rotateClick() {
  ShowCommandLine();
}
void TForm_confplotrun::Edit_plotrunPathChange() {
  ShowCommandLine();
}
void TForm_confplotrun::Edit_outdirChange() {
  ShowCommandLine();
}
void TForm_confplotrun::Edit_comChange() {
  ShowCommandLine();
}
void TForm_confplotrun::Edit_lptChange() {
  ShowCommandLine();
}
void TForm_confplotrun::Edit_scaleChange() {
  ShowCommandLine();
}
void TForm_confplotrun::Edit_xnullChange() {
  ShowCommandLine();
}
void TForm_confplotrun::Edit_ynullChange() {
  ShowCommandLine();
}
void TForm_confplotrun::Edit_textbreitenfaktorChange() {
  ShowCommandLine();
}

std::optional<std::string> EditPlotrunCommandLine(QWidget* parent, const Settings& settings,
                                                  Prompts& prompts, const std::string& commandLine,
                                                  TForm_confplotrun::HintSource hints,
                                                  TForm_confplotrun::HelpHandler help) {
  TForm_confplotrun form(parent, settings, prompts, commandLine, std::move(hints), std::move(help));
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  return form.ResultText();
}

}  // namespace vrk1
