#pragma once
// The frame shared by the prompt dialogs: a label above an input widget, and the row of
// OK, "Abbrechen", "&Hilfetext" and "Hilfe&bild". The help buttons close the dialog with
// their own outcome so that the caller can show help and ask again.
#include <QDialog>

#include "util/prompt_backend.h"

class QLabel;
class QVBoxLayout;

namespace vrk1 {

class PromptDialog : public QDialog {
 public:
  PromptDialog(QWidget* parent, const QString& caption, const QString& text, bool helpAvailable);

  QLabel* Label() const { return label_; }
  void AddInput(QWidget* input);
  PromptOutcome Run();

 private:
  QLabel* label_;
  QVBoxLayout* inputs_;
  PromptOutcome outcome_ = PromptOutcome::Cancel;
};

}  // namespace vrk1
