#include "app/ui/usage_window.h"

#include <QDialog>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vrk1 {

void ShowTextWindow(QWidget* parent, const QString& caption, const std::string& utf8Text) {
  QDialog window(parent);
  window.setObjectName("TextWindow");
  window.setWindowTitle(caption);
  auto* layout = new QVBoxLayout(&window);
  auto* text = new QPlainTextEdit(QString::fromStdString(utf8Text), &window);
  text->setReadOnly(true);
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text->setMinimumSize(520, 420);
  layout->addWidget(text);
  auto* ok = new QPushButton("OK", &window);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &window, &QDialog::accept);
  layout->addWidget(ok);
  window.exec();
}

}  // namespace vrk1
