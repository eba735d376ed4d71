// The nine tabs of the configuration dialog and the controls bound to the settings.
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <algorithm>
#include <optional>

#include "app/ui/config_dialog.h"
#include "cad/ui/plotrun_settings_dialog.h"
#include "util/folders.h"
#include "util/number_format.h"
#include "util/prompts.h"

namespace vrk1 {
namespace {

// Normaliser for factor fields given to binder_.Real: exactly 0 becomes 1, and any other value,
// 0.5 say, stays as it is.
double ZeroToOne(double v) {
  return v == 0 ? 1.0 : v;
}

// Ranges of the typed numbers: factors scale texts and printouts (0 stands for 1), places
// and sizes are pixels or millimetres of a screen or a page.
constexpr ValueRange kFactor{0, 100};
// Bounds for the three 3D default coordinates; the next two serve the printer origin and the text
// window's left and top.
constexpr ValueRange kCoordinate{-1e9, 1e9};
constexpr ValueRange kPageOffset{-1000, 1000};
constexpr ValueRange kScreenPlace{-100000, 100000};
// Text window width and height, which are never negative.
constexpr ValueRange kScreenSize{0, 100000};
// Normaliser for the percentage spin boxes: 0 becomes 100, and other values stay.
double ZeroToHundred(double v) {
  return v == 0 ? 100 : v;
}

// The plot area size is shown as the number of pixels, stored as the last pixel index.
int PlotSizeFromText(const QLineEdit* edit) {
  // A typed 800 is stored as 799. A typed 0 or 1 both give 0, the screen, and anything above 5001
  // is held at 5000.
  const int64_t v = ParseInt(edit->text().toStdString()) - 1;
  return static_cast<int>(std::clamp<int64_t>(v, 0, 5000));
}

// The layout comes back through the reference. form chooses a QFormLayout, otherwise a
// QVBoxLayout, and callers cast to whichever they asked for.
QWidget* Page(QWidget* parent, QLayout*& layout, bool form = true) {
  auto* page = new QWidget(parent);
  if (form) {
    layout = new QFormLayout(page);
  } else {
    layout = new QVBoxLayout(page);
  }
  return page;
}

QFormLayout* Form(QLayout* layout) {
  // Valid only for a layout that Page made with form true.
  return static_cast<QFormLayout*>(layout);
}

// A table of integer columns bound to a function giving the field of row and column.
QTableWidget* IntGrid(QWidget* parent, const QString& name, const QStringList& columns,
                      const QStringList& rows, FormBinder& binder,
                      std::function<int&(int row, int column)> field) {
  // Rows and columns come from the label lists, so the field function is called only with indices
  // inside them.
  auto* grid = new QTableWidget(rows.size(), columns.size(), parent);
  grid->setObjectName(name);
  grid->setHorizontalHeaderLabels(columns);
  grid->setVerticalHeaderLabels(rows);
  grid->horizontalHeader()->setStretchLastSection(true);
  binder.Bind(
      [grid, field] {
        for (int r = 0; r < grid->rowCount(); ++r) {
          for (int c = 0; c < grid->columnCount(); ++c) {
            // Fill makes a fresh item for every cell; the table owns it and drops the one it
            // replaces.
            grid->setItem(r, c, new QTableWidgetItem(QString::number(field(r, c))));
          }
        }
      },
      [grid, field] {
        for (int r = 0; r < grid->rowCount(); ++r) {
          for (int c = 0; c < grid->columnCount(); ++c) {
            const QTableWidgetItem* item = grid->item(r, c);
            // A cell without an item is taken as 0. Range and whole-number checks belong to
            // RefusedGridNumber, which TakeAll runs before Take.
            const int64_t v = item ? ParseInt(item->text().toStdString()) : 0;
            field(r, c) = static_cast<int>(v);
          }
        }
      });
  return grid;
}

}  // namespace

// The row holds the edit that the binder makes under name and a browse button named name_browse.
QWidget* Tconfig::FolderRow(QWidget* parent, const QString& name, std::string& field) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  QLineEdit* edit = binder_.Text(row, name, field);
  layout->addWidget(edit);
  auto* browse = new QPushButton("...", row);
  browse->setObjectName(name + "_browse");
  layout->addWidget(browse);
  // The folder dialog starts at the folder typed now. The choice goes into the edit only, and
  // reaches edited_ when the binder takes it.
  connect(browse, &QPushButton::clicked, this, [this, edit] {
    FileDialogRequest request{"Ordner", OemFromText(edit->text()), "", ""};
    if (const auto folder = prompts_.AskFolder(request)) edit->setText(OemText(*folder));
  });
  return row;
}

// Needs plotSizeEdits_ set by GraphicsTab, which the constructor builds before editingFinished or
// Import can call this.
void Tconfig::ShowEnteredPlotSize() {
  ShowPlotSize(PlotSizeFromText(plotSizeEdits_.first), PlotSizeFromText(plotSizeEdits_.second));
}

QWidget* Tconfig::DirectoriesTab() {
  QLayout* layout = nullptr;
  QWidget* page = Page(this, layout);
  page->setObjectName("Tab_dir");
  QFormLayout* form = Form(layout);
  form->addRow("DBF Ordner", FolderRow(page, "Edit_dirdbf", edited_.dbfFolder));
  form->addRow("CAD Ordner", FolderRow(page, "Edit_dircad", edited_.cadFolder));
  form->addRow("PLT Ordner", FolderRow(page, "Edit_dirplt", edited_.pltFolder));
  QWidget* temp = FolderRow(page, "Edit_dirtemp", edited_.tempFolder);
  // The "<" button goes into the temp row's layout, beside its browse button.
  auto* fromEnvironment = new QPushButton("<", temp);
  fromEnvironment->setObjectName("Button_dirtempenv");
  temp->layout()->addWidget(fromEnvironment);
  connect(fromEnvironment, &QPushButton::clicked, this, [temp] {
    // Looked up by the name given to FolderRow; like the browse button, it changes only the edit's
    // text.
    temp->findChild<QLineEdit*>("Edit_dirtemp")->setText(OemText(DefaultTempFolder()));
  });
  form->addRow(QString::fromUtf8("Temporäre Dateien"), temp);
  form->addRow("KORVANE-Programmverzeichnis", FolderRow(page, "Edit_direxe", edited_.makerFolder));
  form->addRow("Data Ordner", FolderRow(page, "Edit_dirdata", edited_.dataFolder));
  form->addRow("EDI Ordner", FolderRow(page, "Edit_diredi", edited_.ediFolder));
  return page;
}

QWidget* Tconfig::GraphicsTab() {
  QLayout* layout = nullptr;
  QWidget* page = Page(this, layout);
  page->setObjectName("Tab_grafik");
  QFormLayout* form = Form(layout);
  QGroupBox* colour = binder_.TwoWay(page, "RadioGroup_bildschirmgrafik", "Bildschirmgrafik",
                                     "color", "monochrom", edited_.colourGraphics);
  form->addRow(colour);
  // Width and height share this code, and field points at the settings member for each.
  for (auto [name, field] :
       {std::pair{"Edit_x", &edited_.plotWidth}, std::pair{"Edit_y", &edited_.plotHeight}}) {
    auto* edit = new QLineEdit(page);
    edit->setObjectName(name);
    binder_.Bind(
        [edit, field = field] { edit->setText(QString::number(*field > 0 ? *field + 1 : 0)); },
        [edit, field = field] { *field = PlotSizeFromText(edit); });
    // Each finished edit resizes the plot area at once; TakeAll keeps the size and reject sets it
    // back.
    connect(edit, &QLineEdit::editingFinished, this, &Tconfig::ShowEnteredPlotSize);
    // Up to 5001 typed pixels, in whole numbers only; 5001 is stored as 5000, the clamp's top.
    binder_.Require(edit, std::string(name) == "Edit_x" ? "Breite" : "Höhe", {0, 5001}, true);
    const bool width = std::string(name) == "Edit_x";
    (width ? plotSizeEdits_.first : plotSizeEdits_.second) = edit;
    form->addRow(width ? "Breite (0 = Bildschirm)" : "Höhe (0 = Bildschirm)", edit);
  }
  form->addRow("Schrift", binder_.Text(page, "Edit_font", edited_.graphicsFont, 60));
  form->addRow("Textbreitenfaktor",
               Checked(binder_.Real(page, "Edit_textbreitenfaktor", edited_.graphicsTextWidthFactor,
                                    ZeroToOne),
                       "Textbreitenfaktor", kFactor));
  form->addRow(
      QString::fromUtf8("Texthöhenfaktor"),
      Checked(binder_.Real(page, "Edit_texthoehenfaktor", edited_.textHeightFactor, ZeroToOne),
              "Texthöhenfaktor", kFactor));
  auto* background = new QPushButton("Hintergrundfarbe...", page);
  background->setObjectName("Button_hintergrundfarbe");
  connect(background, &QPushButton::clicked, this, [this] {
    // The colour is stored with red in the low byte, green in the next and blue in the third; red
    // 255, green 128 and blue 0 give 0x80FF.
    const int c = edited_.backgroundColour;
    const QColor chosen = QColorDialog::getColor(
        QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF), this, "Hintergrundfarbe");
    // A cancelled dialog gives an invalid colour and leaves the setting alone. The choice goes
    // straight into edited_, since no control holds it for Fill or Take.
    if (chosen.isValid()) {
      edited_.backgroundColour = chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16);
    }
  });
  form->addRow(background);
  // A zoom factor of 1 would not zoom, one below 1 would zoom the wrong way.
  form->addRow("Zoomfaktor",
               Checked(binder_.Real(page, "Edit_zoomfaktor", edited_.zoomFactor, ZeroToOne),
                       "Zoomfaktor", {0, 10}));
  form->addRow("Pan-Faktor", Checked(binder_.Real(page, "Edit_panfaktor", edited_.panFactor),
                                     "Pan-Faktor", {0, 1}));
  form->addRow(binder_.Flag(page, "CheckBox_umrandung", "Umrandung", edited_.printFrame));
  form->addRow("Dialogfenster %", binder_.Spin(page, "SpinEdit_dialogfenster",
                                               edited_.inputWindowScale, 0, 1000, ZeroToHundred));
  form->addRow("Dialogelemente %",
               binder_.Spin(page, "SpinEdit_dialogelemente", edited_.dialogElementScale, 0, 1000,
                            ZeroToHundred));
  form->addRow(binder_.Flag(page, "CheckBox_3dxyz", "3D x,y,z", edited_.edit3d));
  // The three edits differ only in name, label and index into default3d.
  const char* names3d[] = {"Edit_3dx", "Edit_3dy", "Edit_3dz"};
  const char* labels3d[] = {"3D x", "3D y", "3D z"};
  for (int i = 0; i < 3; ++i) {
    form->addRow(
        QString("3D %1").arg(QChar('x' + i)),
        Checked(binder_.Real(page, names3d[i], edited_.default3d[i]), labels3d[i], kCoordinate));
  }
  return page;
}

QWidget* Tconfig::CadTab() {
  QLayout* layout = nullptr;
  QWidget* page = Page(this, layout);
  page->setObjectName("Tab_cad");
  QFormLayout* form = Form(layout);
  // Five layers: row r shows cadLayers[r] and the line width of pen r+1, so row 0 belongs to pen
  // 1.
  auto* layers = new QTableWidget(5, 3, page);
  layers->setObjectName("StringGrid_layer");
  layers->setHorizontalHeaderLabels({"Layer", "Farbe", QString::fromUtf8("Strichstärke")});
  binder_.Bind(
      [this, layers] {
        for (int r = 0; r < 5; ++r) {
          layers->setItem(r, 0, new QTableWidgetItem(OemText(edited_.cadLayers[r].name)));
          layers->setItem(r, 1, new QTableWidgetItem(QString::number(edited_.cadLayers[r].colour)));
          layers->setItem(r, 2,
                          new QTableWidgetItem(QString::number(edited_.pens[r + 1].lineWidth)));
        }
      },
      [this, layers] {
        for (int r = 0; r < 5; ++r) {
          // Take reads the items Fill made without checking for them, so Fill must have run first.
          // A name is cut to 32 bytes of its converted text.
          edited_.cadLayers[r].name = OemFromText(layers->item(r, 0)->text()).substr(0, 32);
          edited_.cadLayers[r].colour =
              static_cast<int>(ParseInt(layers->item(r, 1)->text().toStdString()));
          const int64_t width = ParseInt(layers->item(r, 2)->text().toStdString());
          // RefusedGridNumber lets widths from 0 to 255 through. Here 0, and anything else outside
          // 1 to 255, becomes 1, so a width typed as 0 is taken as 1.
          edited_.pens[r + 1].lineWidth = (width < 1 || width > 255) ? 1 : static_cast<int>(width);
        }
      });
  form->addRow(layers);
  form->addRow(
      binder_.Flag(page, "CheckBox_layermonochrom", "Layer monochrom", edited_.layerMonochrome));
  // SVG and PDF: a document for paper, or the screen's colours.
  auto* sheetColours = new QComboBox(page);
  sheetColours->setObjectName("ComboBox_sheetcolours");
  sheetColours->addItems({QString::fromUtf8("Dokument (weiße Seite)"), "Bildschirmfarben"});
  // Index 1 stands for the screen's colours and 0 for the document; Fill reads the choice through
  // SheetScreenColours.
  binder_.Bind(
      [this, sheetColours] { sheetColours->setCurrentIndex(edited_.SheetScreenColours() ? 1 : 0); },
      [this, sheetColours] {
        edited_.sheetColours =
            sheetColours->currentIndex() == 1 ? kSheetColoursScreen : kSheetColoursDocument;
      });
  form->addRow("Farben SVG/PDF", sheetColours);
  form->addRow("Textstil", binder_.Text(page, "Edit_cadfont", edited_.cadTextStyle, 32));
  form->addRow("Textbreitenfaktor", Checked(binder_.Real(page, "Edit_cadtextbreite",
                                                         edited_.cadTextWidthFactor, ZeroToOne),
                                            "Textbreitenfaktor CAD", kFactor));
  form->addRow("Textwinkel", Checked(binder_.Real(page, "Edit_cadtextwinkel", edited_.cadTextAngle),
                                     "Textwinkel", {-360, 360}));
  form->addRow(binder_.Flag(page, "CheckBox_diagrammgrenzen", "Diagrammgrenzen eingeben",
                            edited_.askDiagramLimits));
  // Between 1 and 32 decimal places.
  form->addRow("Dezimalstellen DXF/TXT",
               binder_.Spin(page, "SpinEdit_dxfdec", edited_.dxfDecimals, 1, 32));
  form->addRow(binder_.Radio(page, "radiogroupcadtexttyp", "Text Type",
                             {"DOS (OEM)", "Windows (ANSI)", "ASCII"}, edited_.numbers.CadTextType,
                             1));
  return page;
}

QWidget* Tconfig::ColoursTab() {
  QLayout* layout = nullptr;
  QWidget* page = Page(this, layout, false);
  page->setObjectName("Tab_color");
  QStringList rows;
  // Sixteen rows for pens 16 to 31. Row r edits pen 16+r, column 0 its colour and column 1 its
  // line width. Both values are taken as typed, without the layer grid's mapping to 1.
  for (int pen = 16; pen <= 31; ++pen) rows << QString("Layer %1").arg(pen);
  layout->addWidget(IntGrid(page, "StringGrid_color", {"Farbe", QString::fromUtf8("Strichstärke")},
                            rows, binder_, [this](int row, int column) -> int& {
                              PenStyle& pen = edited_.pens[16 + row];
                              return column == 0 ? pen.colour : pen.lineWidth;
                            }));
  return page;
}

QWidget* Tconfig::PrinterTab() {
  QLayout* layout = nullptr;
  QWidget* page = Page(this, layout);
  page->setObjectName("Tab_drucker");
  QFormLayout* form = Form(layout);
  form->addRow("Skalierung x",
               Checked(binder_.Real(page, "Edit_printscale", edited_.printScaleX, ZeroToOne),
                       "Skalierung x", kFactor));
  // A y scale below 0.0001 takes the value that edited_.printScaleX holds when the normaliser
  // runs; y 0 with x 1.5 gives 1.5.
  form->addRow(
      "Skalierung y",
      Checked(binder_.Real(page, "Edit_printscaley", edited_.printScaleY,
                           [this](double v) { return v < 0.0001 ? edited_.printScaleX : v; }),
              "Skalierung y", kFactor));
  form->addRow("Ursprung x", Checked(binder_.Int(page, "Edit_printxorigin", edited_.printOriginX),
                                     "Ursprung x", kPageOffset, true));
  form->addRow("Ursprung y", Checked(binder_.Int(page, "Edit_printyorigin", edited_.printOriginY),
                                     "Ursprung y", kPageOffset, true));
  form->addRow(binder_.Radio(page, "RadioGroup_printmono", "Grafikausdruck", {"monochrom", "color"},
                             edited_.windowsPrintMode, 1));
  form->addRow(binder_.Radio(page, "RadioGroup_orientation", "Orientierung",
                             {"portrait", "landscape"}, edited_.pageOrientation, 1));
  form->addRow(binder_.Flag(page, "CheckBox_printerDialogbox", "Druckerdialog anzeigen",
                            edited_.graphicPrinterDialog));
  form->addRow(binder_.Radio(page, "RadioGroup_lpt", "Druckerschnittstelle",
                             {"LPT1", "LPT2", "LPT3", "LPT4"}, edited_.printerPort, 1));
  // Four command fields, Edit_lptcommand1 to Edit_lptcommand4, bound to rawPrintCommands 0 to 3.
  for (int i = 0; i < 4; ++i) {
    form->addRow(
        QString("Druckbefehl LPT%1").arg(i + 1),
        binder_.Text(page, QString("Edit_lptcommand%1").arg(i + 1), edited_.rawPrintCommands[i]));
  }
  return page;
}

QWidget* Tconfig::PrintoutTab() {
  QLayout* layout = nullptr;
  QWidget* page = Page(this, layout, false);
  page->setObjectName("Tab_textdruck");
  // The fields beside the choices, so the tab is not the one that makes the dialog tall.
  auto* columns = new QHBoxLayout;
  auto* form = new QFormLayout;
  auto* choices = new QFormLayout;
  columns->addLayout(form);
  columns->addLayout(choices);
  // These casts hold because Page was called with form false.
  static_cast<QVBoxLayout*>(layout)->addLayout(columns);
  static_cast<QVBoxLayout*>(layout)->addStretch();
  choices->addRow(binder_.Radio(page, "RadioGroup_trenn", "Trennlinien",
                                {"***", "---", "blanks", "compressed"}, edited_.ruleStyle, 1));
  choices->addRow(binder_.Radio(page, "RadioGroup_date", "Datum",
                                {"DD.MM.YYYY", "MM/DD/YYYY", "YYYY/MM/DD", "DD/MM/YYY"},
                                edited_.numbers.DateFormat, 1));
  form->addRow("Ausgabe", binder_.Choice(page, "ComboBox_ausdruckdefault",
                                         {"1", "2", "3", "4", "5"}, edited_.textDevice, 1));
  form->addRow(
      binder_.Flag(page, "CheckBox_ausdruckshowdialog", "Ausgabe abfragen", edited_.askTextDevice));
  form->addRow("Textfenster links", Checked(binder_.Int(page, "Edit_left", edited_.textWindow.left),
                                            "Textfenster links", kScreenPlace, true));
  form->addRow("oben", Checked(binder_.Int(page, "Edit_top", edited_.textWindow.top),
                               "Textfenster oben", kScreenPlace, true));
  form->addRow("Breite", Checked(binder_.Int(page, "Edit_width", edited_.textWindow.width),
                                 "Textfenster Breite", kScreenSize, true));
  form->addRow(QString::fromUtf8("Höhe"),
               Checked(binder_.Int(page, "Edit_height", edited_.textWindow.height),
                       "Textfenster Höhe", kScreenSize, true));
  // A page of fewer than 5 lines is taken as 66: 3 becomes 66, and 5 stays 5.
  form->addRow("Zeilen pro Seite", binder_.Spin(page, "SpinEdit_linesperpage", edited_.linesPerPage,
                                                0, 999, [](double v) { return v < 5 ? 66 : v; }));
  form->addRow("Leerzeilen vor Kopf",
               binder_.Spin(page, "SpinEdit_spacelines", edited_.headerSpaceLines, 0, 30));
  form->addRow(binder_.Radio(page, "RadioGroup_ff", "Kopf",
                             {"Ausdruck mit Kopf", "Nur 1.Seite mit Kopf"},
                             edited_.printoutHeaderMode, 1));
  auto* font = new QPushButton("Schrift...", page);
  font->setObjectName("Button_textfont");
  // Opens on the current printout font and size; a cancelled dialog changes nothing.
  connect(font, &QPushButton::clicked, this, [this] {
    bool ok = false;
    QFont current(OemText(edited_.printoutFont), edited_.printoutFontSize);
    const QFont chosen = QFontDialog::getFont(&ok, current, this, "Schrift");
    if (!ok) return;
    // The family name is cut to 60 bytes. A font sized in pixels has no point size and falls back
    // to 10.
    edited_.printoutFont = OemFromText(chosen.family()).substr(0, 60);
    edited_.printoutFontSize = chosen.pointSize() > 0 ? chosen.pointSize() : 10;
    // Style bits are bold 1, italic 2, underline 4 and strike-out 8, so bold italic gives 3.
    edited_.printoutFontStyle = (chosen.bold() ? 1 : 0) | (chosen.italic() ? 2 : 0) |
                                (chosen.underline() ? 4 : 0) | (chosen.strikeOut() ? 8 : 0);
  });
  form->addRow(font);
  choices->addRow(binder_.Radio(page, "RadioGroup_ausgrad", "Winkelausgabe",
                                {"Grad dezimal", "Grad/Minuten/Sekunden"}, edited_.angleOutput, 1));
  return page;
}

QWidget* Tconfig::SettingsTab() {
  QLayout* layout = nullptr;
  QWidget* page = Page(this, layout, false);
  page->setObjectName("Tab_einstellung");
  // Two columns: stacked in one, the groups made the whole dialog twice as tall as any
  // other tab needs.
  auto* columns = new QHBoxLayout;
  auto* left = new QFormLayout;
  auto* right = new QFormLayout;
  columns->addLayout(left);
  columns->addLayout(right);
  static_cast<QVBoxLayout*>(layout)->addLayout(columns);
  static_cast<QVBoxLayout*>(layout)->addStretch();
  // Short name for the number settings that several groups bind.
  NumberSettings& n = edited_.numbers;
  left->addRow(binder_.Radio(page, "RadioGroup_punktkomma", "Dezimalzeichen", {"x.xx", "x,xx"},
                             n.DecimalMark, 1));
  left->addRow(binder_.Radio(page, "RadioGroup_hilfegrad", "Hilfegrad", {"0", "1", "2"},
                             edited_.helpLevel, 0));
  left->addRow(
      binder_.Radio(page, "RadioGroup_unit", "Einheiten", {"Metric", "English"}, n.UnitSystem, 0));
  left->addRow(binder_.Flag(page, "CheckBox_usereingabe", "User beim Start abfragen",
                            edited_.askUserAtStart));
  left->addRow(binder_.Flag(page, "CheckBox_archivmode", "Archivmodus", edited_.archiveMode));
  left->addRow("Dezimalstellen",
               binder_.Spin(page, "SpinEdit_dezimalstellen", n.DecimalPlaces, 1, 9));
  // SpreadsheetArguments passes language 1033 for a SpreadsheetDecimal of 1 and 1031 for any other
  // value.
  right->addRow(binder_.Radio(page, "RadioGroup_ExcelDot", "Tabellenkalkulation",
                              {"English x.xx", "German x,xx"}, n.SpreadsheetDecimal, 1));
  right->addRow(binder_.Radio(page, "RadioGroup_chars", "Sonderzeichen",
                              {QString::fromUtf8("²  µ  °"), "2 u  deg"}, n.SpecialChars, 0));
  right->addRow(
      binder_.Radio(page, "RadioGroup_ergebnisgrafik", "Ergebnisgrafik",
                    {"egal", "Quick 1", "Quick 2", "Fertigungszeichnung", "Diagramm", "Zeichnung"},
                    edited_.ResultGraphic, 0));
  right->addRow(SizeInfluenceGroup(page));
  return page;
}

QGroupBox* Tconfig::SizeInfluenceGroup(QWidget* page) {
  auto* box = new QGroupBox(QString::fromUtf8("Größeneinfluss"), page);
  box->setObjectName("RadioGroup_groesseneinfluss");
  auto* layout = new QVBoxLayout(box);
  auto* classic = new QRadioButton("klassisch", box);
  auto* din743 = new QRadioButton("DIN 743", box);
  classic->setObjectName("RadioButton_klassisch");
  din743->setObjectName("RadioButton_din743");
  layout->addWidget(classic);
  layout->addWidget(din743);
  // Fill checks exactly one of the two buttons; Take stores Din743 only when its button is
  // checked, and Classic otherwise.
  binder_.Bind(
      [this, classic, din743] {
        (edited_.sizeInfluence == SizeInfluence::Din743 ? din743 : classic)->setChecked(true);
      },
      [this, din743] {
        edited_.sizeInfluence =
            din743->isChecked() ? SizeInfluence::Din743 : SizeInfluence::Classic;
      });
  return box;
}

QWidget* Tconfig::ExternalTab() {
  QLayout* layout = nullptr;
  QWidget* page = Page(this, layout);
  page->setObjectName("Tab_extern");
  QFormLayout* form = Form(layout);
  form->addRow("HTML Browser", binder_.Text(page, "Edit_externhtml", edited_.htmlBrowser));
  auto* plotrun = new QListWidget(page);
  plotrun->setObjectName("ListBox_plotrun");
  // Fill clears the list first, so a second Fill after Import adds no rows. The take side is empty
  // because the edit and configure buttons write edited_ and the list item at once.
  binder_.Bind(
      [this, plotrun] {
        plotrun->clear();
        for (size_t i = 0; i < edited_.plotrunCommandLines.size(); ++i) {
          // Rows are shown numbered from 1.
          plotrun->addItem(
              QString("%1  %2").arg(i + 1).arg(OemText(edited_.plotrunCommandLines[i])));
        }
      },
      [] {});
  const auto editLine = [this, plotrun] {
    const int row = plotrun->currentRow();
    // Nothing happens without a current row, and a cancelled question keeps the line.
    if (row < 0) return;
    std::string line = edited_.plotrunCommandLines[row];
    if (!prompts_.AskText("PLOTRUN-Kommandozeile " + std::to_string(row + 1), 250, line)) return;
    edited_.plotrunCommandLines[row] = line;
    plotrun->item(row)->setText(QString("%1  %2").arg(row + 1).arg(OemText(line)));
  };
  // Double-clicking a line and the "Bearbeiten..." button share editLine.
  connect(plotrun, &QListWidget::itemDoubleClicked, this, editLine);
  form->addRow("PLOTRUN", plotrun);
  auto* edit = new QPushButton("Bearbeiten...", page);
  edit->setObjectName("Button_editplotruncommandline");
  connect(edit, &QPushButton::clicked, this, editLine);
  auto* configure = new QPushButton("PLOTRUN Einstellungen...", page);
  configure->setObjectName("Button_confplotrun");
  connect(configure, &QPushButton::clicked, this, [this, plotrun] {
    // With no row selected, the PLOTRUN dialog works on the first line. It gets edited_ and
    // reaches help through prompts_.
    const int row = std::max(plotrun->currentRow(), 0);
    std::optional<std::string> line = EditPlotrunCommandLine(
        this, edited_, prompts_, edited_.plotrunCommandLines[row],
        [this](int topic) { return prompts_.HelpHint(topic); },
        [this](int topic) { prompts_.ShowHelp(kHelpText, topic); });
    // No answer leaves both the line and the list as they were.
    if (!line) return;
    edited_.plotrunCommandLines[row] = *line;
    plotrun->item(row)->setText(QString("%1  %2").arg(row + 1).arg(OemText(*line)));
  });
  auto* row = new QHBoxLayout;
  row->addWidget(edit);
  row->addWidget(configure);
  form->addRow(row);
  form->addRow("Textprogramm", binder_.Text(page, "Edit_externtxt", edited_.textProgram));
  // The command line that SpreadsheetLink splits into words and starts.
  form->addRow("Tabellenkalkulation",
               binder_.Text(page, "Edit_externspreadsheet", edited_.spreadsheetProgram));
  return page;
}

QWidget* Tconfig::DrawingTab() {
  QLayout* layout = nullptr;
  QWidget* page = Page(this, layout);
  page->setObjectName("Tab_zeichnung");
  QFormLayout* form = Form(layout);
  form->addRow(binder_.Radio(page, "RadioGroup_index", "Index",
                             {"a,b,c...", "1,2,3...", "A,B,C...", "......"},
                             edited_.drawingIndexStyle, 0));
  form->addRow("Freigabefeld", binder_.Text(page, "Edit_freigabefeld", edited_.releaseFieldText));
  // A factor below 0.01 is taken as 1: 0.005 becomes 1, and 0.01 stays.
  form->addRow(QString::fromUtf8("Maßfaktor"),
               Checked(binder_.Real(page, "Edit_massfaktorconfig", edited_.dimensionFactor,
                                    [](double v) { return v < 0.01 ? 1.0 : v; }),
                       "Maßfaktor", {0, 1e6}));
  form->addRow(
      binder_.Flag(page, "CheckBox_zeichkorvanetitel", "KORVANE-Titel", edited_.titleMaker));
  form->addRow(binder_.Flag(page, "CheckBox_zeichfilename", "Dateiname", edited_.titleFileName));
  form->addRow(binder_.Flag(page, "CheckBox_zeichdatum", "Datum", edited_.titleDate));
  form->addRow(binder_.Flag(page, "CheckBox_zeichlogo", "Logo", edited_.titleLogo));
  return page;
}

}  // namespace vrk1
