#pragma once
// The stress input dialog: the operating point as mean stress and amplitude or as lower
// and upper stress, and its load case. Values are shown and typed in display units;
// OK stores them in N/mm². Text that is no number, a stress beyond ±5000 N/mm², a negative
// amplitude or a lower stress above the upper one disables OK, and a line below the fields
// says why; the pair that follows from the refused input shows nothing. A thousands point
// ("1.200") is asked about when OK is pressed. "psi <-> MPa" switches the unit system.
//
// Borrows the stress input, number settings and prompts, which must outlive it.
#include <QDialog>
#include <functional>

#include "util/field_checks.h"
#include "util/outcome.h"
#include "util/ui/dialog_placement.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vrk1 {

class Prompts;
struct NumberSettings;
struct StressInput;

inline constexpr int kHelpStressInput = 9020;

class TForm_vrk1sigma : public QDialog {
 public:
  using HelpHandler = std::function<void(int mode, int topic)>;

  TForm_vrk1sigma(QWidget* parent, StressInput& stress, NumberSettings& numbers, Prompts& prompts,
                  HelpHandler help);

  // Input modes of RadioGroup1.
  static constexpr int kModeMeanAmplitude = 0;  // "m ± a"
  static constexpr int kModeLowerUpper = 1;     // "u .. o"

  void RadioGroup1Click();
  void Button_okClick();
  void Button_cancelClick();
  void Button_helpClick();
  void Button_hilfebildClick();
  void Button_psiClick();

 protected:
  void showEvent(QShowEvent* event) override;  // FormShow

 private:
  int InputMode() const;
  void SetInputMode(int mode);
  // The unit labels, σm and σa of the stress input, and the load case when asked.
  void Fill(bool withLoadCase);
  // Writes the values that follow from the editable pair into the other pair.
  void Recompute();
  // Reads σm and σa (display units) into the stress input in N/mm².
  void StoreMeanAndAmplitude();
  // A range in N/mm² in the unit shown.
  ValueRange ShownRange(const ValueRange& stored) const;

  StressInput& stress_;
  NumberSettings& numbers_;
  Prompts& prompts_;  // asks about a thousands point ("1.200") before OK takes it
  HelpHandler help_;
  bool recomputing_ = false;  // are the edits being written by Recompute?

  QButtonGroup* RadioGroup1;
  QButtonGroup* RadioGroup2;
  QGroupBox* GroupBox1;
  QGroupBox* GroupBox2;
  QLineEdit* Edit_sigmam;
  QLineEdit* Edit_sigmaa;
  QLineEdit* Edit_sigmau;
  QLineEdit* Edit_sigmao;
  QLabel* Label_sigmam2;
  QLabel* Label_sigmaa2;
  QLabel* Label_sigmau2;
  QLabel* Label_sigmao2;
  QPushButton* Button_ok;
  QLabel* Label_message;  // why OK is refused
};

// The dialog for one use, placed over mainWindow: done when confirmed with OK, cancelled
// when closed any other way.
Outcome RunStressInput(QWidget* mainWindow, DialogScale scale, StressInput& stress,
                       NumberSettings& numbers, Prompts& prompts,
                       TForm_vrk1sigma::HelpHandler help);

}  // namespace vrk1
