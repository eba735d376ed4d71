/*
 * Builds the document setup dialog as five group boxes, each holding a program row and a file row.
 * Each row is a line edit bound through binder_ to a field of the copied entries, plus a "..."
 * button that opens a file choice in the folder of the current text. binder_.Take() is called only
 * from the OK handler, before accept(), so Entries() holds edited texts only after OK.
 */
#include "app/ui/document_setup_dialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "util/platform/path_names.h"
#include "util/prompts.h"
#include "util/ui/dialog_buttons.h"

namespace vrk1 {
namespace {

// Programs here carry no ".exe", so the program choice shows every file.
constexpr const char* kProgramFilter = "Programme (*)";
constexpr const char* kFileFilter = "Alle Dateien (*)";
constexpr int kHelpProgram = 2710;  // hint of the program labels
constexpr int kHelpFile = 2720;     // hint of the file labels
constexpr int kHelpDialog = 2730;

}  // namespace

TForm_confDoku::TForm_confDoku(QWidget* parent, const std::array<DocumentEntry, 5>& entries,
                               Prompts& prompts)
    : QDialog(parent), prompts_(prompts), edited_(entries) {
  setObjectName("Form_confDoku");
  setWindowTitle("Document Setup");
  auto* layout = new QVBoxLayout(this);
  for (size_t i = 0; i < edited_.size(); ++i) {
    // Numbering starts at 1: for i = 0 the names are GroupBox_document1, Edit_prog1 and
    // Edit_file1.
    const QString number = QString::number(i + 1);
    auto* box = new QGroupBox(" Document " + number + " ", this);
    box->setObjectName("GroupBox_document" + number);
    auto* form = new QFormLayout(box);
    // Captures box by reference, which is safe because it is only called within this pass of the
    // loop.
    const auto label = [&](const char* caption, int topic) {
      auto* hinted = new QLabel(caption, box);
      hinted->setToolTip(OemText(prompts_.HelpHint(topic)));
      return hinted;
    };
    form->addRow(label("Programm", kHelpProgram),
                 PathRow(box, "Edit_prog" + number, edited_[i].program, kProgramFilter));
    form->addRow(label("Datei", kHelpFile),
                 PathRow(box, "Edit_file" + number, edited_[i].file, kFileFilter));
    layout->addWidget(box);
  }
  // Stays empty when no help is available, and is passed to the button row either way.
  std::function<void(int)> showHelp;
  if (prompts_.HelpAvailable()) {
    showHelp = [this](int topic) {
      prompts_.ShowHelp(kHelpText, topic);
      show();
    };
  }
  const auto takeFields = [this] {
    binder_.Take();
    accept();
  };
  layout->addLayout(OkCancelHelpButtons(this, takeFields, showHelp, kHelpDialog));
  // Runs after the loop, once all ten edits have been bound in PathRow.
  binder_.Fill();
}

QWidget* TForm_confDoku::PathRow(QWidget* parent, const QString& name, std::string& field,
                                 const char* filter) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  QLineEdit* edit = binder_.Text(row, name, field, kFieldLength);
  // Fits about kFieldLength average characters, so a 7 px average width gives at least 350 px.
  edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * kFieldLength);
  layout->addWidget(edit);
  auto* browse = new QPushButton("...", row);
  browse->setObjectName(name + "_browse");
  layout->addWidget(browse);
  // edit is a child of row, which belongs to box and so to the dialog, so the captured pointer
  // lives as long as the button.
  connect(browse, &QPushButton::clicked, this, [this, edit, filter] {
    const std::string current = OemFromText(edit->text());
    // The file choice opens in the parent folder of the path currently in the edit.
    const std::string folder = platform::ParentOf(current);
    // A cancelled choice keeps the entry.
    if (const auto chosen = prompts_.AskOpenFile({"Document Setup", folder, filter, ""})) {
      edit->setText(OemText(*chosen));
    }
  });
  return row;
}

}  // namespace vrk1
