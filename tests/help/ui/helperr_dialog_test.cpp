/*
 * Tests the error-description dialog and the MakeDescriptionDialog wrapper against help/vrk1.err.
 * That file holds one entry as three lines: message, cause and remedy. The wrapper shows the
 * dialog modally and asks "Save Changes ?" only when a field changed; only Yes rewrites the file,
 * with the edited line in place.
 */
#include "help/ui/helperr_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/modal.h"
#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/prompts.h"
#include "util/scripted_prompts.h"

namespace vrk1 {
namespace {

namespace fs = std::filesystem;
using A = ScriptedAnswer;
using vrk1::testing::WhenModal;

class HelperrTest : public ::testing::Test {
 protected:
  // Written as OEM bytes with LF ends, the form the save is expected to keep.
  HelperrTest() {
    fs::create_directories(root / "help");
    fs::create_directories(root / "temp");
    std::ofstream(root / "help" / "vrk1.err", std::ios::binary)
        << Oem("Re = 0 !\nStreckgrenze fehlt\nRe im Datenblatt eintragen\n");
  }

  std::string File() const {
    std::ifstream in(root / "help" / "vrk1.err", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  vrk1::testing::TempFolder folder;
  const fs::path root = folder.Path();
  ScriptedPromptBackend backend;
  PromptState flags;
  NumberSettings numbers;
  Prompts prompts{backend, flags, numbers};
  // Built over the help and temp folders; Find looks an entry up by its message text.
  MessageDescriptions descriptions{(root / "help").string(), (root / "temp").string()};
};

TEST_F(HelperrTest, ShowsTheDescriptionWithUmlauts) {
  Thelperr dialog(nullptr, numbers, prompts, descriptions, {});
  // Takes message, cause and remedy. The cause is shown decoded from OEM, and filling the fields
  // does not count as a change.
  dialog.SetDescription({"Re = 0 !", Oem("Streckgrenze für Stahl"), "x"});
  EXPECT_EQ(dialog.windowTitle(), "Fehlermeldung");
  EXPECT_EQ(dialog.findChild<QLineEdit*>("Edit_meldung")->text(), "Re = 0 !");
  EXPECT_EQ(dialog.findChild<QPlainTextEdit*>("Memo_ursache")->toPlainText(),
            QString::fromUtf8("Streckgrenze für Stahl"));
  EXPECT_FALSE(dialog.Changed());
  EXPECT_FALSE(dialog.findChild<QPushButton*>("Button_help")->isEnabled());
}

TEST_F(HelperrTest, EditedDescriptionIsSavedOnYes) {
  const DescriptionDialog show =
      MakeDescriptionDialog(nullptr, {}, numbers, prompts, descriptions, {});
  backend.Queue(A::Question(YesNoCancelAnswer::Yes));
  WhenModal([](QWidget* w) {
    w->findChild<QPlainTextEdit*>("Memo_abhilfe")->setPlainText(QString::fromUtf8("Wert größer 0"));
    w->findChild<QPushButton*>("Button_ok")->click();
  });
  // Opens the dialog modally; the queued WhenModal action edits the remedy and presses OK.
  show(descriptions.Find("Re = 0 !").description);
  EXPECT_EQ(backend.Events()[0].text, "Save Changes ?");
  // Only the third line differs, so the rewrite keeps the other lines and their order.
  EXPECT_EQ(File(), Oem("Re = 0 !\nStreckgrenze fehlt\nWert größer 0\n"));
}

TEST_F(HelperrTest, UnchangedDescriptionClosesWithoutQuestion) {
  const DescriptionDialog show =
      MakeDescriptionDialog(nullptr, {}, numbers, prompts, descriptions, {});
  WhenModal([](QWidget* w) { w->findChild<QPushButton*>("Button_ok")->click(); });
  show(descriptions.Find("Re = 0 !").description);
  // With nothing edited no question is asked, so no event is recorded.
  EXPECT_TRUE(backend.Events().empty());
}

TEST_F(HelperrTest, NoOrCancelKeepsTheFile) {
  const DescriptionDialog show =
      MakeDescriptionDialog(nullptr, {}, numbers, prompts, descriptions, {});
  const std::string before = File();
  // Each pass queues one answer, and AllAnswered confirms both questions were asked; neither No
  // nor Cancel writes the file.
  for (YesNoCancelAnswer answer : {YesNoCancelAnswer::No, YesNoCancelAnswer::Cancel}) {
    backend.Queue(A::Question(answer));
    WhenModal([](QWidget* w) {
      w->findChild<QPlainTextEdit*>("Memo_ursache")->setPlainText("anders");
      w->findChild<QPushButton*>("Button_ok")->click();
    });
    show(descriptions.Find("Re = 0 !").description);
    EXPECT_EQ(File(), before) << static_cast<int>(answer);
  }
  EXPECT_TRUE(backend.AllAnswered());
}

}  // namespace
}  // namespace vrk1
