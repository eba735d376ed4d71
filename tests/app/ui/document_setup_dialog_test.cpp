/*
 * Exercises the document setup dialog TForm_confDoku over a five-entry array, with a fixture whose
 * scripted prompt backend answers file choosers from a queue and whose Prompts object supplies the
 * help handler and label hints. Each test builds a dialog from the fixture's entries, reaches its
 * widgets by object name, edits or clicks them, and then reads dialog.Entries() or the backend's
 * recorded events. Only the third entry is seeded, so the other four keep the default program and
 * an empty file.
 */
#include "app/ui/document_setup_dialog.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/command_flags.h"
#include "util/code_pages.h"
#include "util/prompts.h"
#include "util/scripted_prompts.h"

namespace vrk1 {
namespace {

using A = ScriptedAnswer;

class DocumentSetupTest : public ::testing::Test {
 protected:
  // Index 2 is the third entry, shown in group box 3; its file is stored through Oem while the
  // other four entries stay default-constructed.
  DocumentSetupTest() { entries[2] = {"libreoffice --calc", Oem("Maße.ods")}; }
  // Line edits are named Edit_ plus the kind plus a number counting from 1, so Edit(dialog,
  // "prog", 3) reaches entries[2]; a missing edit fails the test with kind and number in the
  // message.
  QLineEdit* Edit(const TForm_confDoku& dialog, const char* kind, int n) {
    auto* edit = dialog.findChild<QLineEdit*>(QString("Edit_%1%2").arg(kind).arg(n));
    EXPECT_NE(edit, nullptr) << kind << n;
    return edit;
  }
  // The name must belong to a QPushButton inside the dialog, since the found pointer is used at
  // once.
  void Click(const TForm_confDoku& dialog, const QString& name) {
    dialog.findChild<QPushButton*>(name)->click();
  }

  std::array<DocumentEntry, 5> entries;
  Settings settings;
  CommandFlags flags;
  ScriptedPromptBackend backend;
  // Declared after backend, flags and settings because members are built in declaration order, so
  // all three exist when Prompts is constructed from them.
  Prompts prompts{backend, flags, settings.numbers};
};

// Labels take their hints from help texts 2710 and 2720; the help button shows 2730 and
// is disabled while there is no help.
TEST_F(DocumentSetupTest, HintsAndHelpComeFromTheHelpTexts) {
  {
    // Built before any help handler is set, so there is no help to show and the help button comes
    // up disabled.
    TForm_confDoku dialog(nullptr, entries, prompts);
    EXPECT_FALSE(dialog.findChild<QPushButton*>("Button_help")->isEnabled());
  }
  std::vector<int> shown;
  // The handler records each topic the help button asks for; the mode is not looked at.
  prompts.SetHelpHandler([&](int mode, int topic) { shown.push_back(topic); });
  prompts.SetHintSource([](int topic) { return Oem("Hinweis ") + std::to_string(topic); });
  TForm_confDoku dialog(nullptr, entries, prompts);
  QStringList hints;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) {
    // Only labels with a tooltip are collected; five entries give five labels of each kind, hence
    // the counts of 5 below.
    if (!label->toolTip().isEmpty()) hints << label->text() + "=" + label->toolTip();
  }
  EXPECT_EQ(hints.count("Programm=Hinweis 2710"), 5);
  EXPECT_EQ(hints.count("Datei=Hinweis 2720"), 5);
  Click(dialog, "Button_help");
  EXPECT_EQ(shown, std::vector<int>{2730});
}

TEST_F(DocumentSetupTest, ShowsTheFiveEntriesInTheirBoxes) {
  TForm_confDoku dialog(nullptr, entries, prompts);
  EXPECT_EQ(dialog.windowTitle(), "Document Setup");
  for (int n = 1; n <= 5; ++n) {
    auto* box = dialog.findChild<QGroupBox*>(QString("GroupBox_document%1").arg(n));
    ASSERT_NE(box, nullptr) << n;
    EXPECT_EQ(box->title(), QString(" Document %1 ").arg(n));
    // The edit's grandparent is the group box, so each edit sits in an inner widget within its own
    // box.
    EXPECT_EQ(Edit(dialog, "prog", n)->parentWidget()->parentWidget(), box) << n;
    // Box 3 shows the program seeded into entries[2]; every other box shows the default xdg-open.
    EXPECT_EQ(Edit(dialog, "prog", n)->text(), n == 3 ? "libreoffice --calc" : "xdg-open");
  }
  // The Oem-stored file name comes back as UTF-8 text in the edit, with the ß intact.
  EXPECT_EQ(Edit(dialog, "file", 3)->text(), QString::fromUtf8("Maße.ods"));
  EXPECT_EQ(Edit(dialog, "file", 1)->text(), "");
}

TEST_F(DocumentSetupTest, OkTakesEveryFieldCutToFiftyCharacters) {
  TForm_confDoku dialog(nullptr, entries, prompts);
  // Five characters of prefix plus sixty p's make sixty-five, so OK stores the first fifty: /opt/
  // and forty-five p's.
  const QString longPath = "/opt/" + QString(60, 'p');
  Edit(dialog, "prog", 1)->setText(longPath);
  Edit(dialog, "file", 5)->setText(QString::fromUtf8("Übersicht Welle.pdf"));
  Click(dialog, "Button_ok");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Entries()[0].program, longPath.left(50).toStdString());
  EXPECT_EQ(dialog.Entries()[4].file, Oem("Übersicht Welle.pdf"));
  // An entry left untouched keeps its stored file through OK.
  EXPECT_EQ(dialog.Entries()[2].file, Oem("Maße.ods"));
}

TEST_F(DocumentSetupTest, CancelTakesNothing) {
  TForm_confDoku dialog(nullptr, entries, prompts);
  Edit(dialog, "prog", 2)->setText("okular");
  Click(dialog, "Button_cancel");
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  // After Cancel, Entries() still holds what the dialog started with, so the typed okular is not
  // taken.
  EXPECT_EQ(dialog.Entries()[1].program, "xdg-open");
}

TEST_F(DocumentSetupTest, FileChoiceStartsInTheEntrysFolderAndCancelKeepsTheEntry) {
  entries[1].file = "/home/k/zeichnungen/welle.pdf";
  TForm_confDoku dialog(nullptr, entries, prompts);
  // The queued file answer is used by the chooser behind Edit_prog2_browse, and its path replaces
  // the program text.
  backend.Queue(A::File("/usr/bin/okular"));
  Click(dialog, "Edit_prog2_browse");
  EXPECT_EQ(Edit(dialog, "prog", 2)->text(), "/usr/bin/okular");

  backend.Queue(A::Cancel());
  Click(dialog, "Edit_file2_browse");
  // The chooser opens in the folder of the entry's current file, the path without welle.pdf.
  EXPECT_EQ(backend.Events().back().folder, "/home/k/zeichnungen");
  EXPECT_EQ(Edit(dialog, "file", 2)->text(), "/home/k/zeichnungen/welle.pdf");
  // Both queued answers were used, so each browse click asked exactly once.
  EXPECT_TRUE(backend.AllAnswered());
}

}  // namespace
}  // namespace vrk1
