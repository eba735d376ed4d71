#include "diagrams/ui/stress_input_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "diagrams/stress_input.h"
#include "util/number_settings.h"
#include "util/prompts.h"
#include "util/scripted_prompts.h"
#include "util/ui/command_flags.h"

namespace vrk1 {
namespace {

class StressDialogTest : public ::testing::Test {
 protected:
  void Open() {
    dialog = std::make_unique<TForm_vrk1sigma>(
        nullptr, stress, numbers, flags, prompts,
        [this](int mode, int topic) { helps.push_back(mode * 10000 + topic); });
    dialog->show();
  }
  QLineEdit* Edit(const char* name) { return dialog->findChild<QLineEdit*>(name); }
  QPushButton* Button(const char* name) { return dialog->findChild<QPushButton*>(name); }
  QRadioButton* Radio(const char* name) { return dialog->findChild<QRadioButton*>(name); }

  StressInput stress;
  NumberSettings numbers;
  CommandFlags flags;
  ScriptedPromptBackend backend;
  Prompts prompts{backend, flags, numbers};
  std::vector<int> helps;
  std::unique_ptr<TForm_vrk1sigma> dialog;
};

TEST_F(StressDialogTest, ShowsTheStressInputInMeanAmplitudeMode) {
  stress = {100, 50, kLoadTorsion};
  Open();
  EXPECT_EQ(dialog->windowTitle(), "VRK1");
  EXPECT_EQ(Edit("Edit_sigmam")->text(), "100");
  EXPECT_EQ(Edit("Edit_sigmaa")->text(), "50");
  EXPECT_EQ(Edit("Edit_sigmau")->text(), "50");
  EXPECT_EQ(Edit("Edit_sigmao")->text(), "150");
  EXPECT_TRUE(Edit("Edit_sigmam")->isEnabled());
  EXPECT_FALSE(Edit("Edit_sigmau")->isEnabled());
  EXPECT_TRUE(Radio("RadioGroup1_0")->isChecked());
  EXPECT_TRUE(Radio("RadioGroup2_2")->isChecked());
  EXPECT_EQ(dialog->findChild<QLabel*>("Label_sigmao2")->text(), "MPa");
}

TEST_F(StressDialogTest, LowerUpperModeComputesMeanAndAmplitude) {
  Open();
  Radio("RadioGroup1_1")->click();
  EXPECT_FALSE(Edit("Edit_sigmam")->isEnabled());
  EXPECT_TRUE(Edit("Edit_sigmau")->isEnabled());
  Edit("Edit_sigmau")->setText("-100");
  Edit("Edit_sigmao")->setText("300");
  EXPECT_EQ(Edit("Edit_sigmam")->text(), "100");
  EXPECT_EQ(Edit("Edit_sigmaa")->text(), "200");
  EXPECT_TRUE(Button("Button_ok")->isEnabled());
  Edit("Edit_sigmau")->setText("300");
  Edit("Edit_sigmao")->setText("-100");
  EXPECT_FALSE(Button("Button_ok")->isEnabled());
  EXPECT_TRUE(Button("Button_cancel")->isEnabled());
}

TEST_F(StressDialogTest, OkStoresNewtonPerSquareMillimetreAndTheLoadCase) {
  numbers.UnitSystem = 1;
  Open();
  EXPECT_EQ(dialog->findChild<QLabel*>("Label_sigmam2")->text(), "psi");
  Edit("Edit_sigmam")->setText("14503.7");
  Edit("Edit_sigmaa")->setText("0");
  Radio("RadioGroup2_0")->click();
  flags.AbortFlag = true;
  Button("Button_ok")->click();
  EXPECT_FALSE(flags.AbortFlag);
  EXPECT_DOUBLE_EQ(stress.meanStress, 100);
  EXPECT_EQ(stress.amplitude, 0);
  EXPECT_EQ(stress.loadCase, kLoadTension);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(StressDialogTest, CancelLeavesTheInputAndSetsAbort) {
  stress = {100, 50, kLoadBending};
  Open();
  Edit("Edit_sigmam")->setText("999");
  Button("Button_cancel")->click();
  EXPECT_TRUE(flags.AbortFlag);
  EXPECT_EQ(stress.meanStress, 100);
}

TEST_F(StressDialogTest, PsiButtonStoresTheShownValuesAndSwitchesTheProgram) {
  stress = {10, 5, kLoadBending};
  Open();
  Radio("RadioGroup2_2")->click();
  Radio("RadioGroup1_1")->click();
  Radio("RadioGroup1_0")->click();
  Edit("Edit_sigmam")->setText("100");
  Button("Button_psi")->click();
  EXPECT_EQ(numbers.UnitSystem, 1);
  EXPECT_EQ(stress.meanStress, 100);
  EXPECT_EQ(stress.amplitude, 5);
  EXPECT_EQ(Edit("Edit_sigmam")->text(), "14504");
  EXPECT_EQ(dialog->findChild<QLabel*>("Label_sigmau2")->text(), "psi");
  EXPECT_TRUE(Radio("RadioGroup2_2")->isChecked());
  Button("Button_cancel")->click();
  EXPECT_EQ(stress.meanStress, 100);  // stored by the button despite Cancel
  EXPECT_EQ(numbers.UnitSystem, 1);
}

TEST_F(StressDialogTest, HelpButtonsShowTopic9020) {
  Open();
  flags.AbortFlag = true;
  Button("Button_help")->click();
  Button("Button_hilfebild")->click();
  EXPECT_EQ(helps, (std::vector<int>{kHelpText * 10000 + 9020, kHelpPicture * 10000 + 9020}));
  EXPECT_FALSE(flags.AbortFlag);
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(StressDialogTest, RefusedEntriesDisableOkSayWhyAndBlankTheDerivedPair) {
  struct Case {
    int mode;
    const char* first;    // σm or σu
    const char* second;   // σa or σo
    const char* message;  // UTF-8, the start of the line below the fields
    const char* derived;  // an edit of the greyed pair
  };
  const Case cases[] = {
      {0, "abc", "20", "Mittelspannung Sigma m bzw. tau m: \"abc\" ist keine Zahl !",
       "Edit_sigmau"},
      {0, "100", "-5", "Ausschlagspannung Sigma a bzw. tau a: Gültiger Wertebereich: 0 ..",
       "Edit_sigmao"},
      {1, "50", "x", "Oberspannung Sigma o bzw. tau o: \"x\" ist keine Zahl !", "Edit_sigmam"},
      {1, "300", "-100", "Die Unterspannung ist größer als die Oberspannung", "Edit_sigmaa"},
      {0, "6000", "20",
       "Mittelspannung Sigma m bzw. tau m: Gültiger Wertebereich: -5000 .. 5000 MPa !",
       "Edit_sigmau"},
  };
  for (const Case& c : cases) {
    stress = {};
    stress.meanStress = 7;
    Open();
    Radio(c.mode == 0 ? "RadioGroup1_0" : "RadioGroup1_1")->click();
    const char* first = c.mode == 0 ? "Edit_sigmam" : "Edit_sigmau";
    const char* second = c.mode == 0 ? "Edit_sigmaa" : "Edit_sigmao";
    Edit(first)->setText(c.first);
    Edit(second)->setText(c.second);
    const QString message = dialog->findChild<QLabel*>("Label_message")->text();
    EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.message))) << message.toStdString();
    EXPECT_FALSE(Button("Button_ok")->isEnabled()) << c.first << " " << c.second;
    EXPECT_EQ(Edit(c.derived)->text(), "") << c.derived;
    Button("Button_ok")->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(stress.meanStress, 7);

    Edit(first)->setText("10");
    Edit(second)->setText("30");
    EXPECT_TRUE(Button("Button_ok")->isEnabled());
    EXPECT_EQ(dialog->findChild<QLabel*>("Label_message")->text(), "");
    EXPECT_NE(Edit(c.derived)->text(), "");
  }
}

TEST_F(StressDialogTest, UpperStressIsLabelledAsTheMaximum) {
  Open();
  EXPECT_EQ(dialog->findChild<QLabel*>("Label_sigmao")->text(),
            "Oberspannung Sigma o bzw. tau o (max)");
}

TEST_F(StressDialogTest, ThousandsPointIsAskedAboutWhenOkIsPressed) {
  stress = {100, 50, kLoadBending};
  Open();
  Edit("Edit_sigmam")->setText("1.200");
  Edit("Edit_sigmaa")->setText("300");
  // Before the question the lower and upper stress read it as OK goes on to offer it.
  EXPECT_EQ(Edit("Edit_sigmau")->text(), "900");
  EXPECT_EQ(Edit("Edit_sigmao")->text(), "1500");
  backend.Queue(ScriptedAnswer::Button(1));  // Nein: the field is left to be mended
  Button("Button_ok")->click();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(stress.meanStress, 100);
  EXPECT_EQ(dialog->focusWidget(), Edit("Edit_sigmam"));
  backend.Queue(ScriptedAnswer::Button(0));
  Button("Button_ok")->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(Edit("Edit_sigmam")->text(), "1200");
  EXPECT_EQ(Edit("Edit_sigmao")->text(), "1500");
  EXPECT_DOUBLE_EQ(stress.meanStress, 1200);
  ASSERT_EQ(backend.Events().size(), 2u);
  EXPECT_EQ(backend.Events()[1].text, "1.200 als 1200 verstehen?");
}

}  // namespace
}  // namespace vrk1
