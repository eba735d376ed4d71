#include "util/ui/qt_prompts.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "support/modal.h"
#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/prompts.h"

namespace vrk1 {
namespace {

using vrk1::testing::WhenModal;

class QtPromptsTest : public ::testing::Test {
 protected:
  QtPromptsTest() {
    mainWindow.setGeometry(100, 100, 800, 600);
    mainWindow.show();
  }
  QMainWindow mainWindow;
  QtPromptBackend backend{&mainWindow, [] { return DialogScale{100, 100}; }};
  PromptState flags;
  NumberSettings numbers;
  Prompts prompts{backend, flags, numbers};
};

TEST_F(QtPromptsTest, SaveDialogOpensInTheFolderWithTheNameProposed) {
  vrk1::testing::TempFolder folder;
  QString shownFolder, shownName, shownFilter;
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    modal->grab().save(QString(VRK1_PICTURE_DIR) + "/speichern_cad.png");
    shownFolder = dialog->directory().absolutePath();
    shownName = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
    shownFilter = dialog->selectedNameFilter();
    dialog->reject();
  });
  const FileDialogRequest request{"SVG-Zeichnung speichern", folder.String(), "SVG (*.svg)",
                                  "welle.svg"};
  EXPECT_EQ(prompts.AskSaveFile(request), std::nullopt);
  EXPECT_EQ(shownFolder.toStdString(), folder.String());
  EXPECT_EQ(shownName, "welle.svg");
  EXPECT_EQ(shownFilter, "SVG (*.svg)");
}

TEST_F(QtPromptsTest, MoreThanSevenOptionsUseAListBoxAndEnterChooses) {
  for (int i = 1; i <= 8; ++i) prompts.Options().Set(i, "Werkstoff " + std::to_string(i));
  int choice = 2;
  bool sawList = false;
  WhenModal([&](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Auswahl");
    auto* list = dialog->findChild<QListWidget*>("ListBox_auswahl");
    sawList = list != nullptr;
    if (!list) return;
    EXPECT_EQ(list->count(), 8);
    EXPECT_EQ(list->currentRow(), 1);
    list->setCurrentRow(6);
    QTest::keyClick(list, Qt::Key_Return);
  });
  EXPECT_TRUE(prompts.AskChoice("Werkstoff?", 8, choice));
  EXPECT_TRUE(sawList);
  EXPECT_EQ(choice, 7);
}

TEST_F(QtPromptsTest, SevenOptionsUseARadioGroupOfFixedHeight) {
  for (int i = 1; i <= 7; ++i) prompts.Options().Set(i, "Option");
  int choice = 0;
  WhenModal([&](QWidget* dialog) {
    EXPECT_EQ(dialog->findChild<QListWidget*>(), nullptr);
    auto* group = dialog->findChild<QGroupBox*>("RadioGroup_auswahl");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->height(), 25 * 7 + 25);
    const auto buttons = group->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 7);
    EXPECT_TRUE(buttons[0]->isChecked());
    buttons[4]->setChecked(true);
    dialog->findChild<QPushButton*>("Button_ok")->click();
  });
  EXPECT_TRUE(prompts.AskChoice("?", 7, choice));
  EXPECT_EQ(choice, 5);
}

TEST_F(QtPromptsTest, EscapeCancelsAndHelpButtonsNeedHelp) {
  std::string value = "alt";
  WhenModal([&](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Eingabe");
    EXPECT_FALSE(dialog->findChild<QPushButton*>("Button_helptext")->isEnabled());
    EXPECT_FALSE(dialog->findChild<QPushButton*>("Button_helppicture")->isEnabled());
    auto* edit = dialog->findChild<QLineEdit*>("Edit_eingabe");
    edit->setText("neu");
    QTest::keyClick(edit, Qt::Key_Escape);
  });
  EXPECT_TRUE(prompts.AskText("Name", 20, value).IsCancelled());
  EXPECT_EQ(value, "alt");
}

TEST_F(QtPromptsTest, TextDialogLimitsLengthAndReturnsOem) {
  std::string value;
  WhenModal([&](QWidget* dialog) {
    auto* edit = dialog->findChild<QLineEdit*>("Edit_eingabe");
    EXPECT_EQ(edit->maxLength(), 8);
    EXPECT_EQ(dialog->findChild<QLabel*>("Label_prompt")->width(), 300);
    edit->insert(QString::fromUtf8("Müller-Lüdenscheidt"));
    QTest::keyClick(edit, Qt::Key_Return);
  });
  EXPECT_TRUE(prompts.AskText("Benutzer", 8, value));
  EXPECT_EQ(value, Oem("Müller-L"));
}

TEST_F(QtPromptsTest, YesNoOffersJaAndNein) {
  char answer = 'n';
  WhenModal([&](QWidget* dialog) {
    const auto buttons = dialog->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->text(), "&Ja");
    EXPECT_TRUE(buttons[1]->isChecked());
    buttons[0]->setChecked(true);
    dialog->findChild<QPushButton*>("Button_ok")->click();
  });
  EXPECT_TRUE(prompts.AskYesNo("Weiter ?", answer));
  EXPECT_EQ(answer, 'J');
}

TEST_F(QtPromptsTest, DialogIsCentredOverTheMainWindowBelowItsMiddle) {
  std::string value;
  WhenModal([&](QWidget* dialog) {
    const QRect main = mainWindow.frameGeometry();
    EXPECT_NEAR(dialog->geometry().center().x(), main.center().x(), 2);
    EXPECT_NEAR(dialog->geometry().center().y(), main.center().y() + 20, 2);
    dialog->close();
  });
  EXPECT_TRUE(prompts.AskText("?", 5, value).IsCancelled());
}

TEST_F(QtPromptsTest, ErrorMessageBoxIsCaptionedFehler) {
  WhenModal([&](QWidget* box) {
    EXPECT_EQ(box->windowTitle(), "Fehler : ");
    box->findChild<QPushButton*>()->click();
  });
  prompts.ErrorMessage("kaputt");
}

TEST_F(QtPromptsTest, OnlyTheStoppingBoxCarriesTheErrorIcon) {
  for (const bool error : {false, true}) {
    WhenModal([&](QWidget* widget) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->icon(), error ? QMessageBox::Critical : QMessageBox::NoIcon);
      box->findChild<QPushButton*>()->click();
    });
    if (error) {
      backend.ShowError("Programm angehalten.", "Fehler Nr. 210");
    } else {
      backend.ShowMessage("Hinweis", "x");
    }
  }
}

TEST_F(QtPromptsTest, QuestionWithButtonsAnswersTheButtonPressedAndEscapeSaysNein) {
  const std::vector<std::string> buttons = {"&Ja", "&Nein", Utf8ToCp1252("Speichern &unter…")};
  QStringList captions;
  WhenModal([&](QWidget* box) {
    EXPECT_EQ(box->windowTitle(), "VRK1");
    for (auto* button : box->findChildren<QPushButton*>()) captions << button->text();
    for (auto* button : box->findChildren<QPushButton*>()) {
      if (button->text() == QString::fromUtf8("Speichern &unter…")) button->click();
    }
  });
  EXPECT_EQ(prompts.AskButtons("Bisherige Eingaben verwerfen ?", buttons), 2);
  EXPECT_TRUE(captions.contains("&Ja"));
  EXPECT_TRUE(captions.contains("&Nein"));
  WhenModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
  EXPECT_EQ(prompts.AskButtons("Bisherige Eingaben verwerfen ?", buttons), 1);  // Nein
  WhenModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
  EXPECT_TRUE(prompts.AskQuestion("1.200 als 1200 verstehen?"));  // Ja is the default
}

}  // namespace
}  // namespace vrk1
