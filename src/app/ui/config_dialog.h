#pragma once
// The configuration dialog: the settings on nine tabs. "OK" takes all values, "&Speichern"
// takes them and writes the configuration file, "Import.." reads another configuration
// file into the dialog, "Abbrechen" closes without taking anything.
//
// Edits a copy of the settings; borrows settings, place and prompts, which outlive it.
#include <QDialog>

#include "app/configuration.h"
#include "util/ui/form_binder.h"
#include "util/settings.h"

class QTabWidget;

namespace vrk1 {

class Prompts;

class Tconfig : public QDialog {
 public:
  Tconfig(QWidget* parent, Settings& settings, const ConfigurationPlace& place, Prompts& prompts,
          std::string currentFolder);

  void Button_okClick();
  void Button_saveClick();
  void Button_importClick();

 private:
  void TakeAll();
  QWidget* DirectoriesTab();
  QWidget* GraphicsTab();
  QWidget* CadTab();
  QWidget* ColoursTab();
  QWidget* PrinterTab();
  QWidget* PrintoutTab();
  QWidget* SettingsTab();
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
};

}  // namespace vrk1
