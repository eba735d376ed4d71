/*
 * Tests for the PLOTRUN settings dialog TForm_confplotrun and for EditPlotrunCommandLine. The
 * fixture builds the form from settings whose temp and run folder are /tmp/v, scripted prompts,
 * and the start line "wplotrun old". Its helpers find named child widgets, type into line edits
 * and click buttons in named radio groups. The tests check four things: the start line stays until
 * a field changes, which widgets are enabled by the format and interface choices, how fitting and
 * file choices change the rebuilt line, and that the modal call returns the line on OK and nothing
 * on cancel.
 */
#include "cad/ui/plotrun_settings_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/modal.h"
#include "util/prompt_state.h"
#include "util/prompts.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

class ConfPlotrunTest : public ::testing::Test {
 protected:
  // Looks a child up by object name. A missing widget records a failure naming it but still
  // returns nullptr, and every caller dereferences the result directly.
  template <typename T>
  T* Find(const char* name) {
    T* widget = form.findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  std::string Shown() { return Find<QLabel>("Label_commandline")->text().toStdString(); }
  // Selecting all first makes keyClicks replace the field's text instead of adding to it. Real key
  // events go through the form's change handling, so the shown line is rebuilt as if the user had
  // typed.
  void Type(const char* edit, const char* text) {
    QLineEdit* line = Find<QLineEdit>(edit);
    line->selectAll();
    QTest::keyClicks(line, text);
  }
  // Groups are looked up as "<group>_buttons". For example, Pick("RadioGroup_d", 2) clicks the
  // button with id 2 in RadioGroup_d_buttons.
  void Pick(const char* group, int id) {
    Find<QButtonGroup>((std::string(group) + "_buttons").c_str())->button(id)->click();
  }

  // Members are built in declaration order, and prompts and form refer to the earlier ones. The
  // settings must therefore come first and already carry /tmp/v when the form reads them.
  Settings settings = [] {
    Settings s;
    s.tempFolder = "/tmp/v";
    s.runFolder = s.tempFolder;
    return s;
  }();
  PromptState flags;
  ScriptedPromptBackend backend;
  Prompts prompts{backend, flags, settings.numbers};
  TForm_confplotrun form{nullptr, settings, prompts, "wplotrun old"};
};

TEST_F(ConfPlotrunTest, ShowsTheGivenLineUntilAFieldChanges) {
  EXPECT_EQ(form.windowTitle(), "PLOTRUN");
  EXPECT_EQ(Shown(), "wplotrun old");
  EXPECT_EQ(form.ResultText(), "wplotrun old");
  // After one typed change the label no longer shows the start line. It shows the line rebuilt
  // from all fields: program path, the temp folder plus "/plotrun", the default /CHPL, and /X with
  // the typed value.
  Type("Edit_xnull", "12,5");
  EXPECT_EQ(Shown(), "/opt/plotrun/wplotrun /tmp/v/plotrun /CHPL /X12,5");
  EXPECT_EQ(form.ResultText(), Shown());
}

TEST_F(ConfPlotrunTest, EnablingFollowsFormatAndInterface) {
  EXPECT_FALSE(Find<QComboBox>("ComboBox_psfont")->isEnabled());
  EXPECT_TRUE(Find<QLineEdit>("Edit_lpt")->isEnabled());
  EXPECT_FALSE(Find<QLineEdit>("Edit_com")->isEnabled());
  EXPECT_FALSE(Find<QLineEdit>("Edit_outdir")->isEnabled());
  // Button 1 of the format group gives /CPS and enables the font box. Button 0 of RadioGroup_d
  // enables the COM field, whose value then shows in the line.
  Pick("RadioGroup_outcode", 1);
  EXPECT_TRUE(Find<QComboBox>("ComboBox_psfont")->isEnabled());
  Pick("RadioGroup_d", 0);
  EXPECT_TRUE(Find<QLineEdit>("Edit_com")->isEnabled());
  Type("Edit_com", "2");
  EXPECT_EQ(Shown(), "/opt/plotrun/wplotrun /tmp/v/plotrun /CPS /D1 /P3 /T");
  // With no font chosen, /T stands alone; choosing entry 12 appends its name to it.
  Find<QComboBox>("ComboBox_psfont")->setCurrentIndex(12);
  EXPECT_EQ(Shown(), "/opt/plotrun/wplotrun /tmp/v/plotrun /CPS /D1 /P3 /TCourier");
  // Id 2 enables the output folder and disables the COM field again.
  Pick("RadioGroup_d", 2);
  EXPECT_TRUE(Find<QLineEdit>("Edit_outdir")->isEnabled());
  EXPECT_FALSE(Find<QLineEdit>("Edit_com")->isEnabled());
}

TEST_F(ConfPlotrunTest, FittingSetsTheScaleToZero) {
  // Fitting writes 0 into the scale field and disables it. In the line the scale then appears as
  // /M* rather than a number.
  Find<QCheckBox>("CheckBox_scale")->click();
  EXPECT_EQ(Find<QLineEdit>("Edit_scale")->text(), "0");
  EXPECT_FALSE(Find<QLineEdit>("Edit_scale")->isEnabled());
  Find<QCheckBox>("CheckBox_rotate")->click();
  EXPECT_EQ(Shown(), "/opt/plotrun/wplotrun /tmp/v/plotrun /CHPL /M* /R");
}

// The program and the folder are asked for through the prompts, as every file choice is:
// what the user picks stands in the field and in the command line; a cancel keeps both.
TEST_F(ConfPlotrunTest, TheProgramAndTheFolderAreChosenThroughThePrompts) {
  Pick("RadioGroup_d", 2);
  // Each answer is queued before the click that asks for it. AllAnswered confirms that every
  // queued answer was used, three in all.
  backend.Queue(ScriptedAnswer::File("/opt/plotrun2/wplotrun"));
  Find<QPushButton>("Button_plotrunpath")->click();
  backend.Queue(ScriptedAnswer::File("/srv/plots"));
  Find<QPushButton>("Button_outDir")->click();
  // The cancelled third prompt must leave the program path and the line as the first prompt set
  // them.
  backend.Queue(ScriptedAnswer::Cancel());
  Find<QPushButton>("Button_plotrunpath")->click();
  EXPECT_TRUE(backend.AllAnswered());
  const std::vector<ScriptedEvent> asked = backend.Events();
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].caption, "PLOTRUN");
  EXPECT_EQ(asked[0].kind, "open");
  EXPECT_EQ(asked[0].folder, "/opt/plotrun");  // where the program named before lies
  EXPECT_EQ(asked[1].kind, "folder");
  // The folder prompt starts in the temp folder, because the output folder field has no other
  // value yet.
  EXPECT_EQ(asked[1].folder, "/tmp/v");
  EXPECT_EQ(Find<QLineEdit>("Edit_plotrunPath")->text(), "/opt/plotrun2/wplotrun");
  EXPECT_EQ(Find<QLineEdit>("Edit_outdir")->text(), "/srv/plots");
  // An rfind at position 0 is a starts-with test: the line must begin with the chosen program and
  // a space.
  EXPECT_EQ(Shown().rfind("/opt/plotrun2/wplotrun ", 0), 0u) << Shown();
}

// EditPlotrunCommandLine blocks until its dialog closes. WhenModal registers the clicks to run on
// the modal widget once it shows.
TEST(EditPlotrunCommandLineTest, OkKeepsTheShownLineAndCancelNothing) {
  Settings settings;
  settings.tempFolder = "/t";
  settings.runFolder = settings.tempFolder;
  PromptState flags;
  ScriptedPromptBackend backend;
  Prompts prompts{backend, flags, settings.numbers};
  testing::WhenModal([](QWidget* modal) {
    modal->findChild<QCheckBox*>("CheckBox_rotate")->click();
    modal->findChild<QPushButton*>("Button_ok")->click();
  });
  // Clicking rotate is a field change, so the rebuilt line replaces the start line "x" and uses
  // the temp folder /t.
  EXPECT_EQ(EditPlotrunCommandLine(nullptr, settings, prompts, "x"),
            "/opt/plotrun/wplotrun /t/plotrun /CHPL /R");
  testing::WhenModal(
      [](QWidget* modal) { modal->findChild<QPushButton*>("Button_cancel")->click(); });
  // Cancel yields nullopt, not the unchanged start line.
  EXPECT_EQ(EditPlotrunCommandLine(nullptr, settings, prompts, "x"), std::nullopt);
}

}  // namespace
}  // namespace vrk1
