#pragma once
// The main window: a plot window that carries the main menu and turns menu commands
// into calls of the other subsystems. Every command clears AbortFlag first and stops
// once it is set again.
//
// Borrows the program state, settings, prompts and shell, which outlive the window.
#include <QPoint>
#include <QPrinter>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/menu_captions.h"
#include "app/ui/main_menu.h"
#include "diagrams/diagram_kinds.h"
#include "graphics/ui/plot_window.h"
#include "util/outcome.h"
#include "util/ui/dialog_placement.h"

class QTranslator;

namespace vrk1 {

class ChangeLogCommands;
class DiagramOutput;
class HelpSystem;
class OutputChannel;
class MaterialAccess;
class MaterialComparison;
class PrintoutTable;
class SpreadsheetLink;
struct PrintSettingRecords;
class MaterialSearch;
class MaterialSelection;
namespace dbf {
class Tdbf4;
}
class DrawingLayer;
struct ProgramState;
struct Settings;
class Prompts;
class Shell;

class Thh : public TFkorvgra {
 public:
  // Help topics of F1 in the main window and in the text lines dialog.
  static constexpr int kHelpMainWindow = 9700;
  static constexpr int kHelpTextLines = 9710;

  Thh(ProgramState& state, Settings& settings, Prompts& prompts, Shell& shell);
  ~Thh() override;

  // The drawing layer the diagrams draw through; the screen device is registered.
  DrawingLayer& Drawing();

  // The material tables the Database menu works on, through the one browser window.
  void AttachTables(MaterialAccess& tables);
  dbf::Tdbf4* BrowserWindow() const { return browser_.get(); }

  // The start-up sequence. An exit code means the program ends with it.
  std::optional<int> FormCreate(const CommandLine& commandLine);

  void RefreshCaption();
  void RefreshView();
  // The recent files as File menu items, and the separator above "Exit".
  void RefreshRecentMenu();
  // RefreshView, then RefreshCaption.
  void Refresh();
  // What the empty plot area says to do first, in the menu's language.
  void RefreshStartHint();
  // Language := n, the captions of language n into the menu, then the title.
  void SetLanguage(int n);
  // Writes the caption variables into the menu items.
  void ApplyMenuCaptions();
  DialogScale Scale() const;
  const MainMenu& Menu() const { return menu_; }

  // Commands.
  void mi_fileOpenClick();
  void mi_FileSaveClick();
  void mi_FileSaveAsClick();
  void mi_fileRecentClick(int i);
  void mi_fileConfigClick();
  void mi_EditTextClick();
  void mi_DocumentSetupClick();
  void mi_fileexitClick();
  void mi_helpwwwClick();
  void mi_helpemailClick();
  void mi_HelpAboutClick();
  void mi_editspannungClick();
  void mi_editDickeClick();
  // "Wellennachweis": the shaft check's dialog, then its component Haigh diagram
  // (main_window_shaft.cpp).
  void mi_editWellennachweisClick();
  void mi_helpErrorMessagesClick();
  // The help picture browser.
  void mi_HelpHilfebildClick();
  // The program's version history.
  void mi_helphistoryClick();
  void mi_dbReIndexClick();
  // New work (with the tables attached): the template project, text lines, a material
  // chosen by group and the stresses.
  void mi_fileNewClick();
  // The material commands of the Edit menu (with the tables attached).
  void mi_EditSelectVrkTypClick();
  void mi_editSelectVrkClick();
  void mi_editSelectVrkCompClick();
  void mi_EditEditVrkClick();
  void mi_editNeuVrkClick();
  void mi_editDelVrkClick();
  // "Werkstoffsuche": the property search (main_window_search.cpp).
  void mi_editSearchVrkClick();
  // "Ähnliche Werkstoffe": the materials near the current one, made current or compared.
  void mi_editAehnlichClick();
  // Opens the table of a kind in the browser window's edit mode (Database menu).
  void BrowseTable(int kind, const char* title);
  // A diagram kind on the screen (View menu), then the count of collected remarks.
  void ShowDiagram(DiagramKind kind);
  // Reports through the output channel (main_window_reports.cpp).
  OutputChannel& Reports() { return *reports_; }
  void mi_ViewStandardClick();
  void mi_viewGesamtlisteClick();
  void mi_viewErrorMessagesClick();
  // The OLE menu: the spreadsheet program on the data sheet or the project.
  void mi_olePrintoutExcelClick();
  void mi_oleStartExcelClick();
  void mi_oleExportExcelClick();
  void mi_oleImportExcelClick();
  // File "Drucken" prints the diagram; "Druckereinstellung" shows the printer information.
  void ShowPrintSettings(bool printerInfo);
  // File "Bericht (PDF)": the inputs, the diagrams chosen and the data sheet in one PDF
  // (main_window_report_pdf.cpp).
  void mi_fileBerichtClick();
  // The comparison of materials (main_window_comparison.cpp): materials and diagram chosen
  // anew and drawn on the screen; the sheet and the CAD drawing of the set chosen last.
  void mi_viewVergleichClick();
  void mi_viewVergleichBlattClick();
  void mi_cadVergleichClick();
  // CAD "Diagrammwerte (CSV)": the numbers of the fatigue diagram on the screen.
  void mi_cadDiagrammwerteClick();
  // CAD "Werkstoff exportieren": the current material or the materials compared into the
  // file of an FE or CAD program; Database "MatML importieren" (main_window_exchange.cpp).
  void mi_cadWerkstoffExportClick();
  void mi_dbMatmlImportClick();
  MaterialComparison& Comparison() { return *comparison_; }

 protected:
  void closeEvent(QCloseEvent* event) override;  // FormCloseQuery, then FormDestroy

 private:
  // Runs a material command; a dataset refusal (e.g. a damaged table) ends the command,
  // not the program.
  void RunMaterialCommand(const std::function<void()>& command);
  // Runs a command that may make another material current (true when it did): a change of
  // the working data, which no longer belongs to the project open before.
  void RunSelection(const std::function<Outcome()>& select);
  // Connects a menu item to a command that starts with a cleared AbortFlag.
  void Connect(const char* name, void (Thh::*command)());
  void ConnectAction(const QString& name, std::function<void()> command);
  // The command boundary: starts the command with a cleared AbortFlag; an engine or file
  // error that unwinds to here is shown, sets AbortFlag and ends the command, not the
  // program. Only a halt (broken program state) or the user's end stops the program.
  void RunCommand(const std::function<void()>& command);
  // Shows the error that ended (part of) a command and releases the tables it held.
  void EndCommandWithError(const std::exception& error);
  // The drawing layer with the screen and CAD devices and the diagram dispatcher; the
  // shell's diagram service draws through them unless one was given.
  void SetUpDiagrams();
  // The commands of the stress input, thickness, remarks and the View and CAD menus'
  // diagrams.
  void ConnectDiagramItems();
  // The Help menu's four language items.
  void ConnectLanguageItems();
  // The Documentation menu: change log, drawing information and the document programs.
  void SetUpDocumentation();
  // The output channel with the text viewer and the printer; the report items.
  void SetUpReports();
  void ConnectReportItems();
  // The comparison's items, once the tables are attached.
  void ConnectComparisonItems();
  // The export into FE and CAD programs' files and the MatML import, once the tables and
  // the comparison are there.
  void ConnectExchangeItems();
  // The materials compared, chosen anew from the pick list; false when cancelled.
  bool ChooseComparisonSet();
  // The set chosen last, or one chosen now when there is none; false when cancelled.
  bool HaveComparisonSet();
  // The comparison's diagram, the one of the operating point's load case offered first;
  // false when cancelled.
  bool ChooseComparisonKind();
  // The named print settings of "printout.dbf" in the data folder, through the browser.
  PrintSettingRecords PrintoutRecords();
  // The property search with its dialog and the browser's pick list.
  void SetUpSearch();
  // The browser as pick list on the open table; true on OK.
  bool PickFromBrowser();
  // Shows the collected remarks one by one with cause and remedy.
  void ShowRemarks();
  // The status bar after a CAD export: the file written, or why none was. fileBefore is
  // the drawing file name before the export began.
  void ShowCadResult(const Outcome& drawn);
  // The View menu's remarks item with the number of collected remarks.
  void ShowRemarkCount();
  // The settings file of what the window keeps across runs, beside the configuration;
  // "" without a program folder (main_window_memory.cpp).
  QString WindowMemoryFile() const;
  // Reads the places of dialogs, the CAD device chosen last and the last Save As folder.
  void ReadWindowMemory();
  // Writes the CAD device and Save As folder (places are written when they change).
  void WriteWindowMemory();
  // Without a configuration file: the dialog scale from the screen.
  void TakeScreenDefaults();
  // The window takes a plot area size (as the settings hold it) at once, while the
  // configuration dialog is open.
  void ResizePlotArea(int width, int height);

  ProgramState& state_;
  Settings& settings_;
  Prompts& prompts_;
  Shell& shell_;
  MainMenu menu_;
  MenuCaptions captions_;                       // the caption variables of the menu languages
  std::unique_ptr<QTranslator> qtTranslation_;  // Qt's dialogs in the menu language
  // Help texts and pictures for every help button; the prompts' help handler.
  std::unique_ptr<HelpSystem> help_;
  std::unique_ptr<DiagramOutput> output_;         // drawing layer, CAD devices, diagrams
  std::unique_ptr<OutputChannel> reports_;        // the output channel of the text reports
  std::unique_ptr<QPrinter> printer_;             // the diagram printer chosen, for the whole run
  MaterialAccess* tables_ = nullptr;              // set by AttachTables
  std::unique_ptr<dbf::Tdbf4> browser_;           // the table browser window, for the whole run
  std::unique_ptr<PrintoutTable> printoutTable_;  // set by AttachTables
  std::unique_ptr<SpreadsheetLink> spreadsheet_;  // the OLE menu's commands
  // The Edit menu's material commands, set by AttachTables.
  std::unique_ptr<MaterialSelection> selection_;
  std::unique_ptr<ChangeLogCommands> changeLog_;    // the Documentation menu's change log
  std::unique_ptr<MaterialComparison> comparison_;  // the materials compared, for the run
  std::unique_ptr<MaterialSearch> search_;          // the property search, set by AttachTables
};

}  // namespace vrk1
