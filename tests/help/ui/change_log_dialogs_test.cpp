/*
 * Tests the change-entry and drawing-information dialogs by driving them as a user would.
 * WhenModal clicks a button once a dialog's exec loop has shown it. Text goes in as key events, so
 * width limits applied while typing are checked, not only those applied on OK. Fields hold OEM
 * bytes but show Unicode, so stored data uses Oem(...) and displayed text uses QString::fromUtf8.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "help/ui/change_entry_dialog.h"
#include "help/ui/drawing_info_dialog.h"
#include "support/modal.h"
#include "util/code_pages.h"

namespace vrk1 {
namespace {

using vrk1::testing::WhenModal;

TEST(ChangeEntryDialogTest, OkCutsTheDescriptionAndCancelTakesNothing) {
  const ChangeEntry entry{"alt", "01.01.2026", "AB", Oem("Beschreibung Ø")};
  std::vector<int> helped;
  // Passes the parent, the entry, the number shown in the title (7), today's date and a help
  // handler that records the topic requested.
  TForm_EinAend dialog(nullptr, entry, 7, "13.12.2026",
                       [&helped](int topic) { helped.push_back(topic); });
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Änderung 7"));
  auto* memo = dialog.findChild<QPlainTextEdit*>("Memo_beschreibung");
  EXPECT_EQ(memo->toPlainText(), QString::fromUtf8("Beschreibung Ø"));
  EXPECT_EQ(dialog.findChild<QLineEdit*>("Edit_aenderung")->maxLength(), 20);
  EXPECT_EQ(dialog.findChild<QLineEdit*>("Edit_bearbeiter")->maxLength(), 5);
  dialog.findChild<QPushButton*>("Button_help")->click();
  EXPECT_EQ(helped, std::vector<int>{3000});

  // 300 characters are over the 255 limit; setPlainText bypasses typing, so the cut happens only
  // on OK.
  memo->setPlainText(QString(300, QChar(0x00E4)));  // ä, one OEM byte each
  WhenModal([](QWidget* d) { d->findChild<QPushButton*>("Button_cancel")->click(); });
  // Cancel leaves Entry() equal to the entry passed in, even though the memo was edited.
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  EXPECT_EQ(dialog.Entry(), entry);

  WhenModal([](QWidget* d) { d->findChild<QPushButton*>("Button_ok")->click(); });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  // OK converts the memo to OEM and keeps the first 255 bytes; each ä is one byte, so 255 copies
  // remain. The untouched text field stays "alt".
  EXPECT_EQ(dialog.Entry().description, std::string(255, '\x84'));
  EXPECT_EQ(dialog.Entry().text, "alt");
}

// Types text key by key as a keyboard would (QTest::keyClicks takes ASCII only).
void Type(QWidget* field, const QString& text) {
  // The same key code goes with every character, because the field inserts the event's text; "ü"
  // therefore arrives as typed.
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
    QApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(c));
    QApplication::sendEvent(field, &release);
  }
}

// The editor field takes five characters, so "Müller" ends as "Mülle" and the tooltip names the
// limit. The memo stops at 255 of the 260 characters typed.
TEST(ChangeEntryDialogTest, FieldsRefuseCharactersBeyondTheirWidthAsTheyAreTyped) {
  TForm_EinAend dialog(nullptr, {}, 1, "13.12.2026", {});
  auto* editor = dialog.findChild<QLineEdit*>("Edit_bearbeiter");
  Type(editor, QString::fromUtf8("Müller"));
  EXPECT_EQ(editor->text(), QString::fromUtf8("Mülle"));
  EXPECT_EQ(editor->toolTip(), QString::fromUtf8("höchstens 5 Zeichen"));
  auto* memo = dialog.findChild<QPlainTextEdit*>("Memo_beschreibung");
  QTest::keyClicks(memo, QString(260, 'a'));
  EXPECT_EQ(memo->toPlainText().size(), 255);
  EXPECT_EQ(memo->toolTip(), QString::fromUtf8("höchstens 255 Zeichen"));
}

TEST(DrawingInfoDialogTest, GridCellsRefuseCharactersBeyondTheirWidth) {
  NumberSettings numbers;
  // "Freig." becomes the label of the last approval row, as the row labels checked below show.
  TForm_zeichInfo dialog(nullptr, {}, "Freig.", "13.12.2026", numbers, {});
  dialog.show();
  const auto type = [&](const char* grid, int row, int column, const QString& text) {
    auto* table = dialog.findChild<QTableWidget*>(grid);
    // Creates an item in an empty cell so that editItem has something to open.
    if (!table->item(row, column)) table->setItem(row, column, new QTableWidgetItem);
    table->setCurrentCell(row, column);
    table->editItem(table->item(row, column));
    // The open cell editor is a QLineEdit child of the table; without it the check fails and an
    // empty string is returned.
    auto* editor = table->findChild<QLineEdit*>();
    EXPECT_NE(editor, nullptr) << grid;
    if (!editor) return QString();
    QTest::keyClicks(editor, text);
    return editor->text();  // what the cell editor took as it was typed
  };
  // Row 1, column 1 of the approvals grid keeps 10 characters, and column 4 of the texts grid
  // keeps 80 of 90.
  EXPECT_EQ(type("StringGrid1", 1, 1, "Mustermann-Schulze"), "Mustermann");
  EXPECT_EQ(type("StringGrid2", 0, 4, QString(90, 'x')).size(), 80);
}

TEST(ChangeEntryDialogTest, HelpButtonNeedsAHelpHandler) {
  TForm_EinAend dialog(nullptr, {}, 1, "13.12.2026", {});
  // With no help handler the help button is disabled.
  EXPECT_FALSE(dialog.findChild<QPushButton*>("Button_help")->isEnabled());
}

TEST(DrawingInfoDialogTest, ShowsTheStoredInformation) {
  DrawingInfo drawing;
  drawing.replaces = "Z-1";
  drawing.approvals[0] = {"02.12.2026", "MK"};
  drawing.texts[0] = {12.5, 0.25, 3.5, 90, Oem("Maß")};
  drawing.texts[1] = {1, 2, 3, 4, "zwei"};
  // Only the first DrawingTextCount texts fill rows, so row 2 has no item at all.
  drawing.DrawingTextCount = 2;
  NumberSettings numbers;
  TForm_zeichInfo dialog(nullptr, drawing, "Freig.", "13.12.2026", numbers, {});
  EXPECT_EQ(dialog.findChild<QLineEdit*>("Edit_ersatzfuer")->text(), "Z-1");
  EXPECT_EQ(dialog.findChild<QLineEdit*>("Edit_ersetztdurch")->maxLength(), 15);
  auto* approvals = dialog.findChild<QTableWidget*>("StringGrid1");
  const QStringList rows = {"Bearb.", "Gepr.", "Norm", "Freig."};
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(approvals->verticalHeaderItem(row)->text(), rows[row]);
    EXPECT_EQ(dialog.findChild<QPushButton*>(QString("Button%1").arg(row + 1))->text(),
              "< 13.12.2026");
  }
  EXPECT_EQ(approvals->item(0, 1)->text(), "MK");
  auto* texts = dialog.findChild<QTableWidget*>("StringGrid2");
  EXPECT_EQ(texts->rowCount(), 8);
  EXPECT_EQ(texts->horizontalHeaderItem(3)->text(), "phi");
  EXPECT_EQ(texts->item(0, 0)->text(), "12.5");
  EXPECT_EQ(texts->item(0, 1)->text(), "0.25");
  EXPECT_EQ(texts->item(0, 4)->text(), QString::fromUtf8("Maß"));
  EXPECT_EQ(texts->item(2, 4), nullptr);

  // Unchanged, OK gives back what was shown.
  WhenModal([](QWidget* d) { d->findChild<QPushButton*>("Button_ok")->click(); });
  ASSERT_EQ(dialog.exec(), QDialog::Accepted);
  // OK without edits must return a DrawingInfo equal to the input, so reading cells back loses
  // nothing: "12.5" and "0.25" return as 12.5 and 0.25.
  EXPECT_EQ(dialog.Drawing(), drawing);
}

}  // namespace
}  // namespace vrk1
