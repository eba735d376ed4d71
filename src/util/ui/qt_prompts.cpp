#include "util/ui/qt_prompts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "util/ui/display_text.h"
#include "util/ui/prompt_dialog.h"

namespace vrk1 {
namespace {

constexpr int kMaxRadioOptions = 7;

QString Q(const std::string& display) {
  return DisplayToQString(display);
}

// A group of radio buttons; the checked button's index is the answer.
QGroupBox* RadioGroup(QWidget* parent, const QString& title, const std::vector<QString>& items,
                      int checked, QButtonGroup*& group) {
  auto* box = new QGroupBox(title, parent);
  box->setObjectName("RadioGroup_auswahl");
  auto* layout = new QVBoxLayout(box);
  group = new QButtonGroup(box);
  for (size_t i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], box);
    group->addButton(button, static_cast<int>(i));
    layout->addWidget(button);
    button->setChecked(static_cast<int>(i) == checked);
  }
  return box;
}

QString FileDialogFolder(const FileDialogRequest& r) {
  const QString folder = Q(r.folder);
  if (r.name.empty()) return folder;
  return folder.isEmpty() ? Q(r.name) : folder + "/" + Q(r.name);
}

std::optional<std::string> FromDialog(const QString& chosen) {
  if (chosen.isEmpty()) return std::nullopt;
  return QStringToDisplay(chosen);
}

}  // namespace

QtPromptBackend::QtPromptBackend(QWidget* mainWindow, std::function<DialogScale()> scale)
    : mainWindow_(mainWindow), scale_(std::move(scale)) {}

void QtPromptBackend::ShowMessage(const std::string& caption, const std::string& text) {
  ShowBox(QMessageBox::NoIcon, caption, text);
}

void QtPromptBackend::ShowError(const std::string& caption, const std::string& text) {
  ShowBox(QMessageBox::Critical, caption, text);
}

void QtPromptBackend::ShowBox(QMessageBox::Icon icon, const std::string& caption,
                              const std::string& text) {
  QMessageBox box(icon, Q(caption), Q(text), QMessageBox::Ok, mainWindow_);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

YesNoCancelAnswer QtPromptBackend::AskYesNoCancel(const std::string& caption,
                                                  const std::string& text) {
  QMessageBox box(QMessageBox::Question, Q(caption), Q(text), QMessageBox::NoButton, mainWindow_);
  QPushButton* yes = box.addButton("&Ja", QMessageBox::YesRole);
  QPushButton* no = box.addButton("&Nein", QMessageBox::NoRole);
  QPushButton* cancel = box.addButton("Abbrechen", QMessageBox::RejectRole);
  box.setDefaultButton(yes);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == yes) return YesNoCancelAnswer::Yes;
  if (box.clickedButton() == no) return YesNoCancelAnswer::No;
  return YesNoCancelAnswer::Cancel;
}

bool QtPromptBackend::AskRetry(const std::string& caption, const std::string& text) {
  QMessageBox box(QMessageBox::Warning, Q(caption), Q(text), QMessageBox::NoButton, mainWindow_);
  QPushButton* retry = box.addButton("&Wiederholen", QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton("Abbrechen", QMessageBox::RejectRole);
  box.setDefaultButton(retry);
  box.setEscapeButton(cancel);
  box.exec();
  return box.clickedButton() == retry;
}

std::optional<int> QtPromptBackend::AskButtons(const std::string& caption, const std::string& text,
                                               const std::vector<std::string>& buttons) {
  QMessageBox box(QMessageBox::Question, Q(caption), Q(text), QMessageBox::NoButton, mainWindow_);
  box.setObjectName("MessageBox_frage");
  std::vector<QPushButton*> pressed;
  for (const std::string& button : buttons) {
    pressed.push_back(box.addButton(Q(button), QMessageBox::ActionRole));
  }
  if (!pressed.empty()) box.setDefaultButton(pressed.front());
  // Escape answers like the second button, the "Nein" of the program's questions.
  if (pressed.size() > 1) box.setEscapeButton(pressed[1]);
  box.exec();
  for (size_t i = 0; i < pressed.size(); ++i) {
    if (box.clickedButton() == pressed[i]) return static_cast<int>(i);
  }
  return std::nullopt;
}

PromptAnswer<int> QtPromptBackend::AskChoice(const std::string& text,
                                             const std::vector<std::string>& options, int choice,
                                             bool helpAvailable) {
  PromptDialog dialog(mainWindow_, "Auswahl", Q(text), helpAvailable);
  std::vector<QString> items;
  for (const std::string& o : options) items.push_back(Q(o).trimmed());
  QListWidget* list = nullptr;
  QButtonGroup* group = nullptr;
  if (static_cast<int>(options.size()) > kMaxRadioOptions) {
    list = new QListWidget(&dialog);
    list->setObjectName("ListBox_auswahl");
    for (const QString& item : items) list->addItem(item);
    list->setCurrentRow(choice);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    dialog.AddInput(list);
    list->setFocus();
  } else {
    QGroupBox* box = RadioGroup(&dialog, QString(), items, choice, group);
    box->setFixedHeight(25 * static_cast<int>(options.size()) + 25);
    dialog.AddInput(box);
  }
  PlaceDialog(dialog, mainWindow_, scale_());
  const PromptOutcome outcome = dialog.Run();
  const int chosen = list ? list->currentRow() : group->checkedId();
  return {outcome, chosen};
}

PromptAnswer<bool> QtPromptBackend::AskYesNo(const std::string& text, bool yes,
                                             bool helpAvailable) {
  PromptDialog dialog(mainWindow_, "Eingabe", Q(text), helpAvailable);
  dialog.Label()->setFixedWidth(250);
  dialog.Label()->setWordWrap(true);
  QButtonGroup* group = nullptr;
  dialog.AddInput(RadioGroup(&dialog, "Auswahl", {"&Ja", "&Nein"}, yes ? 0 : 1, group));
  PlaceDialog(dialog, mainWindow_, scale_());
  const PromptOutcome outcome = dialog.Run();
  return {outcome, group->checkedId() != 1};
}

PromptAnswer<std::string> QtPromptBackend::AskText(const std::string& text, int maxLength,
                                                   const std::string& value, bool helpAvailable) {
  PromptDialog dialog(mainWindow_, "Eingabe", Q(text), helpAvailable);
  dialog.Label()->setFixedWidth(300);
  dialog.Label()->setWordWrap(true);
  auto* edit = new QLineEdit(Q(value), &dialog);
  edit->setObjectName("Edit_eingabe");
  edit->setMaxLength(std::max(maxLength, 1));
  edit->selectAll();
  dialog.AddInput(edit);
  edit->setFocus();
  PlaceDialog(dialog, mainWindow_, scale_());
  const PromptOutcome outcome = dialog.Run();
  return {outcome, QStringToDisplay(edit->text())};
}

std::optional<std::string> QtPromptBackend::AskOpenFile(const FileDialogRequest& r) {
  return FromDialog(
      QFileDialog::getOpenFileName(mainWindow_, Q(r.caption), FileDialogFolder(r), Q(r.filter)));
}

std::optional<std::string> QtPromptBackend::AskSaveFile(const FileDialogRequest& r) {
  return FromDialog(
      QFileDialog::getSaveFileName(mainWindow_, Q(r.caption), FileDialogFolder(r), Q(r.filter)));
}

std::optional<std::string> QtPromptBackend::AskFolder(const FileDialogRequest& r) {
  return FromDialog(QFileDialog::getExistingDirectory(mainWindow_, Q(r.caption), Q(r.folder)));
}

void QtPromptBackend::Beep() {
  QApplication::beep();
}

void QtPromptBackend::BeginWait() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtPromptBackend::EndWait() {
  QApplication::restoreOverrideCursor();
}

}  // namespace vrk1
