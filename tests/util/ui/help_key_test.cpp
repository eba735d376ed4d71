// F1 over the program's windows: the help button nearest the focus is pressed (a page's
// before the dialog's), a window without one shows the topic it names, and one naming none
// the topic the command set; F1 with a modifier is left to others.
#include "util/ui/help_key.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace vrk1 {
namespace {

class HelpKeyTest : public ::testing::Test {
 protected:
  HelpKeyTest() { QApplication::instance()->installEventFilter(&key); }

  // A dialog with a help button of its own and a tab page with one of its own.
  struct Dialog {
    QDialog window;
    QLineEdit* onPage = new QLineEdit;
    QLineEdit* onSecondPage = new QLineEdit;
    std::vector<std::string> pressed;
    Dialog() {
      auto* layout = new QVBoxLayout(&window);
      auto* tabs = new QTabWidget(&window);
      auto* page = new QWidget;
      auto* pageLayout = new QVBoxLayout(page);
      pageLayout->addWidget(onPage);
      pageLayout->addWidget(Button("Button_helpchem"));
      tabs->addTab(page, "Chemie");
      tabs->addTab(onSecondPage, "Werte");
      layout->addWidget(tabs);
      layout->addWidget(Button("Button_help"));
      window.show();
      QApplication::setActiveWindow(&window);
    }
    QPushButton* Button(const char* name) {
      auto* button = new QPushButton(name);
      button->setObjectName(name);
      QObject::connect(button, &QPushButton::clicked, [this, name] { pressed.push_back(name); });
      return button;
    }
  };

  std::vector<int> shown;
  int currentTopic = 0;
  HelpKey key{[this](int topic) { shown.push_back(topic); }, [this] { return currentTopic; }};
};

TEST_F(HelpKeyTest, F1PressesTheHelpButtonNearestTheFocus) {
  Dialog dialog;
  dialog.onPage->setFocus();
  QTest::keyClick(dialog.onPage, Qt::Key_F1);
  // On the second page the first page's button is hidden: the dialog's own one answers.
  dialog.window.findChild<QTabWidget*>()->setCurrentIndex(1);
  dialog.onSecondPage->setFocus();
  QTest::keyClick(dialog.onSecondPage, Qt::Key_F1);
  EXPECT_EQ(dialog.pressed, (std::vector<std::string>{"Button_helpchem", "Button_help"}));
  EXPECT_TRUE(shown.empty());
}

TEST_F(HelpKeyTest, WithoutAHelpButtonTheWindowsTopicOrTheCommandsTopic) {
  QDialog named;
  auto* edit = new QLineEdit(&named);
  SetHelpTopic(&named, 9710);
  named.show();
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_F1);
  QTest::keyClick(edit, Qt::Key_F1, Qt::ShiftModifier);  // not help
  named.hide();

  QDialog unnamed;
  currentTopic = 2050;
  EXPECT_TRUE(key.ShowHelpFor(&unnamed, nullptr));
  currentTopic = 0;
  EXPECT_FALSE(key.ShowHelpFor(&unnamed, nullptr));
  EXPECT_EQ(shown, (std::vector<int>{9710, 2050}));
}

}  // namespace
}  // namespace vrk1
