// Looking up menu items by their component names.
#include "app/ui/main_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QString>
#include <QStringList>

namespace vrk1 {
namespace {

QStringList* gWarnings = nullptr;  // collects qWarning texts while a test listens

// Only warnings are kept, and only while a fixture has pointed gWarnings at its list; other
// message types are dropped, not passed on.
void CollectWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtWarningMsg && gWarnings != nullptr) gWarnings->append(text);
}

class MainMenuTest : public ::testing::Test {
 protected:
  MainMenuTest() {
    gWarnings = &warnings;
    // The previous handler is kept so the destructor can put it back, leaving later tests with the
    // normal handling.
    previous = qInstallMessageHandler(CollectWarning);
  }
  ~MainMenuTest() override {
    qInstallMessageHandler(previous);
    gWarnings = nullptr;
  }

  QStringList warnings;
  QtMessageHandler previous = nullptr;
  QMainWindow window;
  // Members are built before the constructor body runs, so the collecting handler is installed
  // only after this menu exists.
  MainMenu menu = BuildMainMenu(window);
};

TEST_F(MainMenuTest, KnownNameGivesItsItemSilently) {
  QAction* open = menu.Action("mi_fileOpen");
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->objectName(), "mi_fileOpen");
  EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(MainMenuTest, MisspeltNameIsLoggedWithTheCallerAndGetsAnItemInNoMenu) {
  // Takes the number of the next line, where Action is called, because the warning names the
  // caller's file and line.
  const int line = __LINE__ + 1;
  QAction* item = menu.Action("mi_fileOpn");
  ASSERT_NE(item, nullptr);
  item->setEnabled(true);  // what the window's wiring does with it: nothing visible
  item->setText("x");
  EXPECT_TRUE(item->associatedObjects().isEmpty());
  // The item handed back for an unknown name is in no menu and absent from the menu's action
  // table, so using it changes nothing visible.
  EXPECT_FALSE(menu.actions.values().contains(item));
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings[0].contains("mi_fileOpn")) << warnings[0].toStdString();
  EXPECT_TRUE(warnings[0].contains(QStringLiteral("main_menu_test.cpp:%1").arg(line)))
      << warnings[0].toStdString();
}

}  // namespace
}  // namespace vrk1
