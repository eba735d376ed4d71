#pragma once
// The message dialog "Fehlermeldung": one remark with its cause and remedy, which the
// user may edit; OK on an edited description asks whether to save it into the
// message description file.
//
// Borrows the settings, prompts and description file, which must outlive it.
#include <QDialog>
#include <functional>

#include "help/message_descriptions.h"
#include "help/remark_report.h"
#include "util/ui/dialog_placement.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vrk1 {

struct NumberSettings;

class Thelperr : public QDialog {
 public:
  using HelpHandler = std::function<void(int mode, int topic)>;

  Thelperr(QWidget* parent, const NumberSettings& numbers, Prompts& prompts,
           const MessageDescriptions& descriptions, HelpHandler help);

  // Fills the fields (OEM texts) and clears the changed mark.
  void SetDescription(const RemarkDescription& description);
  bool Changed() const { return changed_; }
  // The description as edited, converted to the OEM set.
  RemarkDescription Edited() const;

  void Button_okClick();
  void Button_helpClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const NumberSettings& numbers_;
  Prompts& prompts_;
  const MessageDescriptions& descriptions_;
  HelpHandler help_;
  std::string message_;  // the remark, OEM
  QLineEdit* Edit_meldung;
  QPlainTextEdit* Memo_ursache;
  QPlainTextEdit* Memo_abhilfe;
  bool changed_ = false;  // has either memo been edited since the dialog was shown?
};

// The dialog as the remark report uses it: created, placed over mainWindow, shown
// modally and freed for each description.
DescriptionDialog MakeDescriptionDialog(QWidget* mainWindow, std::function<DialogScale()> scale,
                                        const NumberSettings& numbers, Prompts& prompts,
                                        const MessageDescriptions& descriptions,
                                        Thelperr::HelpHandler help);

}  // namespace vrk1
