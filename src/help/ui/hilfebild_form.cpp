#include "help/ui/hilfebild_form.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "help/picture_browser.h"
#include "util/prompts.h"
#include "util/ui/display_text.h"

namespace vrk1 {

TForm_hilfebild::TForm_hilfebild(QWidget* parent, PictureBrowser& browser, int shown,
                                 HelpHandler help)
    : QDialog(parent), browser_(browser), help_(std::move(help)), shown_(shown) {
  setObjectName("Form_hilfebild");
  setWindowTitle("Hilfebild");
  setWindowFlag(Qt::Tool);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  ComboBox_bild = new QComboBox(this);
  ComboBox_bild->setObjectName("ComboBox_bild");
  ComboBox_bild->setMinimumContentsLength(62);
  ComboBox_bild->setMaxVisibleItems(20);
  row->addWidget(ComboBox_bild, 1);
  auto* spin = new QVBoxLayout;
  spin->setSpacing(0);
  const auto arrow = [this, spin](const char* name, Qt::ArrowType type) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setArrowType(type);
    spin->addWidget(button);
    return button;
  };
  SpinButton_up = arrow("SpinButton_up", Qt::UpArrow);
  SpinButton_down = arrow("SpinButton_down", Qt::DownArrow);
  row->addLayout(spin);
  layout->addLayout(row);

  auto* buttons = new QHBoxLayout;
  const auto add = [this, buttons](const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    buttons->addWidget(button);
    return button;
  };
  QPushButton* ok = add("Button_ok", "OK");
  ok->setDefault(true);
  const struct {
    const char* name;
    const char* caption;
    BrowserCommand command;
  } kCommands[] = {{"Button_neu", "&Neu", BrowserCommand::Append},
                   {"Button_einfuegen", "&Einfügen", BrowserCommand::Insert},
                   {"Button_loeschen", "&Löschen", BrowserCommand::Delete},
                   {"Button_aendern", "Ä&ndern", BrowserCommand::Change}};
  for (const auto& c : kCommands) {
    connect(add(c.name, QString::fromUtf8(c.caption)), &QPushButton::clicked, this,
            [this, command = c.command] { Button_commandClick(command); });
  }
  QPushButton* helpButton = add("Button_help", "&Hilfe");
  helpButton->setEnabled(static_cast<bool>(help_));
  layout->addLayout(buttons);

  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(helpButton, &QPushButton::clicked, this, [this] { Button_helpClick(); });
  connect(SpinButton_up, &QToolButton::clicked, this, [this] { SpinButton_upClick(); });
  connect(SpinButton_down, &QToolButton::clicked, this, [this] { SpinButton_downClick(); });
  connect(ComboBox_bild, &QComboBox::activated, this,
          [this](int index) { ComboBox_bildChange(index); });
  FillList();
}

void TForm_hilfebild::FillList() {
  const QSignalBlocker blocker(ComboBox_bild);
  ComboBox_bild->clear();
  for (const std::string& text : browser_.ListTexts()) ComboBox_bild->addItem(OemToQString(text));
  if (shown_ >= browser_.Listed()) shown_ = browser_.Listed() - 1;
  ComboBox_bild->setCurrentIndex(shown_);
}

void TForm_hilfebild::ShowPicture(int index) {
  if (index < 0 || index >= browser_.Listed()) return;
  shown_ = index;
  {
    const QSignalBlocker blocker(ComboBox_bild);
    ComboBox_bild->setCurrentIndex(index);
  }
  (void)browser_.Show(index);  // a picture that cannot be drawn was reported; the list stays
}

void TForm_hilfebild::ComboBox_bildChange(int index) {
  const int listed = browser_.Listed();
  if (index < listed) {
    ShowPicture(index);
    return;
  }
  Button_commandClick(static_cast<BrowserCommand>(index - listed));
}

void TForm_hilfebild::SpinButton_upClick() {
  ShowPicture(shown_ - 1);
}

void TForm_hilfebild::SpinButton_downClick() {
  ShowPicture(shown_ + 1);
}

void TForm_hilfebild::Button_commandClick(BrowserCommand command) {
  if (browser_.Run(command, shown_)) browser_.Load();
  FillList();
}

void TForm_hilfebild::Button_helpClick() {
  if (help_) help_(kHelpText, kHelpPictureBrowser);
}

}  // namespace vrk1
