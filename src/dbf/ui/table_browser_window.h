#pragma once
// Tdbf4: the table browser window over the program's one TableBrowser. Browse mode shows
// the table read-only without deleted records; edit mode lets the user change cells,
// append, delete, pack and import, and shows deleted records in red. Clicks, arrow keys
// and searches only move; Enter, OK and (in browse mode) a double click pick the record.
// Cell edits of a row are held until the row is left or the window confirmed; Escape and
// "Abbrechen" discard them.
//
// Borrows the browser, prompts and settings, which outlive the window; the program keeps
// one instance for the whole run.
#include <QDialog>
#include <exception>
#include <functional>
#include <string>

#include "dbf/table_browser.h"
#include "util/prompts.h"
#include "util/settings.h"

class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QTableView;
class QToolButton;

namespace vrk1::dbf {

class BrowserGridModel;

// What the window needs from the rest of the program.
struct BrowserServices {
  std::string programTitle;                          // OEM, heads the HTML export
  std::function<void(const std::string&)> showHtml;  // starts the configured browser
  Prompts::HelpHandler help;                         // help topics and pictures
};

// The key that closed the window.
enum class BrowserClose { Ok, Cancel };

class Tdbf4 : public QDialog {
 public:
  static constexpr int kCommonHelpTopic = 3210;

  Tdbf4(QWidget* parent, TableBrowser& table, Prompts& prompts, const Settings& settings,
        const PromptState& flags, BrowserServices services);
  ~Tdbf4() override;

  // Shows the open table modally; command "CLOSE" keeps the grid's top record of the last
  // showing, so that a pick list opens where the user left it.
  BrowserClose ShowBrowser(const std::string& command, BrowserMode mode);
  // Results of the last showing.
  uint32_t PickedRecord() const { return pickedRecord_; }
  uint32_t TopRecord() const { return topRecord_; }
  int CurrentColumn() const { return column_; }

  // Menu and button commands (public for tests).
  void mi_fileExportHtmlClick();
  void mi_fileSaveAsDelimitedClick();
  void mi_fileAppenddbfClick();
  void mi_fileAppendDelimitedClick();
  void mi_editAppendClick();
  void mi_editPackClick();
  void Button_searchClick();
  void Button_SearchNextClick();
  void RdGrid1DepressTitle(int column);
  void RdGrid1CellClick();
  void mi_helpDateiClick();
  void reject() override;  // Escape, "Abbrechen" and the close box discard held edits

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenu();
  QWidget* BuildNavigator();
  void Reload();
  // Columns as wide as their texts; unless the user sized the window, a size that shows
  // every column and a good number of rows, about the centre it was placed at.
  void FitToContent();
  // Appends a blank record under the append lock and makes it current.
  void AppendBlank();
  // Appends the record buffer as a new record and shows it; a refused lock is reported.
  void AppendBuffer();
  // Makes the record's row (read when it is not) or the row current; nothing for none.
  void ShowRecord(uint32_t record);
  void ShowRow(int row);
  // The rows next to the current one, read when they are not.
  int RowBeforeCurrent();
  int RowAfterCurrent();
  // Moves the view down by the rows just read above it, so that it shows the same rows;
  // returns rowsAbove.
  int KeepViewOver(int rowsAbove);
  uint32_t CurrentRecord() const;
  void Pick();
  // The current row moved: held edits of the row left are posted.
  void CurrentRowChanged(int row, int previous);
  void UpdateRecordLabel();
  void SearchDone(bool found);
  void Message(const std::string& oem);
  // Runs a slot's work, as Qt must never see an exception leave a slot. An engine error (a
  // damaged file, a full disk, a table that cannot be written) is shown where it happened
  // and the window stays on the table as it is: the slot has nobody to answer to. Anything
  // else (the end of the program) closes the window and is raised again by ShowBrowser,
  // so that it reaches the command that opened the window.
  void Guarded(const std::function<void()>& work);
  // Reports a file command's result: -1 is a refused file lock.
  void FileCommandDone(int64_t result);

  TableBrowser& table_;
  Prompts& prompts_;
  const Settings& settings_;
  const PromptState& flags_;
  BrowserServices services_;
  BrowserGridModel* model_;
  QTableView* RdGrid1;
  QWidget* RdNavigator1;
  std::vector<QToolButton*> editButtons_;  // shown in edit mode only
  std::exception_ptr ending_;              // what closed the window from a slot
  QLabel* Label_title2;
  QLabel* Label_recno;
  QPushButton* Button_ok;
  QPushButton* Button_cancel;
  QPushButton* Button_search;
  QPushButton* Button_SearchNext;
  QMenu* mi_edit;
  QAction* mi_fileAppenddbf;
  QAction* mi_fileAppendDelimited;
  QAction* appendSeparator_;
  QAction* mi_helpdbf;
  BrowserMode mode_ = BrowserMode::Browse;
  bool closeOnPick_ = false;
  uint32_t pickedRecord_ = 0;
  uint32_t topRecord_ = 0;
  int column_ = 0;
};

}  // namespace vrk1::dbf
