#pragma once
// The document setup: the five entries of the Documentation menu, each a program and the
// file it is started with. "OK" takes all ten fields, each cut to 50 characters;
// "Abbrechen" takes nothing.
//
// Edits a copy of the entries; borrows the prompts (for the file dialogs), which outlive it.
#include <QDialog>
#include <array>

#include "util/settings.h"
#include "util/ui/form_binder.h"

class QLineEdit;

namespace vrk1 {

class Prompts;

class TForm_confDoku : public QDialog {
 public:
  static constexpr int kFieldLength = 50;

  TForm_confDoku(QWidget* parent, const std::array<DocumentEntry, 5>& entries, Prompts& prompts);

  // The entries as taken by "OK" (OEM texts); unchanged when the dialog was cancelled.
  const std::array<DocumentEntry, 5>& Entries() const { return edited_; }

 private:
  // An edit bound to field with its "..." button, which chooses a file through filter.
  QWidget* PathRow(QWidget* parent, const QString& name, std::string& field, const char* filter);

  Prompts& prompts_;
  std::array<DocumentEntry, 5> edited_;  // the entries, taken from the controls by "OK"
  FormBinder binder_;
};

}  // namespace vrk1
