/*
 * Drives the settings dialog Tconfig through its named child widgets, with a scripted prompt
 * backend answering its questions and file choosers, and checks what reaches Settings and the
 * configuration file vrk1.cfg. Each test gets a fresh fixture: a temporary folder as configuration
 * place, default Settings and a dialog bound to both. Edits stay in the dialog until OK takes them
 * or Save writes them. Refused input is checked on both buttons: the dialog stays open, the
 * message names the field, its tab comes to the front, and neither Settings nor the file changes.
 */
#include "app/ui/config_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "app/configuration_file.h"
#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/platform/file_io.h"
#include "util/scripted_prompts.h"
#include "util/ui/dialog_placement.h"

namespace vrk1 {
namespace {

using A = ScriptedAnswer;

// Members are built in declaration order: prompts needs backend, flags and settings.numbers, and
// dialog needs settings and prompts, so this order has to stay.
class ConfigDialogTest : public ::testing::Test {
 protected:
  // EXPECT rather than ASSERT: a wrong object name is reported with that name, and the caller
  // still receives the pointer.
  template <typename T>
  T* Control(const char* name) {
    T* control = dialog.findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  // The index counts the group's radio buttons in child order and is not the stored value: below,
  // index 1 of RadioGroup_punktkomma becomes DecimalMark 2, while index 4 of
  // RadioGroup_ergebnisgrafik becomes ResultGraphic 4.
  void Choose(const char* group, int index) {
    Control<QGroupBox>(group)->findChildren<QRadioButton*>()[index]->setChecked(true);
  }
  void Click(const char* button) { Control<QPushButton>(button)->click(); }

  vrk1::testing::TempFolder folder;
  Settings settings;
  PromptState flags;
  ScriptedPromptBackend backend;
  Prompts prompts{backend, flags, settings.numbers};
  Tconfig dialog{nullptr, settings, ConfigurationPlace{folder.String()}, prompts, "/start"};
};

TEST_F(ConfigDialogTest, NineTabsInOrder) {
  auto* tabs = dialog.findChild<QTabWidget*>();
  QStringList titles;
  for (int i = 0; i < tabs->count(); ++i) titles << tabs->tabText(i);
  EXPECT_EQ(titles, (QStringList{"Directories", "Grafik", "CAD", "Farben", "Drucker", "Ausdruck",
                                 "Einstellungen", "Extern", "Zeichnung"}));
}

// The help button shows the help text of the tab in front: graphics 1940, printer 1935.
TEST_F(ConfigDialogTest, HelpShowsTheTopicOfTheTabInFront) {
  std::vector<std::pair<int, int>> shown;
  prompts.SetHelpHandler([&](int mode, int topic) { shown.emplace_back(mode, topic); });
  // A second dialog is needed because the fixture's dialog was built before the handler existed;
  // its help button stays disabled, as the last check shows.
  Tconfig withHelp(nullptr, settings, ConfigurationPlace{folder.String()}, prompts, "/start");
  auto* tabs = withHelp.findChild<QTabWidget*>();
  auto* help = withHelp.findChild<QPushButton*>("Button_help");
  ASSERT_TRUE(help->isEnabled());
  // Tabs 1, 4 and 0 give topics 1940, 1935 and 1900, each shown in mode 1.
  for (int tab : {1, 4, 0}) {
    tabs->setCurrentIndex(tab);
    help->click();
  }
  EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{1, 1940}, {1, 1935}, {1, 1900}}));
  EXPECT_FALSE(dialog.findChild<QPushButton*>("Button_help")->isEnabled());
}

TEST_F(ConfigDialogTest, OpensShowingEveryTabCaptionWithoutEmptyHeight) {
  PlaceDialog(dialog, nullptr, {});
  dialog.show();
  auto* tabs = dialog.findChild<QTabWidget*>();
  // A tab bar at least as wide as its size hint shows every caption unshortened.
  EXPECT_GE(tabs->tabBar()->width(), tabs->tabBar()->sizeHint().width());
  // As tall as its tallest tab needs, no more.
  int tallest = 0;
  for (int i = 0; i < tabs->count(); ++i) {
    tallest = std::max(tallest, tabs->widget(i)->sizeHint().height());
  }
  // The tallest tab's hint plus 160 pixels for the buttons and frame is the most the dialog may
  // take.
  EXPECT_LE(dialog.height(), tallest + 160);
  dialog.grab().save(QString(VRK1_PICTURE_DIR) + "/config_dialog.png");
}

TEST_F(ConfigDialogTest, OkTakesEveryKindOfControl) {
  Control<QLineEdit>("Edit_dirdbf")->setText("/daten/dbf");
  // A zoom factor of 0 is taken as 1.0, and the width field shows one less than the stored width,
  // so typing 1025 stores 1024.
  Control<QLineEdit>("Edit_zoomfaktor")->setText("0");  // 0 -> 1.0
  Control<QLineEdit>("Edit_x")->setText("1025");        // shown + 1
  Control<QSpinBox>("SpinEdit_dezimalstellen")->setValue(5);
  Choose("RadioGroup_punktkomma", 1);
  Choose("RadioGroup_date", 3);
  Choose("RadioGroup_ergebnisgrafik", 4);
  Choose("RadioGroup_bildschirmgrafik", 1);
  Control<QCheckBox>("CheckBox_zeichlogo")->setChecked(false);
  // Combo index 2 is stored as text device 3.
  Control<QComboBox>("ComboBox_ausdruckdefault")->setCurrentIndex(2);
  // Row 4 of the colour grid is layer 20, so column 0 there is pens[20].colour.
  Control<QTableWidget>("StringGrid_color")->item(4, 0)->setText("7");
  Control<QTableWidget>("StringGrid_layer")->item(1, 0)->setText(QString::fromUtf8("MASSE"));
  Click("Button_ok");
  EXPECT_EQ(settings.dbfFolder, "/daten/dbf");
  EXPECT_EQ(settings.zoomFactor, 1.0);
  EXPECT_EQ(settings.plotWidth, 1024);
  EXPECT_EQ(settings.numbers.DecimalPlaces, 5);
  EXPECT_EQ(settings.numbers.DecimalMark, 2);
  EXPECT_EQ(settings.numbers.DateFormat, 4);
  EXPECT_EQ(settings.ResultGraphic, 4);
  EXPECT_FALSE(settings.colourGraphics);
  EXPECT_FALSE(settings.titleLogo);
  EXPECT_EQ(settings.textDevice, 3);
  EXPECT_EQ(settings.pens[20].colour, 7);
  EXPECT_EQ(settings.cadLayers[1].name, "MASSE");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ConfigDialogTest, RefusedNumberIsNamedKeptOpenAndNothingIsTaken) {
  struct Case {
    const char* field;
    const char* typed;
    const char* message;  // UTF-8
    const char* tab;
  };
  const Case cases[] = {
      {"Edit_zoomfaktor", "abc", "Zoomfaktor: \"abc\" ist keine Zahl !", "Tab_grafik"},
      {"Edit_panfaktor", "-0.1", "Pan-Faktor: Gültiger Wertebereich: 0 .. 1 !", "Tab_grafik"},
      {"Edit_x", "12.5", "Breite: nur ganze Zahlen !", "Tab_grafik"},
      {"Edit_cadtextwinkel", "400", "Textwinkel: Gültiger Wertebereich: -360 .. 360 !", "Tab_cad"},
      {"Edit_printxorigin", "x1", "Ursprung x: \"x1\" ist keine Zahl !", "Tab_drucker"},
  };
  auto* tabs = dialog.findChild<QTabWidget*>();
  dialog.show();
  // Each case types a folder, so an untouched dbfFolder proves nothing was taken; it brings tab 0
  // to the front, so the switch to the field's tab is observable; and it restores the field
  // afterwards, so only one field is wrong at a time.
  for (const Case& c : cases) {
    Control<QLineEdit>("Edit_dirdbf")->setText("/daten/dbf");
    const QString before = Control<QLineEdit>(c.field)->text();
    Control<QLineEdit>(c.field)->setText(c.typed);
    tabs->setCurrentIndex(0);
    // OK and Save run the same check; neither closes the dialog or writes the file while a field
    // is refused.
    for (const char* button : {"Button_ok", "Button_save"}) {
      Click(button);
      EXPECT_TRUE(dialog.isVisible()) << c.field << " " << button;
      ASSERT_FALSE(backend.Messages().empty());
      EXPECT_EQ(backend.Messages().back(), Utf8ToCp1252(c.message));
      EXPECT_EQ(tabs->currentWidget()->objectName(), c.tab);
      EXPECT_EQ(Control<QLineEdit>(c.field)->text(), c.typed);
    }
    EXPECT_EQ(settings.dbfFolder, "");  // nothing taken
    EXPECT_EQ(settings.zoomFactor, Settings{}.zoomFactor);
    EXPECT_FALSE(std::filesystem::exists(folder / "vrk1.cfg"));
    Control<QLineEdit>(c.field)->setText(before);
  }
  // Grid cells too: a colour number that is none and a negative line width.
  for (const auto& [column, typed, message] :
       {std::tuple{0, "rot", "Layer 20 Farbe: \"rot\" ist keine Zahl !"},
        std::tuple{1, "-2", "Layer 20 Strichstärke: Gültiger Wertebereich: 0 .. 255 !"}}) {
    QTableWidgetItem* cell = Control<QTableWidget>("StringGrid_color")->item(4, column);
    const QString before = cell->text();
    cell->setText(typed);
    Click("Button_ok");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(backend.Messages().back(), Utf8ToCp1252(message));
    EXPECT_EQ(tabs->currentWidget()->objectName(), "Tab_color");
    cell->setText(before);
  }
  // With every field restored, the same OK now takes the folder typed in the last case.
  Click("Button_ok");
  EXPECT_EQ(settings.dbfFolder, "/daten/dbf");
}

TEST_F(ConfigDialogTest, PixelsTypedWithAThousandsPointAreAskedAbout) {
  Control<QLineEdit>("Edit_x")->setText("1.025");
  // The backend's answer for the question "1.025 als 1025 verstehen?": button 1 leaves plotWidth
  // at 0 and the dialog open, button 0 rewrites the field to 1025 and accepts it as width 1024.
  backend.Queue(A::Button(1));  // Nein: nothing is taken, the field waits
  Click("Button_ok");
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(settings.plotWidth, 0);
  backend.Queue(A::Button(0));
  Click("Button_ok");
  EXPECT_EQ(Control<QLineEdit>("Edit_x")->text(), "1025");
  EXPECT_EQ(settings.plotWidth, 1024);  // shown + 1
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(backend.Events().back().text, "1.025 als 1025 verstehen?");
}

TEST_F(ConfigDialogTest, CancelTakesNothing) {
  Control<QLineEdit>("Edit_dirdbf")->setText("/anders");
  Click("Button_cancel");
  EXPECT_EQ(settings.dbfFolder, "");
}

TEST_F(ConfigDialogTest, SaveWritesTheFileAndStaysOpen) {
  dialog.show();
  Choose("RadioGroup_punktkomma", 1);
  // With the comma chosen as decimal mark, "1,5" is read as 1.5; the file stores it with a point,
  // seven decimals and CRLF line ends.
  Control<QLineEdit>("Edit_zoomfaktor")->setText("1,5");
  Click("Button_save");
  EXPECT_TRUE(dialog.isVisible());
  const auto text = platform::ReadWholeFile(folder / "vrk1.cfg");
  ASSERT_TRUE(text.has_value());
  EXPECT_NE(text->find("Zoomfaktor\r\n1.5000000\r\n"), std::string::npos);
  Settings read;
  // Parsing the written file shows that Save both writes the chosen decimal mark and takes it into
  // the live settings.
  ParseConfiguration(*text, read, "/start");
  EXPECT_EQ(read.numbers.DecimalMark, 2);
  EXPECT_EQ(settings.numbers.DecimalMark, 2);
}

TEST_F(ConfigDialogTest, ImportRefillsTheDialogFromAnotherFile) {
  Settings other;
  other.dbfFolder = "/import/dbf";
  other.numbers.UnitSystem = 1;
  // Import reads the file chosen through the "Import.." prompt and refills only the dialog;
  // Settings change only once OK is pressed.
  std::ofstream(folder / "other.cfg", std::ios::binary) << FormatConfiguration(other);
  backend.Queue(A::File(folder / "other.cfg"));
  Click("Button_import");
  EXPECT_EQ(backend.Events().back().caption, "Import..");
  EXPECT_EQ(Control<QLineEdit>("Edit_dirdbf")->text(), "/import/dbf");
  EXPECT_EQ(settings.dbfFolder, "");  // nothing taken before OK
  Click("Button_ok");
  EXPECT_EQ(settings.numbers.UnitSystem, 1);
}

TEST_F(ConfigDialogTest, FolderButtonsChooseAFolder) {
  backend.Queue(A::File("/gewaehlt"));
  Click("Edit_dircad_browse");
  EXPECT_EQ(Control<QLineEdit>("Edit_dircad")->text(), "/gewaehlt");
}

}  // namespace
}  // namespace vrk1
