#include "help/ui/helperr_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "util/number_settings.h"
#include "util/prompts.h"
#include "util/text_conversion.h"
#include "util/ui/display_text.h"

namespace vrk1 {
namespace {

QPlainTextEdit* AddMemo(QWidget* parent, QVBoxLayout* layout, const char* name,
                        const char* labelName, const char* caption) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(labelName);
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(name);
  memo->setMinimumSize(420, 70);
  layout->addWidget(label);
  layout->addWidget(memo);
  return memo;
}

}  // namespace

Thelperr::Thelperr(QWidget* parent, const NumberSettings& numbers, Prompts& prompts,
                   const MessageDescriptions& descriptions, HelpHandler help)
    : QDialog(parent),
      numbers_(numbers),
      prompts_(prompts),
      descriptions_(descriptions),
      help_(std::move(help)) {
  setObjectName("helperr");
  setWindowTitle("Fehlermeldung");
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel("Fehlermeldung", this);
  label->setObjectName("Label_meldung");
  Edit_meldung = new QLineEdit(this);
  Edit_meldung->setObjectName("Edit_meldung");
  Edit_meldung->setReadOnly(true);
  layout->addWidget(label);
  layout->addWidget(Edit_meldung);
  Memo_ursache = AddMemo(this, layout, "Memo_ursache", "Label_ursache", "Ursache");
  Memo_abhilfe = AddMemo(this, layout, "Memo_abhilfe", "Label_abhilfe", "Abhilfe");

  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("Button_ok");
  ok->setDefault(true);
  auto* helpButton = new QPushButton("&Hilfe", this);
  helpButton->setObjectName("Button_help");
  helpButton->setEnabled(static_cast<bool>(help_));
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(helpButton);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, [this] { Button_okClick(); });
  connect(helpButton, &QPushButton::clicked, this, [this] { Button_helpClick(); });
  for (QPlainTextEdit* memo : {Memo_ursache, Memo_abhilfe}) {
    connect(memo, &QPlainTextEdit::textChanged, this, [this] { changed_ = true; });
  }
}

void Thelperr::SetDescription(const RemarkDescription& description) {
  message_ = description.message;
  Edit_meldung->setText(DisplayToQString(OemToDisplay(numbers_, description.message)));
  Memo_ursache->setPlainText(DisplayToQString(OemToDisplay(numbers_, description.cause)));
  Memo_abhilfe->setPlainText(DisplayToQString(OemToDisplay(numbers_, description.remedy)));
  changed_ = false;
}

RemarkDescription Thelperr::Edited() const {
  return {message_, DisplayToOem(QStringToDisplay(Memo_ursache->toPlainText())),
          DisplayToOem(QStringToDisplay(Memo_abhilfe->toPlainText()))};
}

void Thelperr::showEvent(QShowEvent* event) {
  changed_ = false;
  QDialog::showEvent(event);
}

void Thelperr::Button_okClick() {
  if (changed_ && prompts_.AskYesNoCancel("Save Changes ?") == YesNoCancelAnswer::Yes) {
    // A failed save has been reported; the dialog closes either way.
    (void)descriptions_.Save(Edited(), prompts_);
  }
  accept();
}

void Thelperr::Button_helpClick() {
  if (help_) help_(kHelpText, kHelpRemarkDialog);
}

DescriptionDialog MakeDescriptionDialog(QWidget* mainWindow, std::function<DialogScale()> scale,
                                        const NumberSettings& numbers, Prompts& prompts,
                                        const MessageDescriptions& descriptions,
                                        Thelperr::HelpHandler help) {
  return [=, &numbers, &prompts, &descriptions](const RemarkDescription& description) {
    Thelperr dialog(mainWindow, numbers, prompts, descriptions, help);
    dialog.SetDescription(description);
    PlaceDialog(dialog, mainWindow, scale ? scale() : DialogScale{});
    dialog.exec();
  };
}

}  // namespace vrk1
