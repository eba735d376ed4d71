/*
 * Builds the configuration dialog and runs its buttons. The tabs bind their controls to fields of
 * edited_, a copy of the settings, through the FormBinder. Fill shows edited_ and Take writes the
 * controls back into it. Only TakeAll copies edited_ into the borrowed settings, and only once
 * every typed number has passed both the binder's checks and the grid checks. The plot area size
 * goes to plotSizeView_ through ShowPlotSize, which remembers the size shown so it resizes only on
 * a change.
 */
#include "app/ui/config_dialog.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>
#include <iterator>

#include "app/configuration_file.h"
#include "util/code_pages.h"
#include "util/number_format.h"
#include "util/platform/file_io.h"
#include "util/prompts.h"

namespace vrk1 {
namespace {

// Help topics of the tabs, in their order.
constexpr int kTabHelp[] = {1900, 1940, 1910, 1915, 1935, 1920, 1925, 1930, 1945};

}  // namespace

// shownPlotSize_ starts at the settings' size, so the plot area is resized only once an entered
// size differs from it.
Tconfig::Tconfig(QWidget* parent, Settings& settings, const ConfigurationPlace& place,
                 Prompts& prompts, std::string currentFolder, PlotSizeView plotSizeView)
    : QDialog(parent),
      settings_(settings),
      place_(place),
      prompts_(prompts),
      currentFolder_(std::move(currentFolder)),
      edited_(settings),
      plotSizeView_(std::move(plotSizeView)),
      shownPlotSize_(settings.plotWidth, settings.plotHeight) {
  setObjectName("config");
  setWindowTitle("Konfiguration");
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  tabs_->setUsesScrollButtons(false);  // all nine captions in full
  // The tabs must stay in the order of kTabHelp, which Button_helpClick indexes by tab position.
  tabs_->addTab(DirectoriesTab(), "Directories");
  tabs_->addTab(GraphicsTab(), "Grafik");
  tabs_->addTab(CadTab(), "CAD");
  tabs_->addTab(ColoursTab(), "Farben");
  tabs_->addTab(PrinterTab(), "Drucker");
  tabs_->addTab(PrintoutTab(), "Ausdruck");
  tabs_->addTab(SettingsTab(), "Einstellungen");
  tabs_->addTab(ExternalTab(), "Extern");
  tabs_->addTab(DrawingTab(), "Zeichnung");
  layout->addWidget(tabs_);

  auto* buttons = new QHBoxLayout;
  // Each button calls its member through a pointer. The cancel button gets reject, which this
  // class overrides to restore the plot area.
  const auto addButton = [&](const char* name, const char* caption, void (Tconfig::*click)()) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, [this, click] { (this->*click)(); });
    buttons->addWidget(button);
    return button;
  };
  addButton("Button_ok", "OK", &Tconfig::Button_okClick)->setDefault(true);
  addButton("Button_cancel", "Abbrechen", &Tconfig::reject);
  addButton("Button_save", "&Speichern", &Tconfig::Button_saveClick);
  addButton("Button_import", "Import..", &Tconfig::Button_importClick);
  addButton("Button_help", "&Hilfe", &Tconfig::Button_helpClick)
      ->setEnabled(prompts_.HelpAvailable());
  layout->addLayout(buttons);
  // Fill runs only after every tab has bound its controls, so all of them show edited_.
  binder_.Fill();
}

// Returns the edit so a field can be made, checked and added to a row in one expression.
QLineEdit* Tconfig::Checked(QLineEdit* edit, const char* label, ValueRange range, bool whole) {
  binder_.Require(edit, label, range, whole);
  return edit;
}

std::optional<FormBinder::Refusal> Tconfig::RefusedGridNumber() const {
  // Colour numbers of the CAD palette and line widths; an empty width stays allowed as 0,
  // which the files of older versions hold.
  const struct {
    const char* grid;
    int column;
    const char* label;
    ValueRange range;
  } kRules[] = {{"StringGrid_layer", 1, "Farbe", {0, 256}},
                {"StringGrid_layer", 2, "Strichstärke", {0, 255}},
                {"StringGrid_color", 0, "Farbe", {0, 256}},
                {"StringGrid_color", 1, "Strichstärke", {0, 255}}};
  for (const auto& rule : kRules) {
    // Rules are checked in their order and each grid row by row. The first refusal therefore comes
    // from the layer grid's colours, then its widths, then the colour grid. A cell is named by its
    // row header, or by its row number counting from 1 when the row has no header item.
    auto* grid = findChild<QTableWidget*>(rule.grid);
    for (int row = 0; grid && row < grid->rowCount(); ++row) {
      const QTableWidgetItem* item = grid->item(row, rule.column);
      const QTableWidgetItem* header = grid->verticalHeaderItem(row);
      const std::string name =
          OemFromText(header ? header->text() : QString::number(row + 1)) + " " + Oem(rule.label);
      const std::string text = item ? OemFromText(item->text()) : std::string();
      auto message = RefuseNumberText(settings_.numbers, name, text, rule.range);
      // A number in range may still have decimals: "2.5" passes the range check and is refused
      // here.
      if (!message && ParseFloat(text) != std::trunc(ParseFloat(text))) {
        message = name + ": " + Oem("nur ganze Zahlen !");
      }
      if (message) {
        // The refused cell becomes current, so the user lands on it.
        grid->setCurrentCell(row, rule.column);
        return FormBinder::Refusal{grid, *message};
      }
    }
  }
  return std::nullopt;
}

bool Tconfig::TakeAll() {
  // Sizes and places in pixels may be typed with a thousands point ("1.200").
  if (!binder_.ConfirmThousands(settings_.numbers, prompts_)) return false;
  // The binder's fields are checked before the grids, and only the first refusal is reported.
  auto refusal = binder_.FirstRefusal(settings_.numbers);
  if (!refusal) refusal = RefusedGridNumber();
  if (refusal) {
    prompts_.ErrorMessage(refusal->message);
    ShowRefusedField(refusal->field);
    return false;
  }
  // Take fills edited_ from the controls. The whole copy then replaces the settings, including
  // what the colour and font buttons wrote into edited_ directly.
  binder_.Take();
  settings_ = edited_;
  // Usually the plot area already shows this size from editingFinished, and ShowPlotSize then does
  // nothing.
  ShowPlotSize(settings_.plotWidth, settings_.plotHeight);
  return true;
}

void Tconfig::ShowPlotSize(int width, int height) {
  if (shownPlotSize_ == std::pair{width, height}) return;
  shownPlotSize_ = {width, height};
  // The view may be empty, as the constructor's default leaves it.
  if (plotSizeView_) plotSizeView_(width, height);
}

void Tconfig::reject() {
  // After "&Speichern" the settings already hold the taken values, so cancelling afterwards keeps
  // them, along with the plot size taken then.
  ShowPlotSize(settings_.plotWidth, settings_.plotHeight);
  QDialog::reject();
}

void Tconfig::Button_okClick() {
  if (TakeAll()) accept();
}

void Tconfig::Button_saveClick() {
  // A configuration that cannot be written was reported; the settings hold for this run.
  if (TakeAll()) (void)WriteConfiguration(place_, settings_, prompts_);
}

void Tconfig::Button_helpClick() {
  const int tab = tabs_->currentIndex();
  // currentIndex is -1 when there are no tabs; the bounds check also covers a tab beyond the help
  // table.
  if (tab >= 0 && tab < static_cast<int>(std::size(kTabHelp))) {
    prompts_.ShowHelp(kHelpText, kTabHelp[tab]);
  }
}

void Tconfig::Button_importClick() {
  FileDialogRequest request{"Import..", place_.programFolder, "Konfiguration (*.cfg)", ""};
  const auto chosen = prompts_.AskOpenFile(request);
  if (!chosen) return;
  const auto text = platform::ReadWholeFile(*chosen);
  if (!text) {
    (void)prompts_.CheckFileReadable(*chosen);  // says why; the dialog stays as it was
    return;
  }
  // Take runs first, so the parse writes into edited_ as the controls left it rather than as it
  // was last filled. Fill then shows the result, and ShowEnteredPlotSize moves the plot area to
  // the imported size.
  binder_.Take();
  ParseConfiguration(*text, edited_, currentFolder_);
  binder_.Fill();
  ShowEnteredPlotSize();
}

}  // namespace vrk1
