#pragma once
// The entry dialog of the change log, "Änderung" and the entry's number: change text,
// date (with a button for today), editor and description. "OK" takes the four fields,
// each cut to its length; "Abbrechen" takes nothing.
//
// Edits a copy of the entry; the caller takes it with Entry() after "OK".
#include <QDialog>
#include <functional>
#include <string>

#include "help/change_log.h"

class QPlainTextEdit;

namespace vrk1 {

class TForm_EinAend : public QDialog {
 public:
  static constexpr int kHelpNumber = 3000;

  // today: the date text the date button puts in. showHelp shows a help text; without
  // it the help button is disabled.
  TForm_EinAend(QWidget* parent, const ChangeEntry& entry, int number, const std::string& today,
                std::function<void(int topic)> showHelp);

  const ChangeEntry& Entry() const { return entry_; }

 private:
  void Button_okClick();

  ChangeEntry entry_;  // the entry, taken from the controls by "OK"
  QPlainTextEdit* Memo_beschreibung_;
  std::function<void()> takeFields_;  // reads the edits into entry_
};

}  // namespace vrk1
