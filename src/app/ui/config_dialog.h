#pragma once
// The configuration dialog: the settings on nine tabs. "OK" takes all values, "&Speichern"
// takes them and writes the configuration file, "Import.." reads another configuration
// file into the dialog, "Abbrechen" closes without taking anything. A plot area size
// entered is shown by the main window at once and taken back by "Abbrechen". OK and
// "&Speichern" take nothing while a typed number is refused: a message names the field,
// which comes to the front.
//
// Edits a copy of the settings; borrows settings, place and prompts, which outlive it.
#include <QDialog>
#include <functional>
#include <utility>

#include "app/configuration.h"
#include "util/settings.h"
#include "util/ui/form_binder.h"

class QLineEdit;
class QTabWidget;

namespace vrk1 {

class Prompts;

class Tconfig : public QDialog {
 public:
  // Resizes the plot area to a size as the settings hold it (last pixel index, 0 for the
  // screen), leaving the settings alone.
  using PlotSizeView = std::function<void(int width, int height)>;

  Tconfig(QWidget* parent, Settings& settings, const ConfigurationPlace& place, Prompts& prompts,
          std::string currentFolder, PlotSizeView plotSizeView = {});

  void Button_okClick();
  void Button_saveClick();
  void Button_importClick();
  // The help text of the tab in front.
  void Button_helpClick();
  // "Abbrechen": the plot area returns to the size of the settings.
  void reject() override;

 private:
  // Takes every value unless a typed number is refused; false after naming it.
  bool TakeAll();
  // The first cell of the layer and colour grids that holds no colour number or width.
  std::optional<FormBinder::Refusal> RefusedGridNumber() const;
  // Requires the edit's number to lie in range; label (UTF-8) names it in a refusal.
  QLineEdit* Checked(QLineEdit* edit, const char* label, ValueRange range, bool whole = false);
  // Has the plot area show the size unless it shows it already.
  void ShowPlotSize(int width, int height);
  // The size the plot size edits hold.
  void ShowEnteredPlotSize();
  QWidget* DirectoriesTab();
  QWidget* GraphicsTab();
  QWidget* CadTab();
  QWidget* ColoursTab();
  QWidget* PrinterTab();
  QWidget* PrintoutTab();
  QWidget* SettingsTab();
  // "klassisch" or "DIN 743": the size factors strengths are scaled with.
  QGroupBox* SizeInfluenceGroup(QWidget* page);
  QWidget* ExternalTab();
  QWidget* DrawingTab();
  // A line edit for a folder with its "..." button.
  QWidget* FolderRow(QWidget* parent, const QString& name, std::string& field);

  Settings& settings_;
  ConfigurationPlace place_;
  Prompts& prompts_;
  std::string currentFolder_;
  Settings edited_;  // what the controls show
  FormBinder binder_;
  QTabWidget* tabs_;
  PlotSizeView plotSizeView_;
  std::pair<int, int> shownPlotSize_;                  // the size the plot area has now
  std::pair<QLineEdit*, QLineEdit*> plotSizeEdits_{};  // Edit_x, Edit_y
};

}  // namespace vrk1
