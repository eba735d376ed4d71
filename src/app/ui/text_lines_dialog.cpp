#include "app/ui/text_lines_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/program_identity.h"
#include "app/program_state.h"
#include "util/code_pages.h"
#include "util/ui/dialog_buttons.h"
#include "util/ui/display_text.h"

namespace vrk1 {

Tform_eintext::Tform_eintext(QWidget* parent, const std::array<std::string, 3>& lines)
    : QDialog(parent) {
  setObjectName("form_eintext");
  setWindowTitle(QString::fromLatin1(kLongTitle));
  auto* form = new QFormLayout(this);
  for (int i = 0; i < 3; ++i) {
    auto* edit = new QLineEdit(DisplayToQString(OemToAnsi(lines[i])), this);
    edit->setObjectName(QString("Edit_bemerk%1").arg(i + 1));
    edit->setMaxLength(ProgramState::kTextLineLength);
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 66);
    form->addRow(QString("Zeile %1").arg(i + 1), edit);
    edits_[i] = edit;
  }
  form->addRow(OkCancelButtons(this, [this] { accept(); }));
}

std::array<std::string, 3> Tform_eintext::Lines() const {
  std::array<std::string, 3> lines;
  for (int i = 0; i < 3; ++i) lines[i] = AnsiToOem(QStringToDisplay(edits_[i]->text()));
  return lines;
}

}  // namespace vrk1
