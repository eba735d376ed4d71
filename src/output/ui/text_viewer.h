#pragma once
// The text viewer: shows a report written to the screen (its Windows-code-page copy
// "outwin.txt"), prints the report itself, hands the copy to the text program, selects
// and copies. Its placement is kept in the settings when it closes.
//
// Borrows the settings and prompts, which outlive the window.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace vrk1 {

class Prompts;
struct Settings;

class TForm_showtextfile : public QDialog {
 public:
  // The help topic of F1.
  static constexpr int kHelpTopic = 1020;

  using StartProgram = std::function<int(const std::vector<std::string>& args)>;

  // reportFile: the channel's output file (OEM, with form feeds), printed by "Drucken".
  TForm_showtextfile(QWidget* parent, Settings& settings, Prompts& prompts, std::string reportFile,
                     StartProgram start);

  QPlainTextEdit* Memo() const { return Memo_text; }
  const std::string& DisplayFile() const { return displayFile_; }

  void FormShow();
  void mi_DateiDruckenClick();
  void mi_dateiExportNotepadClick();
  void mi_EditMarkAllClick();
  void mi_EditCopyClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;

 private:
  void FormCreate();
  void StorePlacement();

  Settings& settings_;
  Prompts& prompts_;
  std::string reportFile_;
  std::string displayFile_;  // temporary folder + "outwin.txt" (OEM)
  StartProgram start_;
  QPlainTextEdit* Memo_text = nullptr;
};

}  // namespace vrk1
