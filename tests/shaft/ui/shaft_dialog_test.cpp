#include "shaft/ui/shaft_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "shaft/readme_example.h"
#include "util/code_pages.h"
#include "util/number_settings.h"
#include "util/prompt_state.h"
#include "util/prompts.h"
#include "util/scripted_prompts.h"
#include "util/ui/display_text.h"

namespace vrk1 {
namespace {

class ShaftDialogTest : public ::testing::Test {
 protected:
  void Open() {
    dialog = std::make_unique<TForm_welle>(
        nullptr, shaft, material, numbers, prompts,
        [this](int mode, int topic) { helps.push_back(mode * 10000 + topic); });
    dialog->show();
  }
  QLineEdit* Edit(const char* name) { return dialog->findChild<QLineEdit*>(name); }
  QComboBox* Combo(const char* name) { return dialog->findChild<QComboBox*>(name); }
  QPushButton* Button(const char* name) { return dialog->findChild<QPushButton*>(name); }
  QRadioButton* Radio(const char* name) { return dialog->findChild<QRadioButton*>(name); }
  QString Result() { return dialog->findChild<QLabel*>("Label_ergebnis")->text(); }

  // The README's example typed in.
  void TypeShoulder() {
    Combo("ComboBox_kerbform")->setCurrentIndex(static_cast<int>(NotchKind::Shoulder));
    Edit("Edit_d")->setText("50");
    Edit("Edit_D")->setText("60");
    Edit("Edit_r")->setText("2");
    Edit("Edit_rz")->setText("6.3");
    Edit("Edit_ba")->setText("1500");
    Edit("Edit_tm")->setText("2000");
    Edit("Edit_ta")->setText("500");
  }

  std::optional<ShaftInput> shaft;
  CurrentMaterial material = testing::ReadmeSteel();
  NumberSettings numbers;
  PromptState flags;
  ScriptedPromptBackend backend;
  Prompts prompts{backend, flags, numbers};
  std::vector<int> helps;
  std::unique_ptr<TForm_welle> dialog;
};

TEST_F(ShaftDialogTest, OpensOnANewCheckWithOnlyTheFieldsOfTheNotch) {
  Open();
  EXPECT_EQ(dialog->windowTitle(), "Wellennachweis nach DIN 743");
  EXPECT_EQ(Combo("ComboBox_kerbform")->currentText(), "ohne Kerbe");
  EXPECT_EQ(Edit("Edit_smin")->text(), "1.2");
  EXPECT_TRUE(Radio("RadioGroup_ueberlast_0")->isChecked());
  EXPECT_TRUE(Edit("Edit_d")->isEnabled());
  for (const char* name : {"Edit_D", "Edit_r", "Edit_t", "Edit_bohrung", "Edit_betasigma",
                           "Edit_betatau", "Edit_kv"}) {
    EXPECT_FALSE(Edit(name)->isEnabled()) << name;
  }
  EXPECT_FALSE(Button("Button_entfernen")->isEnabled());
  const struct {
    NotchKind kind;
    std::vector<const char*> open;
  } kinds[] = {{NotchKind::Shoulder, {"Edit_D", "Edit_r"}},
               {NotchKind::Groove, {"Edit_r", "Edit_t"}},
               {NotchKind::RetainingRing, {"Edit_t", "Edit_betasigma", "Edit_betatau"}},
               {NotchKind::CrossBore, {"Edit_bohrung", "Edit_betasigma", "Edit_betatau"}},
               {NotchKind::ByHand, {"Edit_betasigma", "Edit_betatau"}},
               {NotchKind::Keyway, {}}};
  for (const auto& k : kinds) {
    Combo("ComboBox_kerbform")->setCurrentIndex(static_cast<int>(k.kind));
    for (const char* name : k.open) EXPECT_TRUE(Edit(name)->isEnabled()) << name;
    EXPECT_EQ(Combo("ComboBox_passfedern")->isEnabled(), k.kind == NotchKind::Keyway);
  }
  Combo("ComboBox_randschicht")->setCurrentIndex(static_cast<int>(SurfaceTreatment::ByHand));
  EXPECT_TRUE(Edit("Edit_kv")->isEnabled());
}

TEST_F(ShaftDialogTest, TheResultLineFollowsTheTyping) {
  Open();
  EXPECT_EQ(QStringToOem(Result()).find(Oem("Durchmesser d: Gültiger Wertebereich")), 0u);
  TypeShoulder();
  EXPECT_TRUE(Result().startsWith("S_D = ")) << Result().toStdString();
  EXPECT_TRUE(Result().endsWith(QString::fromUtf8("erfüllt"))) << Result().toStdString();
  Edit("Edit_r")->setText("zwei");
  EXPECT_EQ(Result(), QString::fromUtf8("Kerbradius r: \"zwei\" ist keine Zahl !"));
}

TEST_F(ShaftDialogTest, LoadFieldsNameTheirUnitsByTheInputMode) {
  Open();
  EXPECT_NE(dialog->findChildren<QLabel*>().size(), 0);
  auto labels = [this] {
    QStringList texts;
    for (QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
    return texts;
  };
  EXPECT_TRUE(labels().contains(QString::fromUtf8("Biegemoment")));
  EXPECT_TRUE(labels().contains(QString::fromUtf8("N·m")));
  Radio("RadioGroup_eingabe_1")->click();
  EXPECT_TRUE(labels().contains(QString::fromUtf8("Biegespannung")));
  EXPECT_TRUE(labels().contains(QString::fromUtf8("N/mm²")));
  EXPECT_FALSE(labels().contains(QString::fromUtf8("kN")));
}

TEST_F(ShaftDialogTest, OkStoresTheCheck) {
  Open();
  TypeShoulder();
  Radio("RadioGroup_ueberlast_1")->click();
  Button("Button_ok")->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  ASSERT_TRUE(shaft);
  EXPECT_EQ(shaft->notch, NotchKind::Shoulder);
  EXPECT_EQ(shaft->D, 60);
  EXPECT_EQ(shaft->loads[2].mean, 2000);
  EXPECT_EQ(shaft->overload, OverloadCase::ConstantRatio);
  EXPECT_EQ(shaft->requiredSafety, 1.2);
}

TEST_F(ShaftDialogTest, ARefusedFieldIsNamedAndTakesTheFocus) {
  Open();
  TypeShoulder();
  Edit("Edit_D")->setText("40");
  Button("Button_ok")->click();
  EXPECT_FALSE(shaft);
  ASSERT_EQ(backend.Messages().size(), 1u);
  EXPECT_EQ(Cp1252ToUtf8(backend.Messages()[0]), "Durchmesser D: muss größer als d sein !");
  EXPECT_EQ(dialog->focusWidget(), Edit("Edit_D"));
  Edit("Edit_D")->setText("60");
  Edit("Edit_ta")->setText("viel");
  Button("Button_ok")->click();
  EXPECT_EQ(Cp1252ToUtf8(backend.Messages()[1]),
            "Torsionsmoment Ausschlag: \"viel\" ist keine Zahl !");
  EXPECT_EQ(dialog->focusWidget(), Edit("Edit_ta"));
  EXPECT_NE(dialog->result(), QDialog::Accepted);
}

TEST_F(ShaftDialogTest, CancelKeepsTheCheckAndRemoveTakesItOut) {
  ShaftInput kept;
  kept.notch = NotchKind::Keyway;
  kept.d = 40;
  kept.keys = 2;
  kept.loads[1] = {0, 300};
  shaft = kept;
  Open();
  EXPECT_EQ(Combo("ComboBox_passfedern")->currentText(), "2");
  EXPECT_EQ(Edit("Edit_ba")->text(), "300");
  Edit("Edit_d")->setText("99");
  dialog->reject();
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  ASSERT_TRUE(shaft);
  EXPECT_EQ(shaft->d, 40);
  Open();
  Button("Button_entfernen")->click();
  EXPECT_FALSE(shaft);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(ShaftDialogTest, HelpShowsTheTopicOfTheGroupWithTheFocus) {
  Open();
  TypeShoulder();  // opens r
  Edit("Edit_r")->setFocus();
  EXPECT_EQ(dialog->HelpTopic(), kHelpShaftNotch);
  Button("Button_help")->click();
  Edit("Edit_rz")->setFocus();
  Button("Button_help")->click();
  Edit("Edit_tm")->setFocus();
  Button("Button_help")->click();
  Edit("Edit_smin")->setFocus();
  Button("Button_help")->click();
  Button("Button_hilfebild")->click();
  EXPECT_EQ(helps, (std::vector<int>{10000 + kHelpShaftNotch, 10000 + kHelpShaftSurface,
                                     10000 + kHelpShaftLoads, 10000 + kHelpShaftCheck,
                                     20000 + kHelpShaftCheck}));
}

}  // namespace
}  // namespace vrk1
