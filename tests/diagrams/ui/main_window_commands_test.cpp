// The main window's diagram commands: stress input, thickness, shaft check, View diagrams,
// remarks.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "app/program_state.h"
#include "app/shell.h"
#include "app/ui/main_window.h"
#include "app/ui/main_window_fixture.h"
#include "support/modal.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

using A = ScriptedAnswer;
using vrk1::testing::WhenModal;
using Draws = std::vector<std::pair<int, int>>;

class DiagramCommandsTest : public vrk1::testing::MainWindowFixture {
 protected:
  // The service only keeps a reference to draws, which is ready before any drawing.
  DiagramCommandsTest() : MainWindowFixture(Services(draws)) { state.material.group.groupNo = 5; }
  static ShellServices Services(Draws& draws) {
    ShellServices services;
    services.drawDiagram = [&draws](DiagramKind kind, int device) {
      draws.emplace_back(DiagramNumber(kind), device);
      return Outcome::Done();
    };
    return services;
  }
  void Trigger(const char* name) { window.Menu().Action(name)->trigger(); }

  Draws draws;
};

TEST_F(DiagramCommandsTest, ConfirmedStressInputDrawsTheSmithDiagramOfItsLoadCase) {
  state.remarks.Add("alt");
  WhenModal([](QWidget* dialog) {
    dialog->findChild<QLineEdit*>("Edit_sigmam")->setText("120");
    dialog->findChild<QRadioButton*>("RadioGroup2_2")->click();
    dialog->findChild<QPushButton*>("Button_ok")->click();
  });
  Trigger("mi_editspannung");
  EXPECT_EQ(state.stress.meanStress, 120);
  EXPECT_EQ(state.stress.loadCase, 3);
  EXPECT_TRUE(state.DataChanged);
  EXPECT_EQ(state.remarks.Count(), 0);
  EXPECT_EQ(draws, (Draws{{3, 3}}));
}

TEST_F(DiagramCommandsTest, CancelledStressInputDerivesButDrawsNothing) {
  state.remarks.Add("alt");
  WhenModal([](QWidget* dialog) { dialog->findChild<QPushButton*>("Button_cancel")->click(); });
  Trigger("mi_editspannung");
  EXPECT_FALSE(state.DataChanged);
  EXPECT_EQ(state.remarks.Count(), 0);
  EXPECT_TRUE(draws.empty());
}

TEST_F(DiagramCommandsTest, ThicknessDrawsTheCombinedSmithDiagram) {
  backend.Queue(A::Text("40"));
  Trigger("mi_editDicke");
  EXPECT_EQ(state.material.thickness, 40);
  EXPECT_TRUE(state.DataChanged);
  EXPECT_EQ(draws, (Draws{{9, 3}}));
}

TEST_F(DiagramCommandsTest, ThicknessOfAnotherGroupIsRefused) {
  state.material.group.groupNo = 30;
  Trigger("mi_editDicke");
  EXPECT_EQ(backend.Messages(), (std::vector<std::string>{"Not possible for this material type"}));
  EXPECT_FALSE(state.DataChanged);
  EXPECT_TRUE(draws.empty());
}

TEST_F(DiagramCommandsTest, AConfirmedShaftCheckIsKeptAndItsDiagramShown) {
  WhenModal([](QWidget* dialog) {
    dialog->findChild<QComboBox*>("ComboBox_kerbform")
        ->setCurrentIndex(static_cast<int>(NotchKind::Keyway));
    dialog->findChild<QLineEdit*>("Edit_d")->setText("45");
    dialog->findChild<QLineEdit*>("Edit_ba")->setText("400");
    dialog->findChild<QPushButton*>("Button_ok")->click();
  });
  Trigger("mi_editWellennachweis");
  ASSERT_TRUE(state.shaft);
  EXPECT_EQ(state.shaft->notch, NotchKind::Keyway);
  EXPECT_EQ(state.shaft->loads[1].amplitude, 400);
  EXPECT_TRUE(state.DataChanged);
  EXPECT_EQ(draws, (Draws{{13, 3}}));
}

TEST_F(DiagramCommandsTest, CancelledShaftCheckChangesNothing) {
  WhenModal([](QWidget* dialog) { dialog->findChild<QPushButton*>("Button_cancel")->click(); });
  Trigger("mi_editWellennachweis");
  EXPECT_FALSE(state.shaft);
  EXPECT_FALSE(state.DataChanged);
  EXPECT_TRUE(draws.empty());
}

TEST_F(DiagramCommandsTest, AShaftCheckTakenOutIsNoLongerDrawn) {
  ShaftInput shaft;
  shaft.d = 30;
  shaft.loads[1] = {0, 100};
  state.shaft = shaft;
  WhenModal([](QWidget* dialog) { dialog->findChild<QPushButton*>("Button_entfernen")->click(); });
  Trigger("mi_editWellennachweis");
  EXPECT_FALSE(state.shaft);
  EXPECT_TRUE(state.DataChanged);
  EXPECT_TRUE(
      std::none_of(draws.begin(), draws.end(), [](const auto& draw) { return draw.first == 13; }));
}

TEST_F(DiagramCommandsTest, ViewItemsDrawTheirKindsOnTheScreen) {
  const std::pair<const char*, int> items[] = {{"mi_ViewQuick", 5},
                                               {"mi_viewspannungsDehnungsDiag", 4},
                                               {"ViewRmd", 11},
                                               {"mi_viewred", 12},
                                               {"mi_viewSmith", 9},
                                               {"mi_viewZugDruckSmith", 1},
                                               {"mi_viewBiegungSmith", 2},
                                               {"mi_viewTorsionSmith", 3},
                                               {"mi_viewHaigh", 10},
                                               {"mi_viewZugDruckHaigh", 6},
                                               {"mi_viewBiegungHaigh", 7},
                                               {"mi_viewTorsionHaigh", 8},
                                               {"mi_viewBauteilHaigh", 13}};
  Draws expected;
  for (const auto& [name, kind] : items) {
    EXPECT_TRUE(window.Menu().Action(name)->isEnabled()) << name;
    Trigger(name);
    expected.emplace_back(kind, 3);
  }
  EXPECT_EQ(draws, expected);
}

TEST_F(DiagramCommandsTest, RemarkCountAfterADiagram) {
  state.remarks.Add("Sigma w = 0 !");
  Trigger("mi_viewHaigh");
  EXPECT_EQ(window.Menu().Action("mi_viewErrorMessages")->text(), "&Fehlermeldungen (1)");
}

TEST_F(DiagramCommandsTest, HelpErrorMessagesWithoutRemarks) {
  Trigger("mi_helpErrorMessages");
  EXPECT_EQ(backend.Messages(),
            (std::vector<std::string>{"Berechnung erfolgreich ohne Fehlermeldungen"}));
}

}  // namespace
}  // namespace vrk1

namespace vrk1 {
namespace {

using MainWindowDiagramTest = vrk1::testing::MainWindowFixture;

// Without a diagram service of its own the main window draws on its plot area.
TEST_F(MainWindowDiagramTest, SmithDiagramLandsInThePlotWindow) {
  state.material.base.re = 400;
  state.material.fatigue = {"", 480, 280, 200, 260, 150, 300, 390, 250, ""};
  window.Menu().Action("mi_viewZugDruckSmith")->trigger();
  const auto& lines = window.Plot().List().Lines();
  const bool titled = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("Smith-Diagramm Zug/Druck (d=10mm)") != std::string::npos;
  });
  EXPECT_TRUE(titled);
  EXPECT_TRUE(backend.Messages().empty());

  state.material.fatigue.sigmaW = 0;
  window.Menu().Action("mi_viewZugDruckHaigh")->trigger();
  EXPECT_EQ(backend.Messages(), (std::vector<std::string>{"Sigma w = 0 !"}));
  EXPECT_EQ(window.Menu().Action("mi_viewErrorMessages")->text(), "&Fehlermeldungen (1)");
}

}  // namespace
}  // namespace vrk1
