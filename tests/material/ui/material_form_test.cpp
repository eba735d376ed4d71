#include "material/ui/material_form.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include "material/current_material.h"
#include "support/modal.h"
#include "util/code_pages.h"
#include "util/prompt_state.h"
#include "util/prompts.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

using vrk1::testing::WhenModal;

class MaterialFormTest : public ::testing::Test {
 protected:
  MaterialFormTest() {
    material.base.identCode = "STA045";
    material.base.name = Oem("C45E vergütet");
    material.base.rm = 700;
    material.base.re = 490;
    material.base.e = 210000;
    material.base.mue = 0.3;
    material.base.groupNo = 7;
    material.group = {7, Oem("Vergütungsstahl")};
    material.fatigue.sigmaBW = 350;
    material.chem.minPct[0] = 0.42;
    material.comp.designation[3] = "C45E";
    form.FormShow();
  }
  template <typename T>
  T* Control(const char* name) {
    T* control = form.findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  QLineEdit* Field(const char* name) { return Control<QLineEdit>(name); }

  CurrentMaterial material;
  Settings settings;
  PromptState flags;
  ScriptedPromptBackend backend;
  Prompts prompts{backend, flags, settings.numbers};
  TForm_vrk1mat form{
      nullptr, material, settings, prompts, [] {
        return std::vector<std::string>{" 7 " + Oem("Vergütungsstahl"), "12 Gusseisen"};
      }};
};

TEST_F(MaterialFormTest, ShowsTheMaterialWithItsUnits) {
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("VRK1 - C45E vergütet"));
  EXPECT_EQ(Field("Edit_name")->text(), QString::fromUtf8("C45E vergütet"));
  EXPECT_EQ(Field("Edit_rm")->text(), "700");
  EXPECT_EQ(Field("Edit_mue")->text(), "0.3");
  EXPECT_EQ(Control<QLabel>("Label_rm2")->text(), "MPa");
  EXPECT_EQ(Control<QComboBox>("ComboBox_typ")->currentText(),
            QString::fromUtf8(" 7 Vergütungsstahl"));
  EXPECT_EQ(Control<QTableWidget>("StringGrid1")->item(0, 1)->text(), "0.42");
  EXPECT_EQ(Control<QTableWidget>("StringGrid_comp")->item(3, 0)->text(), "C45E");
}

TEST_F(MaterialFormTest, OkTakesCommaNumbersRoundedAndTextsCut) {
  Field("Edit_rm")->setText("235,5");
  Field("Edit_re")->setText("200");
  Field("Edit_a5")->setText(" 12,5 ");
  Field("Edit_name")->setText(QString::fromUtf8("Sehr langer Name mit Überlänge"));
  Control<QTableWidget>("StringGrid_comp")->item(0, 0)->setText("S355J2+N-LANG");
  Control<QComboBox>("ComboBox_typ")->setCurrentIndex(1);
  Field("Edit_srcbase")->setText(QString::fromUtf8("eigene Prüfung 2026-11, Los 4711"));
  Field("Edit_srccomp")->setText("Werksangabe");
  Control<QPushButton>("Button_ok")->click();
  EXPECT_EQ(material.base.rm, 236);
  EXPECT_EQ(material.sources.text[0], Oem("eigene Prüfung 2026-11, Los 4711"));
  EXPECT_EQ(material.base.a5, 12.5);
  EXPECT_EQ(material.base.name, Oem("Sehr langer Name m"));
  EXPECT_EQ(material.comp.designation[0], "S355J2+N-L");  // width 10
  EXPECT_EQ(material.base.groupNo, 12);
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(MaterialFormTest, RefusedEntryIsNamedAndKeepsTheFormOpenWithTheMaterialUntouched) {
  struct Case {
    const char* field;  // an edit, or "StringGrid1" for the first chemistry minimum
    const char* typed;
    const char* message;  // UTF-8
    const char* page;     // the tab brought to the front
  };
  const Case cases[] = {
      {"Edit_rm", "abc", "Zugfestigkeit Rm: \"abc\" ist keine Zahl !", "TabSheet_base"},
      {"Edit_rm", "-50",
       "Zugfestigkeit Rm: Gültiger Wertebereich: 1 .. 5000 MPa oder 0 (kein Wert) !",
       "TabSheet_base"},
      {"Edit_rm", "6000", "Zugfestigkeit Rm: Gültiger Wertebereich: 1 .. 5000 MPa",
       "TabSheet_base"},
      {"Edit_e", "50", "Elastizitätsmodul E: Gültiger Wertebereich: 100 .. 500000 MPa",
       "TabSheet_base"},
      {"Edit_rho", "78.5", "Dichte: Gültiger Wertebereich: 0.5 .. 25 oder 0", "TabSheet_base"},
      {"Edit_re", "800", "Streckgrenze Re: größer als die Zugfestigkeit Rm !", "TabSheet_base"},
      {"Edit_mue", "0.5", "Querkontraktionszahl µ: Gültiger Wertebereich: 0 .. 0.5 (ohne",
       "TabSheet_base"},
      {"Edit_mue", "0", "Querkontraktionszahl µ: Gültiger Wertebereich", "TabSheet_base"},
      {"Edit_z", "101", "Brucheinschnürung Z: Gültiger Wertebereich: 0 .. 100 !", "TabSheet_base"},
      {"Edit_sigmabw", "-1", "Wechselfestigkeit  Sigma bw: Gültiger", "TabSheet_dyn"},
      {"Edit_tausch", "1e", "Schwellfestigkeit  Tau sch: \"1e\" ist keine Zahl !", "TabSheet_dyn"},
      {"StringGrid1", "x", "Kohlenstoff C Min. %: \"x\" ist keine Zahl !", "TabSheet_chem"},
      {"StringGrid1", "0.6", "Kohlenstoff C: Min. % größer als Max. % !", "TabSheet_chem"},
  };
  auto* tabs = form.findChild<QTabWidget*>();
  for (const Case& c : cases) {
    form.FormShow();
    form.setResult(QDialog::Rejected);
    Control<QTableWidget>("StringGrid1")->item(0, 2)->setText("0.5");
    if (std::string(c.field) == "StringGrid1") {
      Control<QTableWidget>("StringGrid1")->item(0, 1)->setText(c.typed);
    } else {
      Field(c.field)->setText(c.typed);
    }
    tabs->setCurrentIndex(3);
    const CurrentMaterial before = material;
    Control<QPushButton>("Button_ok")->click();
    EXPECT_EQ(form.result(), QDialog::Rejected) << c.field << " " << c.typed;
    ASSERT_FALSE(backend.Messages().empty());
    EXPECT_EQ(backend.Messages().back().rfind(Utf8ToCp1252(c.message), 0), 0u)
        << backend.Messages().back();
    EXPECT_EQ(tabs->currentWidget()->objectName(), c.page) << c.field;
    EXPECT_EQ(material.base.rm, before.base.rm);
    EXPECT_EQ(material.base.mue, before.base.mue);
    EXPECT_EQ(material.chem.minPct[0], before.chem.minPct[0]);
    if (std::string(c.field) != "StringGrid1") {
      EXPECT_EQ(Field(c.field)->text(), c.typed);  // what was typed is still there
    }
  }
}

// A pasted line break, tab or other control character in a text would end lines in every
// drawing and report of the material: each text field and the designations refuse it,
// naming the field; the material stays as it was.
TEST_F(MaterialFormTest, ControlCharactersInTextsAreRefusedNamingTheField) {
  const struct {
    const char* field;  // an edit, or "StringGrid_comp" for the DIN designation
    const char* label;  // UTF-8
  } kFields[] = {{"Edit_name", "Werkstoff"}, {"Edit_nr", "Werkstoff Nr"},
                 {"Edit_key", "Ident Nr"},   {"Edit_info1", "Info 1"},
                 {"Edit_info2", "Info 2"},   {"StringGrid_comp", "DIN (Deutschland)"}};
  for (const auto& f : kFields) {
    for (const QString& typed :
         {QString("C45\r\nX"), QString("C\t45"), QString("C") + QChar(0x1A)}) {
      form.FormShow();
      form.setResult(QDialog::Rejected);
      if (std::string(f.field) == "StringGrid_comp") {
        Control<QTableWidget>(f.field)->item(3, 0)->setText(typed);
      } else {
        Field(f.field)->setText(typed);
      }
      const CurrentMaterial before = material;
      Control<QPushButton>("Button_ok")->click();
      EXPECT_EQ(form.result(), QDialog::Rejected) << f.field;
      ASSERT_FALSE(backend.Messages().empty());
      EXPECT_EQ(backend.Messages().back(),
                Utf8ToCp1252(std::string(f.label) +
                             ": Steuerzeichen (Zeilenumbruch, Tabulator ...) nicht erlaubt !"));
      EXPECT_EQ(material.base.name, before.base.name);
      EXPECT_EQ(material.comp.designation[3], before.comp.designation[3]);
    }
  }
}

TEST_F(MaterialFormTest, ThousandsPointIsAskedAboutAndTakenAsTheWholeNumberOnJa) {
  WhenModal([this](QWidget* dialog) {
    auto* rm = dialog->findChild<QLineEdit*>("Edit_rm");
    auto* e = dialog->findChild<QLineEdit*>("Edit_e");
    rm->setText("1.200");
    e->setText("210.000");
    dialog->findChild<QLineEdit*>("Edit_srcbase")->setText("Werkszeugnis 3.1");  // new values
    backend.Queue(ScriptedAnswer::Button(1));  // Nein: Rm stays to be mended
    dialog->findChild<QPushButton*>("Button_ok")->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(rm->text(), "1.200");
    EXPECT_EQ(dialog->focusWidget(), rm);
    backend.Queue(ScriptedAnswer::Button(0));
    backend.Queue(ScriptedAnswer::Button(0));
    dialog->findChild<QPushButton*>("Button_ok")->click();
  });
  EXPECT_TRUE(form.Edit({}));
  EXPECT_EQ(material.base.rm, 1200);
  EXPECT_EQ(material.base.e, 210000);
  std::vector<std::string> questions;
  for (const ScriptedEvent& e : backend.Events()) questions.push_back(e.text);
  EXPECT_EQ(questions,
            (std::vector<std::string>{"1.200 als 1200 verstehen?", "1.200 als 1200 verstehen?",
                                      "210.000 als 210000 verstehen?"}));
}

TEST_F(MaterialFormTest, NewMaterialIsTitledAsSuch) {
  material = CurrentMaterial{};
  form.FormShow();
  EXPECT_EQ(form.windowTitle(), "VRK1 - Neuer Werkstoff");
}

TEST_F(MaterialFormTest, CallersRefusalKeepsTheFormOpenUntilTheEntryIsMended) {
  int checks = 0;
  WhenModal([&](QWidget* dialog) {
    auto* ident = dialog->findChild<QLineEdit*>("Edit_key");
    ident->setText("B1");
    dialog->findChild<QPushButton*>("Button_ok")->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(material.base.identCode, "STA045");  // untouched while refused
    EXPECT_EQ(ident->text(), "B1");
    ident->setText("N7");
    dialog->findChild<QPushButton*>("Button_ok")->click();
  });
  EXPECT_TRUE(form.Edit({}, [&](const CurrentMaterial& typed) {
    ++checks;
    return typed.base.identCode != "B1";
  }));
  EXPECT_EQ(checks, 2);
  EXPECT_EQ(material.base.identCode, "N7");
}

TEST_F(MaterialFormTest, MaterialWithoutGroupStartsAtTheFirstGroup) {
  material = CurrentMaterial{};
  form.FormShow();
  EXPECT_EQ(Control<QComboBox>("ComboBox_typ")->currentText(),
            QString::fromUtf8(" 7 Vergütungsstahl"));
  material.group = {12, "Gusseisen"};
  form.FormShow();
  EXPECT_EQ(Control<QComboBox>("ComboBox_typ")->currentIndex(), 1);
}

TEST_F(MaterialFormTest, EveryTabCaptionAndTheLongestGroupShowWhole) {
  WhenModal([](QWidget* dialog) {
    auto* tabs = dialog->findChild<QTabWidget*>();
    EXPECT_GE(tabs->tabBar()->width(), tabs->tabBar()->sizeHint().width());
    auto* group = dialog->findChild<QComboBox*>("ComboBox_typ");
    const QString longest = QString::fromUtf8(" 7 Vergütungsstahl");
    EXPECT_GT(group->lineEdit()->width(), group->fontMetrics().horizontalAdvance(longest));
    dialog->grab().save(QString(VRK1_PICTURE_DIR) + "/material_form.png");
    dialog->findChild<QPushButton*>("Button_cancel")->click();
  });
  EXPECT_TRUE(form.Edit({}).IsCancelled());
}

// Values taken from a standard are no longer that standard's once a user changes them:
// the form keeps them until the changed part names a source of its own.
TEST_F(MaterialFormTest, ChangedValuesNeedASourceOfTheirOwn) {
  struct Case {
    const char* field;  // an edit, or "StringGrid1" for the first chemistry maximum
    const char* typed;
    int part;               // whose source the change needs
    const char* newSource;  // typed into that part's source; empty: left as shown
    bool taken;
  };
  const Case cases[] = {
      {"Edit_rm", "720", 0, "", false},
      {"Edit_rm", "720", 0, "EN 10083-2:2006", false},  // the source of the old values
      {"Edit_rm", "720", 0, "eigene Prüfung 2026-11, Los 4711", true},
      {"Edit_sigmabw", "340", 1, "", false},
      {"Edit_sigmabw", "340", 1, "Umlaufbiegeversuch, eigene Reihe", true},
      {"StringGrid1", "0.5", 2, "", false},
      {"StringGrid1", "0.5", 2, "Schmelzanalyse Los 4711", true},
      {"Edit_name", "C45 anders", 0, "", true},  // a name is no value
  };
  const char* const sourceEdits[] = {"Edit_srcbase", "Edit_srcdyn", "Edit_srcchem"};
  auto* tabs = form.findChild<QTabWidget*>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.newSource);
    material.sources.text[0] = "EN 10083-2:2006";
    material.base.rm = 700;
    material.fatigue.sigmaBW = 350;
    material.chem.maxPct[0] = 0;
    material.base.name = Oem("C45E vergütet");
    form.FormShow();
    form.setResult(QDialog::Rejected);
    const size_t messages = backend.Messages().size();
    if (std::string(c.field) == "StringGrid1") {
      Control<QTableWidget>("StringGrid1")->item(0, 2)->setText(c.typed);
    } else {
      Field(c.field)->setText(c.typed);
    }
    if (*c.newSource) Field(sourceEdits[c.part])->setText(QString::fromUtf8(c.newSource));
    tabs->setCurrentIndex(0);
    Control<QPushButton>("Button_ok")->click();
    EXPECT_EQ(form.result(), c.taken ? QDialog::Accepted : QDialog::Rejected);
    if (c.taken) {
      EXPECT_EQ(backend.Messages().size(), messages);
      if (*c.newSource) {
        EXPECT_EQ(material.sources.text[c.part], Oem(c.newSource));
      }
      continue;
    }
    ASSERT_EQ(backend.Messages().size(), messages + 1);
    EXPECT_EQ(backend.Messages().back().rfind(Utf8ToCp1252("Quelle fehlt: Die Werte unter"), 0), 0u)
        << backend.Messages().back();
    EXPECT_EQ(tabs->currentWidget()->objectName(), "TabSheet_src");
    EXPECT_EQ(material.base.rm, 700);  // untouched while refused
    EXPECT_EQ(material.fatigue.sigmaBW, 350);
    EXPECT_EQ(material.sources.text[0], "EN 10083-2:2006");
    EXPECT_NE(form.result(), QDialog::Accepted);
  }
}

TEST_F(MaterialFormTest, TheSourcesTabShowsEveryPartsSource) {
  material.sources.text = {"EN 10083-2:2006, Tab. 3, d <= 16 mm",
                           Oem("Schätzung: FKM-Richtlinie 6. Ausg. 2012, f_W,sigma 0,45, "
                               "f_W,tau 0,577, n 1,104 (G 0,2/mm), M_sigma 0,026; ungekerbter "
                               "polierter Rundstab d = 10 mm, Stützzahl in sigma bW und tau W "
                               "enthalten"),
                           "EN 10083-2:2006, Schmelzanalyse", ""};
  WhenModal([](QWidget* dialog) {
    auto* tabs = dialog->findChild<QTabWidget*>();
    EXPECT_EQ(tabs->tabText(4), "Quellen");
    tabs->setCurrentIndex(4);
    EXPECT_EQ(dialog->findChild<QLineEdit*>("Edit_srcbase")->text(),
              "EN 10083-2:2006, Tab. 3, d <= 16 mm");
    EXPECT_TRUE(dialog->findChild<QLineEdit*>("Edit_srccomp")->text().isEmpty());
    auto* fatigue = dialog->findChild<QLineEdit*>("Edit_srcdyn");
    EXPECT_EQ(fatigue->toolTip(), fatigue->text());  // the whole source on pointing
    EXPECT_EQ(fatigue->cursorPosition(), 0);         // its start in view
    EXPECT_GE(tabs->tabBar()->width(), tabs->tabBar()->sizeHint().width());
    dialog->grab().save(QString(VRK1_PICTURE_DIR) + "/material_form_sources.png");
    dialog->findChild<QPushButton*>("Button_cancel")->click();
  });
  EXPECT_TRUE(form.Edit({}).IsCancelled());
}

TEST_F(MaterialFormTest, EnglishUnitsShowAndTakePsi) {
  settings.numbers.UnitSystem = 1;
  form.ShowValues();
  EXPECT_EQ(Control<QLabel>("Label_sigmabw2")->text(), "psi");
  EXPECT_EQ(Field("Edit_rm")->text(), "101526");  // 700 x 145.037 = 101525.9
  Field("Edit_rm")->setText("34000");
  form.TakeValues();
  EXPECT_EQ(material.base.rm, 234);  // round(34000 / 145.037)
}

TEST_F(MaterialFormTest, SwitchingUnitsTwiceKeepsEveryStress) {
  const BaseRecord before = material.base;
  Control<QPushButton>("Button_psi")->click();
  EXPECT_EQ(settings.numbers.UnitSystem, 1);
  Control<QPushButton>("Button_psi")->click();
  EXPECT_EQ(settings.numbers.UnitSystem, 0);
  EXPECT_EQ(Field("Edit_rm")->text(), "700");
  EXPECT_EQ(Field("Edit_e")->text(), "210000");
  EXPECT_EQ(Field("Edit_sigmabw")->text(), "350");
  EXPECT_EQ(material.base.rm, before.rm);
}

TEST_F(MaterialFormTest, CancelLeavesTheMaterialAsItWas) {
  Field("Edit_rm")->setText("999");
  Field("Edit_name")->setText("anders");
  Control<QPushButton>("Button_cancel")->click();
  EXPECT_EQ(material.base.rm, 700);
  EXPECT_EQ(material.base.name, Oem("C45E vergütet"));
  EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(MaterialFormTest, EditShowsTheFormModally) {
  WhenModal([](QWidget* dialog) {
    dialog->findChild<QLineEdit*>("Edit_re")->setText("500");
    dialog->findChild<QLineEdit*>("Edit_srcbase")->setText("Werkszeugnis 3.1");
    dialog->findChild<QPushButton*>("Button_ok")->click();
  });
  EXPECT_TRUE(form.Edit({}));
  EXPECT_EQ(material.base.re, 500);
}

}  // namespace
}  // namespace vrk1

namespace vrk1 {
namespace {

// The help buttons are disabled without help; with it each shows its topic or Smith
// picture and leaves the form open.
TEST(MaterialFormHelpTest, HelpButtonsShowTheirTopicsAndPictures) {
  CurrentMaterial material;
  Settings settings;
  PromptState flags;
  ScriptedPromptBackend backend;
  Prompts prompts{backend, flags, settings.numbers};
  const auto groups = [] { return std::vector<std::string>{}; };
  TForm_vrk1mat without(nullptr, material, settings, prompts, groups);
  for (const char* name : {"Button_help", "Button_helpchem", "Button_hbsigma"}) {
    EXPECT_FALSE(without.findChild<QPushButton*>(name)->isEnabled()) << name;
  }
  std::vector<std::string> shown;
  TForm_vrk1mat form(nullptr, material, settings, prompts, groups,
                     {[&](int mode, int topic) {
                        shown.push_back(std::to_string(mode) + ":" + std::to_string(topic));
                      },
                      [&](const std::string& name) { shown.push_back(name); }});
  for (const char* name :
       {"Button_help", "Button_helpchem", "Button_hbsigma", "Button_hbsigmab", "Button_hbtau"}) {
    form.findChild<QPushButton*>(name)->click();
  }
  EXPECT_EQ(shown,
            (std::vector<std::string>{"1:9000", "1:9010", "smith_zd", "smith_b", "smith_t"}));
}

}  // namespace
}  // namespace vrk1
