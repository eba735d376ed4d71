// The menu languages and the Documentation menu of the main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <map>

#include "app/configuration.h"
#include "app/program_state.h"
#include "app/shell.h"
#include "app/ui/main_window.h"
#include "app/ui/main_window_fixture.h"
#include "support/modal.h"
#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/dates.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

using vrk1::testing::WhenModal;

// Every caption of the menu: items and submenus by component name.
std::map<QString, QString> MenuTexts(const Thh& window) {
  std::map<QString, QString> texts;
  // Items are keyed by component name and submenus by "menu " plus theirs, so one map compares
  // both and an item and a submenu of the same name stay apart.
  for (auto it = window.Menu().actions.begin(); it != window.Menu().actions.end(); ++it) {
    texts[it.key()] = it.value()->text();
  }
  for (auto it = window.Menu().menus.begin(); it != window.Menu().menus.end(); ++it) {
    texts["menu " + it.key()] = it.value()->title();
  }
  return texts;
}

class MainWindowMenusTest : public vrk1::testing::MainWindowFixture {
 protected:
  // A positive language is written into the program folder's configuration before FormCreate runs,
  // so the window starts in it; zero writes nothing.
  explicit MainWindowMenusTest(int configuredLanguage = 0) {
    if (configuredLanguage > 0) {
      Settings configured;
      configured.Language = configuredLanguage;
      EXPECT_TRUE(WriteConfiguration({folder.String()}, configured, prompts));
    }
    // The window is started with an empty command line; an empty optional is what a normal start
    // gives back here.
    EXPECT_EQ(window.FormCreate(ParseCommandLine({})), std::nullopt);
  }
  QString Text(const char* name) { return Item(name)->text(); }
};

TEST_F(MainWindowMenusTest, EveryLanguageAndBackToGermanRestoresEveryCaption) {
  const auto german = MenuTexts(window);
  EXPECT_EQ(german.at("mi_viewErrorMessages"), "&Fehlermeldungen (0)");
  // Each of languages 2 to 9 must change at least one caption, and the Deutsch item must bring
  // every caption back to the German set taken after start.
  for (int language = 2; language <= 9; ++language) {
    window.SetLanguage(language);
    EXPECT_EQ(settings.Language, language);
    EXPECT_NE(MenuTexts(window), german) << language;
    Item("mi_helplanguageDeutsch")->trigger();
    EXPECT_EQ(MenuTexts(window), german) << language;
  }
}

TEST_F(MainWindowMenusTest, HelpMenuLanguagesChangeTheCaptions) {
  const struct {
    const char* item;
    const char* fileSave;
    const char* selectType;
    const char* languageMenu;
  } cases[] = {
      {"mi_helplanguageEnglish", "&Save...", "Select &Type and Material ", "Menu &Language"},
      {"mi_helplanguageFrancais", "&Enregistrer", "Choix du &type et du matériau", "Menu &Langue"},
      {"mi_helplanguageKorea", "저장(&S)", "재료 그룹 및 재료 선택(&Y)", "메뉴 언어(&L)"},
  };
  for (const auto& c : cases) {
    Item(c.item)->trigger();
    EXPECT_EQ(Text("mi_FileSave"), QString::fromUtf8(c.fileSave)) << c.item;
    EXPECT_EQ(Text("mi_EditSelectVrkTyp"), QString::fromUtf8(c.selectType)) << c.item;
    // Submenu titles are read from the menus table, since Item only reaches actions.
    EXPECT_EQ(window.Menu().menus["mi_helplanguage"]->title(), QString::fromUtf8(c.languageMenu));
    // Items no table touches keep their caption in every language.
    EXPECT_EQ(Text("ViewRmd"), "Rm = f (d)");
    EXPECT_EQ(Text("mi_helplanguageKorea"), "&Korea");
    EXPECT_EQ(Text("mi_HelpAbout"), "&VRK1");
  }
  // The window title stays German whatever menu language is chosen.
  EXPECT_EQ(window.windowTitle(), "VRK1  -  Werkstoffdatenbank");
}

TEST_F(MainWindowMenusTest, QtDialogsFollowTheLanguage) {
  const struct {
    int language;
    const char* cancel;
  } cases[] = {{1, "Abbrechen"}, {3, "Annuler"}, {8, "취소"}, {5, "Cancel"}, {2, "Cancel"}};
  for (const auto& c : cases) {
    window.SetLanguage(c.language);
    // QPlatformTheme is the context Qt's own dialog buttons are translated in, so this checks what
    // Qt's dialogs would show.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(c.cancel))
        << c.language;
  }
}

TEST_F(MainWindowMenusTest, RemarksCountFollowsTheLanguage) {
  // (A refresh would draw the result picture, which collects remarks of its own.)
  state.remarks.Add("eins");
  // Remarks are added without a refresh; the count in the caption is taken when SetLanguage
  // rebuilds the captions, two here and three after the third Add.
  state.remarks.Add("zwei");
  window.SetLanguage(1);
  EXPECT_EQ(Text("mi_viewErrorMessages"), "&Fehlermeldungen (2)");
  window.SetLanguage(2);
  EXPECT_EQ(Text("mi_viewErrorMessages"), "&Error messages (2)");
  // The Help menu's item of the same words carries no count.
  EXPECT_EQ(Text("mi_helpErrorMessages"), "&Error messages");
  state.remarks.Add("drei");
  window.SetLanguage(8);
  EXPECT_EQ(Text("mi_viewErrorMessages"), QString::fromUtf8("오류 메시지(&E) (3)"));
}

class ConfiguredItalianTest : public MainWindowMenusTest {
 protected:
  // Language 4 is written to the configuration before the window starts.
  ConfiguredItalianTest() : MainWindowMenusTest(4) {}
};

TEST_F(ConfiguredItalianTest, ConfiguredLanguageChangesOnlyTheCommonWords) {
  EXPECT_EQ(settings.Language, 4);
  EXPECT_EQ(Text("mi_FileSave"), "&Salva");
  // Only the words the Italian table has change: Save does, while the File menu title and the
  // German material items stay as they were.
  EXPECT_EQ(window.Menu().menus["mi_file"]->title(), "&File");
  EXPECT_EQ(Text("mi_EditEditVrk"), QString::fromUtf8("Werkstoff &Ändern"));
  EXPECT_EQ(Text("mi_viewZugDruckSmith"), "Z&ug-Druck Smith");
}

TEST_F(MainWindowMenusTest, NewChangeIsTypedIntoTheEntryDialog) {
  // TodayText formats today with the settings' number format, so the expectations hold whatever
  // day the test runs.
  const std::string today = TodayText(settings.numbers);
  QString shownLog;
  // The outer handler fills the entry dialog and arms a second handler before OK, so the change
  // log viewer that follows is read and closed.
  WhenModal([today, &shownLog](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Änderung 1"));
    auto* date = dialog->findChild<QLineEdit*>("Edit_datum");
    EXPECT_EQ(date->text(), QString::fromStdString(today));
    // The typed date is overwritten by the button labelled with today, so the entry ends up dated
    // today.
    date->setText("01.01.2000");
    auto* button = dialog->findChild<QPushButton*>("Button_datum");
    EXPECT_EQ(button->text(), QString::fromStdString("<" + today));
    button->click();
    dialog->findChild<QLineEdit*>("Edit_aenderung")->setText(QString::fromUtf8("Maß 12"));
    dialog->findChild<QLineEdit*>("Edit_bearbeiter")->setText("MK");
    dialog->findChild<QPlainTextEdit*>("Memo_beschreibung")->setPlainText("x");
    dialog->findChild<QPushButton*>("Button_ok")->click();
    // Then the change log is shown on the screen.
    WhenModal([&shownLog](QWidget* viewer) {
      shownLog = viewer->findChild<QPlainTextEdit*>()->toPlainText();
      static_cast<QDialog*>(viewer)->reject();
    });
  });
  Item("mi_docuNewChange")->trigger();
  // A shown log line holds the change letter a, the date, the Edit_bearbeiter text and the change
  // text, padded with spaces.
  EXPECT_TRUE(shownLog.contains(QString::fromUtf8("  a          ") + QString::fromStdString(today) +
                                QString::fromUtf8("   MK       Maß 12")))
      << shownLog.toStdString();
  ASSERT_EQ(state.changeLog.ChangeCount(), 1);
  // The change text is stored through Oem; the date is today's from the button, not the one typed.
  EXPECT_EQ(state.changeLog.Entry(1), (ChangeEntry{Oem("Maß 12"), today, "MK", "x"}));
  EXPECT_TRUE(state.DataChanged);
}

TEST_F(MainWindowMenusTest, DrawingInfoTakesTextsUpToTheFirstEmptyRow) {
  settings.releaseFieldText = "Freigabe";
  // With the fourth approval's date empty, the Button4 click fills it, and today's date is
  // expected there afterwards.
  state.changeLog.Drawing().approvals[3].date = "";
  WhenModal([this](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Zeichnungsinfo");
    auto* approvals = dialog->findChild<QTableWidget*>("StringGrid1");
    // The fourth row's header is the configured release field text.
    EXPECT_EQ(approvals->verticalHeaderItem(3)->text(), "Freigabe");
    dialog->findChild<QPushButton*>("Button4")->click();
    approvals->setItem(1, 1, new QTableWidgetItem(QString::fromUtf8("Jürgens")));
    dialog->findChild<QLineEdit*>("Edit_ersatzfuer")->setText("Z-100");
    auto* texts = dialog->findChild<QTableWidget*>("StringGrid2");
    // Column 0 takes the x position and column 4 the text.
    const auto put = [texts](int row, const char* x, const char* text) {
      texts->setItem(row, 0, new QTableWidgetItem(x));
      texts->setItem(row, 4, new QTableWidgetItem(text));
    };
    put(0, "12,5", "Erste");
    put(2, "7", "Dritte");  // after an empty row 2: not taken
    dialog->findChild<QPushButton*>("Button_ok")->click();
  });
  Item("mi_docdrawinginfo")->trigger();
  const DrawingInfo& drawing = state.changeLog.Drawing();
  EXPECT_EQ(drawing.replaces, "Z-100");
  EXPECT_EQ(drawing.approvals[1].name, Oem("Jürgens"));
  EXPECT_EQ(drawing.approvals[3].date, TodayText(settings.numbers));
  // Rows are read up to the first empty one, so only row 0 counts; its "12,5" is read with a
  // decimal comma as 12.5.
  ASSERT_EQ(drawing.DrawingTextCount, 1);
  EXPECT_EQ(drawing.texts[0].x, 12.5);
  EXPECT_EQ(drawing.texts[0].text, "Erste");
  EXPECT_TRUE(state.DataChanged);
}

TEST_F(MainWindowMenusTest, FileNewCancelledAtTheTextLinesKeepsTheChangeLog) {
  // One change is put into the log before File New runs.
  ASSERT_TRUE(state.changeLog.AddEntry("01.01.2026"));
  // The log is reset for the new work, and comes back with the project when it is abandoned.
  int shownCount = -1;
  WhenModal([&](QWidget* dialog) {
    // Read inside the text-lines dialog, while File New has the log reset for new work.
    shownCount = state.changeLog.ChangeCount();
    dialog->findChild<QPushButton*>("Button_cancel")->click();
  });
  window.mi_fileNewClick();
  EXPECT_EQ(shownCount, 0);
  // After the cancel the earlier log with its one change is back.
  EXPECT_EQ(state.changeLog.ChangeCount(), 1);
}

}  // namespace
}  // namespace vrk1
