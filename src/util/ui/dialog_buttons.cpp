#include "util/ui/dialog_buttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace vrk1 {

QHBoxLayout* OkCancelButtons(QDialog* dialog, std::function<void()> onOk) {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* ok = new QPushButton("OK", dialog);
  ok->setObjectName("Button_ok");
  ok->setDefault(true);
  auto* cancel = new QPushButton("Abbrechen", dialog);
  cancel->setObjectName("Button_cancel");
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  QObject::connect(ok, &QPushButton::clicked, dialog, std::move(onOk));
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  return buttons;
}

QHBoxLayout* OkCancelHelpButtons(QDialog* dialog, std::function<void()> onOk,
                                 std::function<void(int)> showHelp, int topic) {
  QHBoxLayout* buttons = OkCancelButtons(dialog, std::move(onOk));
  auto* help = new QPushButton("&Hilfe", dialog);
  help->setObjectName("Button_help");
  help->setEnabled(static_cast<bool>(showHelp));
  buttons->addWidget(help);
  QObject::connect(help, &QPushButton::clicked, dialog, [showHelp = std::move(showHelp), topic] {
    if (showHelp) showHelp(topic);
  });
  return buttons;
}

}  // namespace vrk1
