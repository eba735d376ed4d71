#pragma once
// The main window: a plot window that carries the main menu and turns menu commands
// into calls of the other subsystems. Every command clears AbortFlag first and stops
// once it is set again.
//
// Borrows the program state, settings, prompts and shell, which outlive the window.
#include <memory>
#include <optional>

#include "app/command_line.h"
#include "app/ui/main_menu.h"
#include "graphics/ui/tfkorvgra.h"
#include "util/ui/dialog_placement.h"

namespace vrk1 {

class DiagramOutput;
class DrawingLayer;
struct ProgramState;
struct Settings;
class Prompts;
class Shell;

class Thh : public TFkorvgra {
 public:
  Thh(ProgramState& state, Settings& settings, Prompts& prompts, Shell& shell);
  ~Thh() override;

  // The drawing layer the diagrams draw through; the screen device is registered.
  DrawingLayer& Drawing();

  // The start-up sequence. An exit code means the program ends with it.
  std::optional<int> FormCreate(const CommandLine& commandLine);

  void RefreshCaption();
  void RefreshView();
  // The recent files as File menu items, and the separator above "Exit".
  void RefreshRecentMenu();
  // RefreshView, then RefreshCaption.
  void Refresh();
  DialogScale Scale() const;
  const MainMenu& Menu() const { return menu_; }

  // Commands.
  void mi_fileOpenClick();
  void mi_FileSaveClick();
  void mi_FileSaveAsClick();
  void mi_fileRecentClick(int i);
  void mi_fileConfigClick();
  void mi_EditTextClick();
  void mi_fileexitClick();
  void mi_helpwwwClick();
  void mi_helpemailClick();
  void mi_HelpAboutClick();
  void mi_editspannungClick();
  void mi_editDickeClick();
  void mi_helpErrorMessagesClick();
  // A diagram kind on the screen (View menu), then the count of collected remarks.
  void ShowDiagram(int kind);

 protected:
  void closeEvent(QCloseEvent* event) override;  // FormCloseQuery, then FormDestroy

 private:
  // Connects a menu item to a command that starts with a cleared AbortFlag.
  void Connect(const char* name, void (Thh::*command)());
  // The drawing layer with the screen and CAD devices and the diagram dispatcher; the
  // shell's diagram service draws through them unless one was given.
  void SetUpDiagrams();
  // The commands of the stress input, thickness, remarks and the View and CAD menus'
  // diagrams.
  void ConnectDiagramItems();
  // The View menu's remarks item with the number of collected remarks.
  void ShowRemarkCount();
  // Without a configuration file: the dialog scale from the screen.
  void TakeScreenDefaults();

  ProgramState& state_;
  Settings& settings_;
  Prompts& prompts_;
  Shell& shell_;
  MainMenu menu_;
  std::unique_ptr<DiagramOutput> output_;  // drawing layer, CAD devices, diagrams
};

}  // namespace vrk1
