#pragma once
// TForm_printconf ("Ausdruck"): the settings asked before the plot window's diagram is
// printed: scales, origins, border, fit, shading and orientation, and the printer choice.
// OK takes them over into the configuration and the plot window and prints the display
// list; Abbrechen prints nothing. "Datenbank" fills the fields from a named setting record,
// "Übernehmen Datenbank" stores them as one (both only when the caller gave the records).
//
// Borrows the plot window, settings, prompts and printer, which outlive it.
#include <QDialog>

#include "graphics/print_setting.h"
#include "util/outcome.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;

namespace vrk1 {

class Prompts;
class TFkorvgra;
struct Settings;

class TForm_printconf : public QDialog {
 public:
  static constexpr int kHelpTopic = 1030;

  TForm_printconf(TFkorvgra& plot, QPrinter& printer, Prompts& prompts, QWidget* parent = nullptr);

  // Handlers (public for tests).
  void Button_okClick();
  void Button_cancelClick();
  void Button_dbClick();
  void Button_appendClick();
  void Button_printerClick();
  void Button_helpClick();

  // Set by the caller: OK shows the printer information instead of printing.
  void SetPrinterInfoMode(bool on) { printerInfoMode_ = on; }
  // Set by the caller: the named setting records of "printout.dbf".
  void SetRecords(PrintSettingRecords records);

  QLineEdit* ScaleX() const { return scaleX_; }
  QLineEdit* ScaleY() const { return scaleY_; }
  QLineEdit* OriginX() const { return originX_; }
  QLineEdit* OriginY() const { return originY_; }
  QCheckBox* Border() const { return border_; }
  QCheckBox* Fit() const { return fit_; }
  QButtonGroup* Shading() const { return shading_; }          // 0 mono, 1 colour
  QButtonGroup* Orientation() const { return orientation_; }  // 0 portrait, 1 landscape
  // What the dialog did once closed: done (printed, or the printer information shown),
  // cancelled, or failed (the printer could not start, which the user has been told).
  const Outcome& Answer() const { return answer_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  void LoadStartValues();
  void ShowPrinter();
  void TakeOverFields();
  // The fields as a setting record, and back.
  PrintSetting FieldsAsSetting() const;
  void ShowSetting(const PrintSetting& setting);

  TFkorvgra& plot_;
  Settings& settings_;
  QPrinter& printer_;
  Prompts& prompts_;
  bool printerInfoMode_ = false;
  Outcome answer_ = Outcome::Cancelled();
  PrintSettingRecords records_;

  QLineEdit* scaleX_ = nullptr;
  QLineEdit* scaleY_ = nullptr;
  QLineEdit* originX_ = nullptr;
  QLineEdit* originY_ = nullptr;
  QCheckBox* border_ = nullptr;
  QCheckBox* fit_ = nullptr;
  QButtonGroup* shading_ = nullptr;
  QButtonGroup* orientation_ = nullptr;
  QLabel* printerName_ = nullptr;
  QPushButton* db_ = nullptr;      // "Datenbank"
  QPushButton* append_ = nullptr;  // "Übernehmen Datenbank"
};

}  // namespace vrk1
