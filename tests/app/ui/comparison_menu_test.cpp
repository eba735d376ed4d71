// The main window's comparison of materials on a small catalogue: the materials chosen in
// turn from the pick list, the diagram on the screen and as a DXF file, and the sheet of
// the set chosen last.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <algorithm>

#include "graphics/ui/plot_window.h"
#include "material/saved_search.h"
#include "material/search_criteria.h"
#include "material/ui/window_with_tables.h"
#include "output/output_channel.h"
#include "support/modal.h"
#include "util/code_pages.h"
#include "util/platform/file_io.h"

namespace vrk1 {
namespace {

using A = ScriptedAnswer;
using vrk1::testing::PickRow;
using vrk1::testing::WhenModal;

class ComparisonMenuTest : public vrk1::testing::WindowWithTablesTest {
 protected:
  ComparisonMenuTest() {
    EXPECT_TRUE(tables.Database().SelectMaterial("A10", state.material));
    // The shipped screen colours on a dark background: tension white, bending cyan,
    // torsion magenta, axes green.
    settings.pens[17] = {9, 1};
    settings.pens[18] = {6, 2};
    settings.pens[19] = {7, 2};
    settings.pens[20] = {1, 2};
    settings.pens[21] = {4, 2};
    settings.backgroundColour = 0;
    window.ApplySettings();
  }
  void Trigger(const char* name) { window.Menu().Action(name)->trigger(); }
  bool Shows(const std::string& text) {
    const auto& lines = window.Plot().List().Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(text) != std::string::npos;
    });
  }
  std::string Temp(const std::string& name) const { return settings.tempFolder + "/" + name; }
};

TEST_F(ComparisonMenuTest, MaterialsChosenInTurnAreDrawnInOneDiagramOnTheScreen) {
  std::vector<QString> offered;
  WhenModal([&](QWidget* list) { PickRow(list, "A1", &offered); });
  backend.Queue(A::YesNo(false));  // no third material
  backend.Queue(A::Choice(2));     // Smith, bending
  Trigger("mi_viewVergleich");
  EXPECT_FALSE(state.flags.AbortFlag);
  EXPECT_TRUE(backend.AllAnswered());
  EXPECT_EQ(offered.size(), 4u);  // the whole table
  const std::vector<ScriptedEvent>& events = backend.Events();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2].text, Utf8ToCp1252("Dritten Werkstoff wählen ?"));
  EXPECT_EQ(events.back().text, "Werkstoffvergleich");
  EXPECT_EQ(events.back().options.size(), 6u);
  EXPECT_TRUE(Shows("Smith-Diagramm Biegung"));
  EXPECT_TRUE(Shows("C45"));
  EXPECT_TRUE(Shows("S235JR"));
  // The current material stays the current one, and nothing counts as a change.
  EXPECT_EQ(state.material.base.identCode, "A10");
  EXPECT_FALSE(state.DataChanged);

  window.resize(1000, 760);
  window.show();
  QApplication::processEvents();
  window.grab().save(QString(VRK1_PICTURE_DIR) + "/comparison_screen.png");
}

TEST_F(ComparisonMenuTest, SheetAndDrawingTakeTheSetChosenLast) {
  WhenModal([](QWidget* list) { PickRow(list, "A1", nullptr); });
  backend.Queue(A::YesNo(false));
  backend.Queue(A::Choice(4));  // Haigh, tension/compression
  Trigger("mi_viewVergleich");
  ASSERT_FALSE(state.flags.AbortFlag);

  settings.textDevice = ReportTargetNumber(ReportTarget::kTxtFile);
  Trigger("mi_viewVergleichBlatt");  // no pick list this time
  EXPECT_FALSE(state.flags.AbortFlag);
  const std::string sheet = platform::ReadWholeFile(Temp("$$$1.txt")).value_or("");
  EXPECT_NE(sheet.find("Kennwert\tZeichen\tEinheit\tC45\tS235JR\r\n"), std::string::npos) << sheet;

  const std::string dxf = folder.String() + "/vergleich.dxf";
  backend.Queue(A::Choice(4));  // the diagram chosen last is offered first
  backend.Queue(A::Choice(1));  // DXF
  backend.Queue(A::File(dxf));
  Trigger("mi_cadVergleich");
  EXPECT_TRUE(backend.AllAnswered());
  EXPECT_EQ(backend.Events()[backend.Events().size() - 3].preset, "4");
  const std::string drawing = platform::ReadWholeFile(dxf).value_or("");
  EXPECT_NE(drawing.find("Haigh-Diagramm Zug/Druck"), std::string::npos);
  EXPECT_NE(drawing.find("S235JR"), std::string::npos);
}

TEST_F(ComparisonMenuTest, TheLastSearchsMatchesFirstAndTheOperatingPointsLoadCase) {
  // The search left Rm >= 300 behind: S235JR and C45, the current material.
  SavedSearch last;
  last.criteria.Range(SearchProperty::Rm) = {300.0, std::nullopt};
  last.expression = SearchExpression(last.criteria);
  KeepLastSearch(settings, last);
  state.stress = {150, 120, kLoadBending};
  std::vector<QString> matches, catalogue;
  QString title;
  WhenModal([&](QWidget* list) {
    title = list->windowTitle();
    PickRow(list, "A1", &matches);
  });
  backend.Queue(A::YesNo(true));  // a third material: Esc in the matches, then the catalogue
  WhenModal([&](QWidget* list) {
    WhenModal([&](QWidget* whole) { PickRow(whole, "A10", &catalogue); });
    static_cast<QDialog*>(list)->reject();
  });
  backend.Queue(A::Choice(5));  // Haigh, bending (Smith, bending is offered)
  Trigger("mi_viewVergleich");
  EXPECT_FALSE(state.flags.AbortFlag);
  EXPECT_TRUE(title.contains("Treffer der letzten Suche")) << title.toStdString();
  EXPECT_EQ(matches, (std::vector<QString>{"A1", "A10"}));
  EXPECT_EQ(catalogue.size(), 4u);
  // The operating point's load case is offered first, not the tension diagram.
  EXPECT_EQ(backend.Events().back().preset, "2");
  EXPECT_TRUE(Shows("Haigh-Diagramm Biegung"));
  // The safety factors of each material, and C45 twice: the second lies on the first.
  const auto& lines = window.Plot().List().Lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("S_D F1 = ") != l.npos; }),
            3);
  EXPECT_TRUE(Shows("C45 (deckungsgleich mit C45)"));
  window.resize(1000, 760);
  window.show();
  QApplication::processEvents();
  window.grab().save(QString(VRK1_PICTURE_DIR) + "/comparison_hits.png");
}

TEST_F(ComparisonMenuTest, CancelledChoicesDrawNothingAndKeepTheSet) {
  WhenModal([](QWidget* list) { static_cast<QDialog*>(list)->reject(); });
  Trigger("mi_viewVergleich");
  EXPECT_TRUE(state.flags.AbortFlag);
  EXPECT_FALSE(Shows("Smith"));
  EXPECT_FALSE(tables.Browser().IsOpen());

  WhenModal([](QWidget* list) { PickRow(list, "A1", nullptr); });
  backend.Queue(A::Cancel());  // the question about a third material
  Trigger("mi_viewVergleich");
  EXPECT_TRUE(state.flags.AbortFlag);
  EXPECT_FALSE(Shows("Smith"));

  // Still no set: the sheet asks for the materials first.
  bool asked = false;
  WhenModal([&](QWidget* list) {
    asked = true;
    static_cast<QDialog*>(list)->reject();
  });
  Trigger("mi_viewVergleichBlatt");
  EXPECT_TRUE(asked);
  EXPECT_TRUE(state.flags.AbortFlag);
}

TEST_F(ComparisonMenuTest, WithoutACurrentMaterialNothingIsChosen) {
  state.material = CurrentMaterial{};
  Trigger("mi_viewVergleich");
  EXPECT_TRUE(state.flags.AbortFlag);
  EXPECT_EQ(backend.Messages().back(), Utf8ToCp1252(kInvalidMaterialMessage));
}

}  // namespace
}  // namespace vrk1
