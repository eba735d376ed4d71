/*
 * Tests the picture form over a PictureBrowser loaded from a two-entry catalogue, with the draw
 * callback recording names. The combo box lists the browser's texts: two pictures plus five
 * commands, seven in all. The spin buttons step between pictures and stop at both ends. Choosing a
 * command entry runs it on the shown picture and refills the list.
 */
#include "help/ui/hilfebild_form.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <fstream>
#include <string>
#include <vector>

#include "help/picture_browser.h"
#include "support/temp_folder.h"
#include "util/platform/file_io.h"
#include "util/prompts.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

using A = ScriptedAnswer;

class HilfebildFormTest : public ::testing::Test {
 protected:
  HilfebildFormTest() {
    std::ofstream(folder / "vrk1.dbh") << "\"eins\",\"Erstes\"\n\"zwei\",\"Zweites\"\n";
    // The browser member is built before this body runs, so the catalogue is written after
    // construction but before Load.
    EXPECT_TRUE(browser.Load());
  }

  testing::TempFolder folder;
  ScriptedPromptBackend backend;
  PromptState flags;
  Settings settings;
  Prompts prompts{backend, flags, settings.numbers};
  std::vector<std::string> drawn;
  std::vector<int> helpShown;
  PictureBrowser browser{folder.String(), prompts, flags, settings,
                         [this](const std::string&, const std::string& name) {
                           drawn.push_back(name);
                           return true;
                         }};
};

TEST_F(HilfebildFormTest, ChoosingAndSteppingDrawPictures) {
  // Starts on picture 0, and the empty help handler leaves the help button disabled.
  TForm_hilfebild form(nullptr, browser, 0, {});
  EXPECT_EQ(form.windowTitle(), "Hilfebild");
  EXPECT_EQ(form.ComboBox_bild->count(), 7);
  EXPECT_EQ(form.ComboBox_bild->currentIndex(), 0);
  EXPECT_FALSE(form.findChild<QPushButton*>("Button_help")->isEnabled());
  form.SpinButton_down->click();
  form.SpinButton_down->click();  // already at the last picture
  form.SpinButton_up->click();
  form.SpinButton_up->click();  // already at the first
  emit form.ComboBox_bild->activated(1);
  // Down draws zwei, the second down draws nothing, up draws eins, the second up draws nothing,
  // and choosing entry 1 draws zwei again. Building the form drew nothing.
  EXPECT_EQ(drawn, (std::vector<std::string>{"zwei", "eins", "zwei"}));
  EXPECT_EQ(form.Shown(), 1);
  EXPECT_EQ(form.ComboBox_bild->currentIndex(), 1);
}

TEST_F(HilfebildFormTest, CommandsEditTheCatalogueAndListItAgain) {
  TForm_hilfebild form(nullptr, browser, 1, [this](int, int topic) { helpShown.push_back(topic); });
  // "Löschen" from the list deletes the shown picture after the question.
  backend.Queue(A::Question(YesNoCancelAnswer::Yes));
  // Index 3 is the second command, Löschen, after the two pictures and Erweitern. With picture 1
  // shown, zwei is deleted, the list drops to six and the current index falls back to 0.
  emit form.ComboBox_bild->activated(2 + 1);
  EXPECT_EQ(platform::ReadWholeFile(folder / "vrk1.dbh"), "\"eins\",\"Erstes\"\r\n");
  EXPECT_EQ(form.ComboBox_bild->count(), 6);
  EXPECT_EQ(form.ComboBox_bild->currentIndex(), 0);
  // The change button changes the shown picture.
  backend.Queue(A::Text("drei"));
  backend.Queue(A::Text("Drittes"));
  // Asks for a name, then a description; the new entry is listed with "drei" padded to eight
  // columns.
  form.findChild<QPushButton*>("Button_aendern")->click();
  EXPECT_EQ(form.ComboBox_bild->itemText(0), "drei    : Drittes");
  form.findChild<QPushButton*>("Button_help")->click();
  EXPECT_EQ(helpShown, std::vector<int>{kHelpPictureBrowser});
  EXPECT_TRUE(backend.AllAnswered());
}

}  // namespace
}  // namespace vrk1
