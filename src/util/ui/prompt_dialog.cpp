#include "util/ui/prompt_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vrk1 {

PromptDialog::PromptDialog(QWidget* parent, const QString& caption, const QString& text,
                           bool helpAvailable)
    : QDialog(parent) {
  setWindowTitle(caption);
  setObjectName("PromptDialog");
  auto* layout = new QVBoxLayout(this);
  label_ = new QLabel(text, this);
  label_->setObjectName("Label_prompt");
  layout->addWidget(label_);
  inputs_ = new QVBoxLayout;
  layout->addLayout(inputs_);

  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("Button_ok");
  ok->setDefault(true);
  auto* cancel = new QPushButton("Abbrechen", this);
  cancel->setObjectName("Button_cancel");
  auto* helpText = new QPushButton("&Hilfetext", this);
  helpText->setObjectName("Button_helptext");
  auto* helpPicture = new QPushButton("Hilfe&bild", this);
  helpPicture->setObjectName("Button_helppicture");
  helpText->setEnabled(helpAvailable);
  helpPicture->setEnabled(helpAvailable);
  for (QPushButton* b : {ok, cancel, helpText, helpPicture}) buttons->addWidget(b);
  layout->addLayout(buttons);

  const auto closeWith = [this](PromptOutcome outcome) {
    outcome_ = outcome;
    done(outcome == PromptOutcome::Ok ? Accepted : Rejected);
  };
  connect(ok, &QPushButton::clicked, this, [closeWith] { closeWith(PromptOutcome::Ok); });
  connect(cancel, &QPushButton::clicked, this, [closeWith] { closeWith(PromptOutcome::Cancel); });
  connect(helpText, &QPushButton::clicked, this,
          [closeWith] { closeWith(PromptOutcome::HelpText); });
  connect(helpPicture, &QPushButton::clicked, this,
          [closeWith] { closeWith(PromptOutcome::HelpPicture); });
}

void PromptDialog::AddInput(QWidget* input) {
  inputs_->addWidget(input);
}

PromptOutcome PromptDialog::Run() {
  outcome_ = PromptOutcome::Cancel;  // Escape and the close box cancel
  if (exec() == Accepted) outcome_ = PromptOutcome::Ok;
  return outcome_;
}

}  // namespace vrk1
