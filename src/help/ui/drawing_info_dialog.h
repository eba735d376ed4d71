#pragma once
// The drawing information dialog "Zeichnungsinfo": what the drawing replaces and is
// replaced by, the approval rows with date and name (a button per row puts today's date
// in), and up to eight positioned texts. "OK" takes everything, each text cut to its
// field; the positioned texts are read row by row until the next row's text is empty.
//
// Edits a copy of the drawing information; the caller takes it with Drawing() after "OK".
#include <QDialog>
#include <functional>
#include <string>

#include "help/change_log.h"
#include "util/number_settings.h"

class QLineEdit;
class QTableWidget;

namespace vrk1 {

class TForm_zeichInfo : public QDialog {
 public:
  static constexpr int kHelpNumber = 3010;

  // fourthLabel: the configured label of approval row 4. today: the date text the date
  // buttons put in. showHelp shows a help text; without it the help button is disabled.
  TForm_zeichInfo(QWidget* parent, const DrawingInfo& drawing, const std::string& fourthLabel,
                  const std::string& today, const NumberSettings& numbers,
                  std::function<void(int topic)> showHelp);

  const DrawingInfo& Drawing() const { return drawing_; }

 private:
  void FillTextGrid(const NumberSettings& numbers);
  void Button_okClick();

  DrawingInfo drawing_;  // the information, taken from the controls by "OK"
  QLineEdit* Edit_ersatzfuer_;
  QLineEdit* Edit_ersetztdurch_;
  QTableWidget* StringGrid1_;  // approvals: date and name per row
  QTableWidget* StringGrid2_;  // positioned texts: x, y, h, phi, text per row
};

}  // namespace vrk1
