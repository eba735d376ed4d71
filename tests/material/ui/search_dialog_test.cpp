// The search dialog offscreen: a saved search shown in the unit system, the filter
// written anew from ranges, groups and order, refusals that keep the dialog open, and
// the command's check deciding whether OK closes it.
#include "material/ui/search_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "support/modal.h"
#include "util/code_pages.h"
#include "util/prompt_state.h"
#include "util/prompts.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

using vrk1::testing::WhenModal;

class SearchDialogTest : public ::testing::Test {
 protected:
  SearchDialogTest() {
    saved.criteria.Range(SearchProperty::Rm) = {650.0, std::nullopt};
    saved.criteria.groups = {5};
    saved.expression = "RM >= 650 .AND. TYPNR = 5 .AND. WNR = \"1.\"";
  }
  template <typename T>
  static T* Control(QWidget* dialog, const char* name) {
    T* control = dialog->findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  // Runs the dialog with act applied once it shows; true when OK closed it.
  bool Run(const std::function<void(QWidget*)>& act) {
    TForm_werkstoffsuche dialog(nullptr, settings.numbers, prompts, groups, saved,
                                [this](const SavedSearch& s) {
                                  checked.push_back(s);
                                  return checkAnswer;
                                });
    WhenModal(act);
    const bool ok = dialog.exec() == QDialog::Accepted;
    taken = dialog.Search();
    return ok;
  }

  Settings settings;
  PromptState flags;
  ScriptedPromptBackend backend;
  Prompts prompts{backend, flags, settings.numbers};
  std::vector<SearchGroup> groups = {
      {1, "Baustahl"}, {5, Oem("Vergütungsstahl")}, {30, "Kunststoffe"}};
  SavedSearch saved;
  SavedSearch taken;
  std::vector<SavedSearch> checked;
  bool checkAnswer = true;
};

TEST_F(SearchDialogTest, SavedSearchShowsInPsiWithItsRefinedFilter) {
  settings.numbers.UnitSystem = 1;
  EXPECT_FALSE(Run([](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Werkstoffsuche");
    EXPECT_EQ(Control<QLineEdit>(dialog, "Edit_RM_von")->text(), "94274.05");
    EXPECT_EQ(Control<QLineEdit>(dialog, "Edit_RM_bis")->text(), "");
    EXPECT_EQ(Control<QLabel>(dialog, "Label_RM_unit")->text(), "psi");
    EXPECT_EQ(Control<QLabel>(dialog, "Label_RHO_unit")->text(), QString::fromUtf8("kg/dm³"));
    EXPECT_EQ(Control<QLabel>(dialog, "Label_SIGMA_W")->text(), "Sigma w");
    EXPECT_TRUE(Control<QCheckBox>(dialog, "CheckBox_typ5")->isChecked());
    EXPECT_EQ(Control<QCheckBox>(dialog, "CheckBox_typ5")->text(),
              QString::fromUtf8(" 5 Vergütungsstahl"));
    EXPECT_FALSE(Control<QCheckBox>(dialog, "CheckBox_typ1")->isChecked());
    // The filter refined by hand stays until a control changes.
    EXPECT_EQ(Control<QLineEdit>(dialog, "Edit_filter")->text(),
              "RM >= 650 .AND. TYPNR = 5 .AND. WNR = \"1.\"");
    dialog->grab().save(QString(VRK1_PICTURE_DIR) + "/search_dialog.png");
    Control<QPushButton>(dialog, "Button_cancel")->click();
  }));
  EXPECT_TRUE(checked.empty());
}

TEST_F(SearchDialogTest, ControlsWriteTheFilterAnew) {
  settings.numbers.UnitSystem = 1;
  ASSERT_TRUE(Run([](QWidget* dialog) {
    auto* filter = Control<QLineEdit>(dialog, "Edit_filter");
    auto* tauTo = Control<QLineEdit>(dialog, "Edit_TAU_W_bis");
    tauTo->setText("29007.4");  // 200 MPa
    emit tauTo->textEdited(tauTo->text());
    EXPECT_EQ(filter->text(), "RM >= 650 .AND. TAU_W > 0 .AND. TAU_W <= 200 .AND. TYPNR = 5");
    // A range being typed that is no number yet leaves the filter.
    tauTo->setText("29007.4x");
    emit tauTo->textEdited(tauTo->text());
    EXPECT_EQ(filter->text(), "RM >= 650 .AND. TAU_W > 0 .AND. TAU_W <= 200 .AND. TYPNR = 5");
    tauTo->setText("");
    emit tauTo->textEdited(tauTo->text());
    Control<QCheckBox>(dialog, "CheckBox_typ1")->setChecked(true);
    EXPECT_EQ(filter->text(), "RM >= 650 .AND. (TYPNR = 1 .OR. TYPNR = 5)");
    Control<QComboBox>(dialog, "ComboBox_sort")->setCurrentIndex(3);
    Control<QCheckBox>(dialog, "CheckBox_absteigend")->setChecked(true);
    filter->setText(filter->text() + " .AND. A5 > 10");
    Control<QPushButton>(dialog, "Button_ok")->click();
  }));
  ASSERT_EQ(checked.size(), 1u);
  EXPECT_EQ(taken, checked[0]);
  EXPECT_EQ(taken.expression, "RM >= 650 .AND. (TYPNR = 1 .OR. TYPNR = 5) .AND. A5 > 10");
  EXPECT_EQ(taken.criteria.groups, (std::vector<int64_t>{1, 5}));
  EXPECT_EQ(taken.criteria.sortBy, SearchProperty::A5);
  EXPECT_TRUE(taken.criteria.descending);
  EXPECT_NEAR(*taken.criteria.Range(SearchProperty::Rm).from, 650.0, 1e-9);
}

TEST_F(SearchDialogTest, DesignGoalSafetySizeAndSigmaBwWriteTheFilter) {
  saved = {};
  saved.criteria.sizeD = 40;
  const std::string note = "bei Sigma m 150, Sigma a 120 MPa, Biegung, d = 40 mm";
  checkAnswer = false;
  TForm_werkstoffsuche dialog(
      nullptr, settings.numbers, prompts, groups, saved,
      [this](const SavedSearch& s) {
        checked.push_back(s);
        return checkAnswer;
      },
      note);
  EXPECT_EQ(Control<QLineEdit>(&dialog, "Edit_D")->text(), "40");
  EXPECT_EQ(Control<QLabel>(&dialog, "Label_S_D_unit")->text().toStdString(), note);
  auto* safety = Control<QLineEdit>(&dialog, "Edit_S_D_von");
  safety->setText("2");
  emit safety->textEdited(safety->text());
  auto* bending = Control<QLineEdit>(&dialog, "Edit_SIGMA_BW_von");
  bending->setText("400");
  emit bending->textEdited(bending->text());
  EXPECT_EQ(Control<QLineEdit>(&dialog, "Edit_filter")->text(),
            "SIGMA_BW >= 400 .AND. S_D >= 2 .AND. (D_BIS = 0 .OR. (D_VON < 40 .AND. D_BIS >= 40))");
  dialog.grab().save(QString(VRK1_PICTURE_DIR) + "/suche_auslegung.png");
  // A size that no part has is refused, and the dialog stays.
  Control<QLineEdit>(&dialog, "Edit_D")->setText("-5");
  Control<QPushButton>(&dialog, "Button_ok")->click();
  EXPECT_TRUE(checked.empty());
  ASSERT_FALSE(backend.Messages().empty());
  EXPECT_EQ(backend.Messages().back().rfind(Utf8ToCp1252("Größenklasse für d"), 0), 0u);
}

TEST_F(SearchDialogTest, RefusalsKeepTheDialogOpen) {
  checkAnswer = false;
  EXPECT_FALSE(Run([this](QWidget* dialog) {
    auto* reFrom = Control<QLineEdit>(dialog, "Edit_RE_von");
    auto* reTo = Control<QLineEdit>(dialog, "Edit_RE_bis");
    reFrom->setText("500");
    reTo->setText("300");
    Control<QPushButton>(dialog, "Button_ok")->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(checked.empty());  // a wrong range never reaches the command
    reTo->setText("abc");
    Control<QPushButton>(dialog, "Button_ok")->click();
    EXPECT_TRUE(dialog->isVisible());
    reTo->setText("800");
    Control<QPushButton>(dialog, "Button_ok")->click();
    // The command's check said no (no match or a refused filter).
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(checked.size(), 1u);
    EXPECT_EQ(reFrom->text(), "500");
    Control<QPushButton>(dialog, "Button_cancel")->click();
  }));
  EXPECT_EQ(backend.Messages(),
            (std::vector<std::string>{Utf8ToCp1252("Re: 500 > 300 (von größer als bis) !"),
                                      "Re: \"abc\" ist keine Zahl !"}));
}

TEST_F(SearchDialogTest, ThousandsPointIsAskedAboutBeforeTheSearch) {
  saved = {};
  EXPECT_FALSE(Run([this](QWidget* dialog) {
    auto* rmFrom = Control<QLineEdit>(dialog, "Edit_RM_von");
    rmFrom->setText("1.200");
    emit rmFrom->textEdited(rmFrom->text());
    // The preview reads it as OK goes on to offer it, never as 1.2; a fraction stays one.
    auto* filter = Control<QLineEdit>(dialog, "Edit_filter");
    EXPECT_EQ(filter->text(), "RM >= 1200");
    dialog->grab().save(QString(VRK1_PICTURE_DIR) + "/suche_1200.png");
    auto* a5From = Control<QLineEdit>(dialog, "Edit_A5_von");
    a5From->setText("0.500");
    emit a5From->textEdited(a5From->text());
    EXPECT_EQ(filter->text(), "RM >= 1200 .AND. A5 >= 0.5");
    a5From->clear();
    emit a5From->textEdited(a5From->text());
    // No: the field stays as typed, with the focus, for the user to mend.
    backend.Queue(ScriptedAnswer::Button(1));
    Control<QPushButton>(dialog, "Button_ok")->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(checked.empty());
    EXPECT_EQ(rmFrom->text(), "1.200");
    EXPECT_EQ(dialog->focusWidget(), rmFrom);
    // Ja: taken as 1200, and the filter says so.
    backend.Queue(ScriptedAnswer::Button(0));
    checkAnswer = false;
    Control<QPushButton>(dialog, "Button_ok")->click();
    EXPECT_EQ(rmFrom->text(), "1200");
    EXPECT_EQ(Control<QLineEdit>(dialog, "Edit_filter")->text(), "RM >= 1200");
    Control<QPushButton>(dialog, "Button_cancel")->click();
  }));
  ASSERT_EQ(checked.size(), 1u);
  EXPECT_NEAR(*checked[0].criteria.Range(SearchProperty::Rm).from, 1200.0, 1e-9);
  ASSERT_EQ(backend.Events().size(), 2u);
  EXPECT_EQ(backend.Events()[0].kind, "buttons");
  EXPECT_EQ(backend.Events()[0].text, "1.200 als 1200 verstehen?");
}

TEST_F(SearchDialogTest, ValuesNoMaterialHasAreRefusedWithTheirRange) {
  saved = {};
  settings.numbers.UnitSystem = 1;
  EXPECT_FALSE(Run([](QWidget* dialog) {
    Control<QLineEdit>(dialog, "Edit_E_bis")->setText("90000000");  // psi
    Control<QPushButton>(dialog, "Button_ok")->click();
    EXPECT_TRUE(dialog->isVisible());
    Control<QLineEdit>(dialog, "Edit_E_bis")->clear();
    Control<QLineEdit>(dialog, "Edit_RHO_von")->setText("30");
    Control<QPushButton>(dialog, "Button_ok")->click();
    EXPECT_TRUE(dialog->isVisible());
    Control<QPushButton>(dialog, "Button_cancel")->click();
  }));
  EXPECT_TRUE(checked.empty());
  EXPECT_EQ(backend.Messages(),
            (std::vector<std::string>{
                Utf8ToCp1252("E: Gültiger Wertebereich: 14504 .. 72518500 psi !"),
                Utf8ToCp1252("Dichte: Gültiger Wertebereich: 0.5 .. 25 kg/dm³ !")}));
}

}  // namespace
}  // namespace vrk1
