/*
 * Builds the change-log entry dialog in a form layout around a copy of the entry. The line edits
 * are limited while typing; OK reads them back through takeFields_, reads and cuts the memo, then
 * accepts. Text is converted from OEM for display and back to OEM when taken.
 */
#include "help/ui/change_entry_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "util/code_pages.h"
#include "util/ui/dialog_buttons.h"
#include "util/ui/form_binder.h"
#include "util/ui/typing_limits.h"

namespace vrk1 {
namespace {

// Each edit is wide enough for its length plus two average characters; a length of 10 gives 12
// character widths.
QLineEdit* FieldEdit(QWidget* parent, const char* name, const std::string& oem, int length) {
  auto* edit = new QLineEdit(OemText(oem), parent);
  edit->setObjectName(name);
  LimitTyping(edit, length);
  edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * (length + 2));
  return edit;
}

}  // namespace

TForm_EinAend::TForm_EinAend(QWidget* parent, const ChangeEntry& entry, int number,
                             const std::string& today, std::function<void(int)> showHelp)
    : QDialog(parent), entry_(entry) {
  setObjectName("Form_EinAend");
  setWindowTitle(OemText(Oem("Änderung ") + std::to_string(number)));
  auto* form = new QFormLayout(this);
  QLineEdit* text = FieldEdit(this, "Edit_aenderung", entry.text, ChangeEntry::kTextLength);
  form->addRow(OemText(Oem("Änderungstext")), text);
  auto* dateRow = new QHBoxLayout;
  QLineEdit* date = FieldEdit(this, "Edit_datum", entry.date, ChangeEntry::kDateLength);
  auto* todayButton = new QPushButton(OemText("<" + today), this);
  todayButton->setObjectName("Button_datum");
  dateRow->addWidget(date);
  dateRow->addWidget(todayButton);
  dateRow->addStretch();
  form->addRow("Datum", dateRow);
  QLineEdit* editor = FieldEdit(this, "Edit_bearbeiter", entry.editor, ChangeEntry::kEditorLength);
  form->addRow("Bearbeiter", editor);
  Memo_beschreibung_ = new QPlainTextEdit(OemText(entry.description), this);
  Memo_beschreibung_->setObjectName("Memo_beschreibung");
  LimitTyping(Memo_beschreibung_, ChangeEntry::kDescriptionLength);
  form->addRow("Beschreibung", Memo_beschreibung_);

  form->addRow(OkCancelHelpButtons(
      this, [this] { Button_okClick(); }, std::move(showHelp), kHelpNumber));
  connect(todayButton, &QPushButton::clicked, this,
          [date, today] { date->setText(OemText(today)); });
  // The captured edits are children of the dialog, so they live as long as the lambda can be
  // called.
  takeFields_ = [this, text, date, editor] {
    entry_.text = OemFromText(text->text());
    entry_.date = OemFromText(date->text());
    entry_.editor = OemFromText(editor->text());
  };
}

void TForm_EinAend::Button_okClick() {
  takeFields_();
  std::string description = OemFromText(Memo_beschreibung_->toPlainText());
  // The memo text is cut after converting to OEM, so the stored description never exceeds
  // kDescriptionLength, whatever the memo holds.
  if (description.size() > ChangeEntry::kDescriptionLength) {
    description.resize(ChangeEntry::kDescriptionLength);
  }
  entry_.description = std::move(description);
  accept();
}

}  // namespace vrk1
