#include "diagrams/diagram_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "diagrams/fatigue_model.h"
#include "diagrams/safety_factors.h"
#include "diagrams/smith_example_material.h"
#include "graphics/drawing_layer.h"
#include "graphics/recording_target.h"
#include "help/remarks_list.h"
#include "material/current_material.h"
#include "util/code_pages.h"
#include "util/prompts.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

// One recorded device call: its name, numbers and, for texts, the text.
struct Call {
  std::string name;
  std::vector<double> v;
  std::string text;
};

Call ParseCall(const std::string& line) {
  Call call;
  std::string head = line;
  if (const size_t bracket = line.find(" ["); bracket != std::string::npos) {
    call.text = line.substr(bracket + 2, line.size() - bracket - 3);
    head = line.substr(0, bracket);
  }
  std::istringstream in(head);
  in >> call.name;
  for (std::string word; in >> word;) {
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    if (*end == '\0') {
      call.v.push_back(value);
    } else {
      call.text = word;  // a file name
    }
  }
  return call;
}

class DiagramSheetTest : public ::testing::Test {
 protected:
  DiagramSheetTest() {
    auto screen = std::make_unique<RecordingCadDevice>();
    screenDevice = screen.get();
    layer.RegisterDevice(CadDeviceNumber::kScreen, std::move(screen));
    auto dxf = std::make_unique<RecordingCadDevice>();
    dxfDevice = dxf.get();
    layer.RegisterDevice(CadDeviceNumber::kDxf, std::move(dxf));
    layer.SetJob({.projectName = "test", .batchCad = true});
  }

  std::vector<Call> Calls(const RecordingCadDevice* device) const {
    std::vector<Call> calls;
    for (const std::string& line : device->calls) calls.push_back(ParseCall(line));
    return calls;
  }
  std::vector<Call> Draw(int kind, int device = kScreenDevice, bool allowLimits = true) {
    screenDevice->calls.clear();
    dxfDevice->calls.clear();
    drawn = sheet.DrawDiagram(DiagramKindFromNumber(kind).value(), device, allowLimits);
    return Calls(device == kScreenDevice ? screenDevice : dxfDevice);
  }
  static bool HasPen(const std::vector<Call>& calls, int pen) {
    return std::any_of(calls.begin(), calls.end(),
                       [&](const Call& c) { return c.name == "PEN" && c.v[0] == pen; });
  }
  static const Call* FindText(const std::vector<Call>& calls, const std::string& text) {
    for (const Call& c : calls) {
      if (c.name == "TEXT" && c.text == text) return &c;
    }
    return nullptr;
  }
  // Lines drawn with a pen, in order.
  static std::vector<Call> LinesOf(const std::vector<Call>& calls, int pen) {
    std::vector<Call> lines;
    int current = -1;
    for (const Call& c : calls) {
      if (c.name == "PEN") current = static_cast<int>(c.v[0]);
      if (c.name == "LINE" && current == pen) lines.push_back(c);
    }
    return lines;
  }

  Settings settings;
  ScriptedPromptBackend backend;
  Prompts prompts{backend, settings_flags(), settings.numbers};
  PromptState& settings_flags() { return flags; }
  PromptState flags;
  DrawingLayer layer{settings, flags, backend};
  RecordingCadDevice* screenDevice = nullptr;
  RecordingCadDevice* dxfDevice = nullptr;
  CurrentMaterial material = testing::SmithExampleMaterial();
  RemarksList remarks;
  StressInput stress;
  DiagramLimits limits;
  std::array<std::string, 3> textLines{"Welle 3", "", ""};
  DiagramSheet sheet{layer, {material, remarks, stress, limits, textLines}, settings, prompts};
  Outcome drawn;  // of the last Draw or DrawCompared
};

// Sheet position of a data point of the worked example's axes: x 0 … 400, y −300 … 400.
double SheetX(double x) {
  return 12 + x / 400 * 95;
}
double SheetY(double y) {
  return 10 + (y + 300) / 700 * 95;
}

// A text's area on the sheet from its recorded start and the text style before it.
struct TextBox {
  std::string text;
  double left, bottom, right, top;
};
std::vector<TextBox> TextBoxes(const std::vector<Call>& calls) {
  std::vector<TextBox> boxes;
  double height = 0, width = 0;
  for (const Call& c : calls) {
    if (c.name == "TEXTSTYLE") height = c.v[2], width = c.v[3];
    if (c.name == "TEXT") {
      boxes.push_back({c.text, c.v[0], c.v[1], c.v[0] + static_cast<double>(c.text.size()) * width,
                       c.v[1] + height});
    }
  }
  return boxes;
}
// The dotted grid lines (pen 17, line style 1).
std::vector<Call> GridLines(const std::vector<Call>& calls) {
  std::vector<Call> grid;
  int pen = -1, style = 0;
  for (const Call& c : calls) {
    if (c.name == "PEN") pen = static_cast<int>(c.v[0]);
    if (c.name == "LINESTYLE") style = static_cast<int>(c.v[0]);
    if (c.name == "LINE" && pen == 17 && style == 1) grid.push_back(c);
  }
  return grid;
}
bool Crosses(const Call& line, const TextBox& box) {
  const double x1 = std::min(line.v[0], line.v[2]), x2 = std::max(line.v[0], line.v[2]);
  const double y1 = std::min(line.v[1], line.v[3]), y2 = std::max(line.v[1], line.v[3]);
  return x1 <= box.right && box.left <= x2 && y1 <= box.top && box.bottom <= y2;
}

TEST_F(DiagramSheetTest, SmithTensionOfTheWorkedExampleOnTheSheet) {
  const std::vector<Call> calls = Draw(1);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().name, "OPEN");
  EXPECT_NE(std::find(screenDevice->calls.begin(), screenDevice->calls.end(), "SHEET 0 0 160 120"),
            screenDevice->calls.end());
  EXPECT_EQ(calls.back().name, "CLOSE");

  const Call* title = FindText(calls, " Smith-Diagramm Zug/Druck (d=10mm)");
  ASSERT_NE(title, nullptr);
  // One leading blank: moved right until two title widths (2.5 at text scale 0.95) stand
  // between the y axis' arrow and the first letter.
  EXPECT_DOUBLE_EQ(title->v[0], 12 + (2 - 1) * 2.5 * 0.95);
  // 2.5 above the diagram: its capitals stay below the descenders of the y axis' label.
  EXPECT_DOUBLE_EQ(title->v[1], 107.5);

  const std::vector<Call> curve = LinesOf(calls, 19);
  const double polygon[5][2] = {{0, -200}, {300, 200}, {400, 400}, {300, 400}, {0, 200}};
  ASSERT_GE(curve.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(curve[i].v[0], SheetX(polygon[i][0]), 1e-5) << i;
    EXPECT_NEAR(curve[i].v[1], SheetY(polygon[i][1]), 1e-5) << i;
    EXPECT_NEAR(curve[i].v[2], SheetX(polygon[i + 1][0]), 1e-5) << i;
    EXPECT_NEAR(curve[i].v[3], SheetY(polygon[i + 1][1]), 1e-5) << i;
  }
  // The pulsating marker: (150, 300) with radius 4 in y units.
  const auto marker =
      std::find_if(calls.begin(), calls.end(), [](const Call& c) { return c.name == "CIRCLE"; });
  ASSERT_NE(marker, calls.end());
  EXPECT_NEAR(marker->v[0], SheetX(150), 1e-5);
  EXPECT_NEAR(marker->v[1], SheetY(300), 1e-5);
  EXPECT_NEAR(marker->v[2], 4.0 / 700 * 95, 1e-5);
  // The 45-degree line, pen 2.
  const std::vector<Call> reference = LinesOf(calls, 2);
  ASSERT_EQ(reference.size(), 1u);
  EXPECT_NEAR(reference[0].v[3], SheetY(400), 1e-5);
  EXPECT_EQ(remarks.Count(), 0);
}

TEST_F(DiagramSheetTest, OperatingPointOnlyInTheDiagramOfItsLoadCase) {
  stress = {100, 50, kLoadBending};
  EXPECT_FALSE(HasPen(Draw(1), 20));
  EXPECT_TRUE(HasPen(Draw(2), 20));
  EXPECT_FALSE(HasPen(Draw(8), 20));
  const std::vector<Call> all = Draw(9);
  ASSERT_TRUE(HasPen(all, 20));
  // In the combined diagram it follows the bending curve (pen 21), before torsion (18).
  int lastPen = 0;
  std::vector<int> order;
  for (const Call& c : all) {
    if (c.name != "PEN") continue;
    const int pen = static_cast<int>(c.v[0]);
    if ((pen == 18 || pen == 20 || pen == 21) && pen != lastPen) order.push_back(pen);
    lastPen = pen;
  }
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 3), (std::vector<int>{21, 20, 18}));
}

TEST_F(DiagramSheetTest, AxesHoldAnOperatingPointBeyondTheMaterialsValues) {
  // The example's bending values reach 400; a point inside leaves the axes as they are.
  const auto ranges = [this] {
    const DiagramFrame& f = sheet.Frame();
    return std::array<double, 4>{f.RangeXMin(), f.RangeYMin(), f.RangeXMax(), f.RangeYMax()};
  };
  std::map<int, std::array<double, 4>> plain;
  for (int kind : {2, 7, 9, 10}) {
    Draw(kind);
    plain[kind] = ranges();
    stress = {100, 50, kLoadBending};
    Draw(kind);
    EXPECT_EQ(ranges(), plain[kind]) << kind;
    stress = {};
  }
  stress = {1200, 150, kLoadBending};
  for (int kind : {2, 7, 9, 10}) {
    SCOPED_TRACE(kind);
    const std::vector<Call> calls = Draw(kind);
    const bool smith = kind == 2 || kind == 9;
    EXPECT_GE(sheet.Frame().RangeXMax(), 1200);
    EXPECT_GE(sheet.Frame().RangeYMax(), smith ? 1350 : 150);
    if (smith) {
      EXPECT_LE(sheet.Frame().RangeYMin(), 1050);
    }
    // Every mark of the point lies on the axes: inside the diagram's square on the sheet.
    int current = -1;
    int marks = 0;
    for (const Call& c : calls) {
      if (c.name == "PEN") current = static_cast<int>(c.v[0]);
      if (current != 20 || (c.name != "LINE" && c.name != "CIRCLE")) continue;
      ++marks;
      for (size_t i = 0; i + 1 < (c.name == "LINE" ? 4u : 2u); i += 2) {
        EXPECT_GE(c.v[i], 12 - 1e-9);
        EXPECT_LE(c.v[i], 12 + 95 + 1e-9);
        EXPECT_GE(c.v[i + 1], 10 - 1e-9);
        EXPECT_LE(c.v[i + 1], 10 + 95 + 1e-9);
      }
    }
    EXPECT_GT(marks, 0);
  }
  // The point of another load case does not move these axes.
  stress = {1200, 150, kLoadTorsion};
  Draw(7);
  EXPECT_EQ(ranges(), plain[7]);
}

TEST_F(DiagramSheetTest, SafetyFactorsStandInTheColumnOfTheOperatingPointsDiagram) {
  stress = {100, 50, kLoadTension};
  const std::vector<std::string> expected = {"Sicherheit im Betriebspunkt", "S_D F1 = 3.33",
                                             "S_D F2 = 2.40", "S_F = 2.67"};
  for (int kind : {1, 6}) {
    const std::vector<Call> calls = Draw(kind);
    for (const std::string& line : expected) EXPECT_NE(FindText(calls, line), nullptr) << line;
    EXPECT_EQ(FindText(calls, Oem(kOutsideEnvelopeText)), nullptr) << kind;
  }
  // Diagrams without the operating point's curve show none.
  for (int kind : {2, 7, 9, 10, 11}) {
    EXPECT_EQ(FindText(Draw(kind), expected[0]), nullptr) << kind;
  }
  stress = {100, 200, kLoadTension};
  const std::vector<Call> outside = Draw(6);
  EXPECT_NE(FindText(outside, "S_D F1 = 0.83"), nullptr);
  EXPECT_NE(FindText(outside, Oem(kOutsideEnvelopeText)), nullptr);
  stress = {0, 0, kLoadTension};
  EXPECT_EQ(FindText(Draw(6), expected[0]), nullptr);
}

TEST_F(DiagramSheetTest, MissingFatigueValueStopsTheSingleDiagramOnly) {
  material.fatigue.sigmaW = 0;
  EXPECT_TRUE(Draw(6).empty());
  EXPECT_EQ(backend.Messages(), (std::vector<std::string>{"Sigma w = 0 !"}));
  EXPECT_EQ(remarks.At(1), "Sigma w = 0 !");
  const std::vector<Call> combined = Draw(10);
  EXPECT_FALSE(combined.empty());
  EXPECT_EQ(backend.Messages().size(), 1u);
  EXPECT_EQ(remarks.Count(), 0);
  EXPECT_TRUE(HasPen(combined, 21));
  EXPECT_TRUE(LinesOf(combined, 19).empty());           // no tension curve
  EXPECT_EQ(FindText(combined, "Zug/Druck"), nullptr);  // nor its row in the key
  EXPECT_NE(FindText(combined, "Biegung"), nullptr);
}

// The combined diagrams draw three envelopes; each row of their key names one in its pen,
// inside the diagram (x 12 … 107, y 10 … 105 on the sheet).
TEST_F(DiagramSheetTest, CombinedDiagramsNameTheirCurvesInAKey) {
  struct Row {
    const char* name;
    int pen;
  } rows[] = {{"Zug/Druck", 19}, {"Biegung", 21}, {"Torsion", 18}};
  for (int kind : {9, 10}) {
    const std::vector<Call> calls = Draw(kind);
    for (const Row& row : rows) {
      int pen = -1;
      const Call* text = nullptr;
      for (const Call& c : calls) {
        if (c.name == "PEN") pen = static_cast<int>(c.v[0]);
        if (c.name == "TEXT" && c.text == row.name) {
          text = &c;
          break;
        }
      }
      ASSERT_NE(text, nullptr) << kind << " " << row.name;
      EXPECT_EQ(pen, row.pen) << kind << " " << row.name;
      EXPECT_TRUE(text->v[0] > 12 && text->v[0] < 107 && text->v[1] > 10 && text->v[1] < 105)
          << kind << " " << row.name << " at " << text->v[0] << " " << text->v[1];
    }
  }
  EXPECT_EQ(FindText(Draw(1), "Zug/Druck"), nullptr);  // a single curve needs no key
}

// A pen brings its own line style from the configuration.
constexpr int kPensOwnStyle = -1;

// The line styles of the lines drawn with a pen.
std::set<int> LineStylesOf(const std::vector<Call>& calls, int pen) {
  std::set<int> styles;
  int current = -1, style = kPensOwnStyle;
  for (const Call& c : calls) {
    if (c.name == "PEN") {
      current = static_cast<int>(c.v[0]);
      style = kPensOwnStyle;
    }
    if (c.name == "LINESTYLE") style = static_cast<int>(c.v[0]);
    if (c.name == "LINE" && current == pen) styles.insert(style);
  }
  return styles;
}

// On a monochrome print or a grey copy the pens' colours are gone: the curves that share
// a diagram, and their rows in the key, differ in line style too (solid, dashed,
// dash-dotted), the grid's dots left to the grid.
TEST_F(DiagramSheetTest, CombinedDiagramsTellTheirCurvesApartWithoutColour) {
  for (int kind : {9, 10}) {
    const std::vector<Call> calls = Draw(kind);
    EXPECT_EQ(LineStylesOf(calls, 19), std::set<int>{kPensOwnStyle}) << kind;  // tension
    EXPECT_EQ(LineStylesOf(calls, 21), std::set<int>{3}) << kind;              // bending
    EXPECT_EQ(LineStylesOf(calls, 18), std::set<int>{2}) << kind;              // torsion
  }
  // A diagram of one load case keeps its pen's style.
  EXPECT_EQ(LineStylesOf(Draw(2), 21), std::set<int>{kPensOwnStyle});
}

TEST_F(DiagramSheetTest, KeyRowsStandClearOfTheGrid) {
  for (int kind : {9, 10}) {
    const std::vector<Call> calls = Draw(kind);
    const std::vector<Call> grid = GridLines(calls);
    ASSERT_FALSE(grid.empty()) << kind;
    int rows = 0;
    for (const TextBox& box : TextBoxes(calls)) {
      if (box.text != "Zug/Druck" && box.text != "Biegung" && box.text != "Torsion") continue;
      ++rows;
      for (const Call& line : grid) {
        EXPECT_FALSE(Crosses(line, box))
            << kind << " " << box.text << " crossed at " << line.v[0] << " " << line.v[1];
      }
    }
    EXPECT_EQ(rows, 3) << kind;
  }
}

TEST_F(DiagramSheetTest, TitleStandsClearOfTheYAxisArrow) {
  for (int kind : {1, 2, 6, 9, 10}) {
    const std::vector<Call> calls = Draw(kind);
    const Call* arrow = nullptr;  // the y axis' arrow: its tip is the highest corner
    for (const Call& c : calls) {
      if (c.name == "SOLID" && c.v[1] > c.v[3] && std::fabs(c.v[3] - c.v[5]) < 1e-9) arrow = &c;
    }
    ASSERT_NE(arrow, nullptr) << kind;
    const std::vector<TextBox> texts = TextBoxes(calls);
    const auto title = std::find_if(texts.begin(), texts.end(), [](const TextBox& box) {
      return box.text.find("Diagramm") != std::string::npos;
    });
    ASSERT_NE(title, texts.end()) << kind;
    const double charWidth = (title->right - title->left) / static_cast<double>(title->text.size());
    const double visible =
        title->left + static_cast<double>(title->text.find_first_not_of(' ')) * charWidth;
    EXPECT_GT(visible, arrow->v[0] + charWidth) << kind << " " << title->text;
  }
}

// The arrow heads reach every device as filled triangles: the screen's polygon (corners
// 1, 2, 4, 3) and the DXF solid enclose half of base × length, not a folded outline.
TEST_F(DiagramSheetTest, AxisArrowsAreFilledTriangles) {
  const std::vector<Call> calls = Draw(1);
  int arrows = 0;
  for (const Call& c : calls) {
    if (c.name != "SOLID") continue;
    ++arrows;
    const double x[4] = {c.v[0], c.v[2], c.v[6], c.v[4]};  // polygon order 1, 2, 4, 3
    const double y[4] = {c.v[1], c.v[3], c.v[7], c.v[5]};
    double twiceArea = 0;
    for (int i = 0; i < 4; ++i) twiceArea += x[i] * y[(i + 1) % 4] - x[(i + 1) % 4] * y[i];
    const double size = 0.04 * 95;
    EXPECT_NEAR(std::fabs(twiceArea) / 2, size * size / 8, 1e-9);
  }
  EXPECT_EQ(arrows, 2);
}

TEST_F(DiagramSheetTest, InvalidMaterialOnlyTellsSo) {
  material.materialInvalid = true;
  remarks.Add("bleibt");
  EXPECT_TRUE(Draw(1).empty());
  EXPECT_EQ(backend.Messages().size(), 1u);
  EXPECT_EQ(remarks.Count(), 1);
}

TEST_F(DiagramSheetTest, StressStrainAndSizeChecks) {
  material.base.e = 0;
  EXPECT_TRUE(Draw(4).empty());
  EXPECT_EQ(remarks.At(1), "E-Modul = 0 !");
  material.group.groupNo = 28;
  EXPECT_TRUE(Draw(11).empty());
  EXPECT_EQ(backend.Messages().back(), "no diagram for this material type !");
  EXPECT_EQ(remarks.Count(), 0);
}

TEST_F(DiagramSheetTest, TextColumnStartsAtTheTopRightAndStepsDown) {
  const std::vector<Call> calls = Draw(4);
  const Call* first = FindText(calls, "Welle 3");
  const Call* name = FindText(calls, "S400");
  const Call* value = FindText(calls, "Rm=  600 MPa");
  ASSERT_TRUE(first && name && value);
  EXPECT_DOUBLE_EQ(first->v[0], 115);
  EXPECT_DOUBLE_EQ(first->v[1], 115);
  EXPECT_DOUBLE_EQ(first->v[2], 2.0);
  EXPECT_NEAR(name->v[1], 115 - 3.36, 1e-5);
  EXPECT_NEAR(value->v[1], 115 - 6 * 3.36, 1e-5);  // after group line and E= 200000 MPa
}

TEST_F(DiagramSheetTest, OverviewWithoutTorsionValuesKeepsItsFallbackPanel) {
  material.fatigue.tauF = 0;
  const std::vector<Call> calls = Draw(5);
  EXPECT_FALSE(HasPen(calls, 18) && !LinesOf(calls, 18).empty());
  EXPECT_NE(FindText(calls, "1000"), nullptr);
  EXPECT_NE(FindText(calls, "-600"), nullptr);  // the nice range of −500 … 1000
  EXPECT_NE(FindText(calls, "    Smith-Diagramm Torsion"), nullptr);
  EXPECT_NE(FindText(calls, "eps %"), nullptr);
  EXPECT_EQ(backend.Messages().size(), 0u);
  // The torsion panel: 45 × 45 from (6, 6); its x axis 0 … 1000 ends at 6 + 45.
  const Call* label = FindText(calls, "tau M");
  ASSERT_NE(label, nullptr);
  EXPECT_NEAR(label->v[0], 6 + 1.06 * 45, 1e-5);
}

// A material without a single fatigue curve: the combined diagrams say so and draw no
// empty axes; the overview says so in the Smith panels' place and keeps its
// stress-strain panel.
TEST_F(DiagramSheetTest, WithoutFatigueValuesTheDiagramsOfAllLoadCasesSaySo) {
  material.fatigue = FatigueRecord{};
  material.fatigue.identCode = "X1";
  const std::string message = Oem("Keine Dauerfestigkeitswerte für S400");
  for (int kind : {9, 10}) {
    SCOPED_TRACE(kind);
    EXPECT_TRUE(Draw(kind).empty());
    EXPECT_TRUE(Draw(kind, 1).empty());  // nor as a drawing
    EXPECT_EQ(remarks.Count(), 1);
    EXPECT_EQ(remarks.At(1), message.substr(0, RemarksList::kTextLength));
  }
  EXPECT_EQ(backend.Messages(),
            std::vector<std::string>(4, Utf8ToCp1252("Keine Dauerfestigkeitswerte für S400")));
  const std::vector<Call> overview = Draw(5);
  EXPECT_EQ(backend.Messages().size(), 4u);  // the overview draws, and says so on the sheet
  EXPECT_EQ(remarks.At(1), message.substr(0, RemarksList::kTextLength));
  EXPECT_NE(FindText(overview, message), nullptr);
  for (const char* title : {"    Smith-Diagramm Zug/Druck", "    Smith-Diagramm Biegung",
                            "    Smith-Diagramm Torsion"}) {
    EXPECT_EQ(FindText(overview, title), nullptr) << title;
  }
  EXPECT_NE(FindText(overview, "eps %"), nullptr);
}

TEST_F(DiagramSheetTest, LimitsDialogOnlyForCadDevicesWhenConfigured) {
  int asked = 0;
  sheet.SetLimitsDialog([&](const AxisRequest& request, const AxisRanges&, DiagramLimits& l) {
    ++asked;
    EXPECT_EQ(request.title, " Smith-Diagramm Zug/Druck (d=10mm)");
    l = {50, -200, 400, 400};
    return true;
  });
  Draw(1, 1);
  EXPECT_EQ(asked, 0);  // option off
  settings.askDiagramLimits = true;
  Draw(1, kScreenDevice);
  EXPECT_EQ(asked, 0);
  Draw(1, 1, false);  // started with two command-line parameters
  EXPECT_EQ(asked, 0);
  const std::vector<Call> calls = Draw(1, 1);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(dxfDevice->calls.front(), "OPEN test.dxf");
  // x runs 50 … 400 now: the first tick label is 50 and no grid line lies left of it.
  EXPECT_NE(FindText(calls, "50"), nullptr);
  for (const Call& c : calls) {
    if (c.name == "LINE" && c.v[0] == c.v[2]) {  // vertical lines
      EXPECT_GE(c.v[0], 12 - 1e-5);
    }
  }
  EXPECT_DOUBLE_EQ(sheet.Frame().RangeXMin(), 50);
  EXPECT_DOUBLE_EQ(sheet.Frame().RangeXMax(), 400);
}

TEST_F(DiagramSheetTest, CancelledDeviceChoiceDrawsNothingWithoutMessage) {
  layer.SetDeviceChooser([](int) { return std::optional<int>(); });
  EXPECT_FALSE(sheet.DrawDiagram(DiagramKind::SmithTension, 0, true));
  EXPECT_TRUE(backend.Messages().empty());
  EXPECT_TRUE(screenDevice->calls.empty());
  EXPECT_TRUE(dxfDevice->calls.empty());
}

// The recording device writes sheet millimetres rounded, as the display list does; taken
// back into data units the rounding is at most this far off.
constexpr double kRecordedPrecision = 1e-4;

// The comparison draws every material's envelope in its own pen. Each envelope, taken
// back from the sheet into data units through the comparison's frame, must be the one
// the material's own diagram draws, taken back through that diagram's frame.
class ComparisonTest : public DiagramSheetTest {
 protected:
  ComparisonTest() {
    CurrentMaterial stronger = testing::SmithExampleMaterial();
    stronger.base.name = "S600";
    stronger.base.identCode = "X2";
    stronger.base.re = 600;
    stronger.fatigue = {"X2", 720, 420, 290, 370, 210, 450, 560, 360, ""};
    // Sch = W: the corner falls onto the y axis. F stays close to W, so that the lower
    // line's end (0, −F) lies inside the material's own diagram too and neither diagram
    // clips it.
    CurrentMaterial flat = testing::SmithExampleMaterial();
    flat.base.name = "S300";
    flat.base.identCode = "X3";
    flat.base.re = 300;
    flat.fatigue = {"X3", 350, 200, 280, 330, 190, 280, 330, 190, ""};
    compared = {material, stronger, flat};
    for (CurrentMaterial& m : compared) m.thickness = 30;
  }

  struct Envelope {
    std::vector<std::array<double, 4>> lines;    // ends in data units
    std::vector<std::array<double, 3>> circles;  // centre and radius in data units
  };
  // The lines and circles drawn with the pen, back in data units.
  Envelope EnvelopeOf(const std::vector<Call>& calls, int pen) const {
    const DiagramFrame& f = sheet.Frame();
    auto x = [&](double v) {
      return (v - f.AxisOriginX()) / f.AxisLengthX() * f.RangeX() + f.RangeXMin();
    };
    auto y = [&](double v) {
      return (v - f.AxisOriginY()) / f.AxisLengthY() * f.RangeY() + f.RangeYMin();
    };
    Envelope envelope;
    int current = -1;
    for (const Call& c : calls) {
      if (c.name == "PEN") current = static_cast<int>(c.v[0]);
      if (current != pen) continue;
      if (c.name == "LINE") envelope.lines.push_back({x(c.v[0]), y(c.v[1]), x(c.v[2]), y(c.v[3])});
      if (c.name == "CIRCLE") {
        envelope.circles.push_back({x(c.v[0]), y(c.v[1]), c.v[2] / f.AxisLengthY() * f.RangeY()});
      }
    }
    return envelope;
  }
  std::vector<Call> DrawCompared(int kind, int device = kScreenDevice) {
    screenDevice->calls.clear();
    dxfDevice->calls.clear();
    drawn = sheet.DrawComparison(DiagramKindFromNumber(kind).value(), device, true, compared);
    return Calls(device == kScreenDevice ? screenDevice : dxfDevice);
  }

  std::vector<CurrentMaterial> compared;
};

TEST_F(ComparisonTest, EnvelopesMatchTheSingleDiagramsPointByPoint) {
  const int pens[] = {19, 21, 18};
  for (int kind : {1, 2, 3, 6, 7, 8}) {
    material = compared[0];
    const std::vector<Call> together = DrawCompared(kind);
    ASSERT_FALSE(together.empty()) << kind;
    std::vector<Envelope> inComparison;
    for (int pen : pens) inComparison.push_back(EnvelopeOf(together, pen));
    for (size_t i = 0; i < compared.size(); ++i) {
      material = compared[i];
      const std::vector<Call> alone = Draw(kind);
      ASSERT_FALSE(alone.empty()) << kind;
      const int loadCase = kind <= 3 ? kind : kind - 5;
      const Envelope single = EnvelopeOf(alone, LoadCasePen(loadCase));
      const Envelope& other = inComparison[i];
      ASSERT_FALSE(single.lines.empty());
      // The comparison adds one line per material: the sample line of its key.
      ASSERT_EQ(other.lines.size(), single.lines.size() + 1) << kind << " " << i;
      for (size_t k = 0; k < single.lines.size(); ++k) {
        for (int j = 0; j < 4; ++j) {
          EXPECT_NEAR(other.lines[k][j], single.lines[k][j], kRecordedPrecision)
              << "kind " << kind << " material " << i << " line " << k << " value " << j;
        }
      }
      ASSERT_EQ(other.circles.size(), single.circles.size()) << kind << " " << i;
      for (size_t k = 0; k < single.circles.size(); ++k) {
        for (int j = 0; j < 3; ++j)
          EXPECT_NEAR(other.circles[k][j], single.circles[k][j], kRecordedPrecision);
      }
    }
  }
}

TEST_F(ComparisonTest, OneReferenceLineOneOperatingPointAndAKeyOfNames) {
  stress = {100, 50, kLoadTension};
  const std::vector<Call> calls = DrawCompared(1);
  const std::vector<Call> reference = LinesOf(calls, 2);
  ASSERT_EQ(reference.size(), 1u);
  // The range holds the strongest material's diagram, whose 45-degree line is drawn.
  EXPECT_GE(sheet.Frame().RangeXMax(), 600);
  EXPECT_NEAR(EnvelopeOf(calls, 2).lines[0][2], SizeReduced(600, 30), kRecordedPrecision);
  EXPECT_EQ(LinesOf(calls, 20).size(), 1u);
  // A point far beyond every material still lies on the axes.
  stress = {1200, 150, kLoadTension};
  DrawCompared(1);
  EXPECT_GE(sheet.Frame().RangeXMax(), 1200);
  EXPECT_GE(sheet.Frame().RangeYMax(), 1350);
  stress = {100, 50, kLoadTension};
  const std::pair<const char*, int> names[] = {{"S400", 19}, {"S600", 21}, {"S300", 18}};
  for (const auto& [name, pen] : names) {
    int current = -1;
    int found = 0;
    for (const Call& c : calls) {
      if (c.name == "PEN") current = static_cast<int>(c.v[0]);
      // In the key (inside the diagram) and at the head of the material's text column.
      if (c.name == "TEXT" && c.text == name && current == pen) ++found;
    }
    EXPECT_EQ(found, 2) << name;
  }
  EXPECT_EQ(remarks.Count(), 0);
}

TEST_F(ComparisonTest, MaterialsDifferInLineStyleAsInColour) {
  for (int kind : {1, 6}) {
    const std::vector<Call> calls = DrawCompared(kind);
    EXPECT_EQ(LineStylesOf(calls, 19), std::set<int>{kPensOwnStyle}) << kind;
    EXPECT_EQ(LineStylesOf(calls, 21), std::set<int>{3}) << kind;
    EXPECT_EQ(LineStylesOf(calls, 18), std::set<int>{2}) << kind;
  }
}

TEST_F(ComparisonTest, KeyRowsStandClearOfTheGridInEitherCorner) {
  for (int kind : {1, 6}) {
    const std::vector<Call> calls = DrawCompared(kind);
    const std::vector<Call> grid = GridLines(calls);
    int rows = 0;
    for (const TextBox& box : TextBoxes(calls)) {
      const bool name = box.text == "S400" || box.text == "S600" || box.text == "S300";
      if (!name || box.left >= 107) continue;  // the text column stands right of the diagram
      ++rows;
      for (const Call& line : grid) EXPECT_FALSE(Crosses(line, box)) << kind << " " << box.text;
    }
    EXPECT_EQ(rows, 3) << kind;
  }
}

TEST_F(ComparisonTest, HiddenCurvesAreNamedInTheKeyAndEveryMaterialShowsItsSafety) {
  // The third material has the first one's values under another name: its curve is hidden.
  compared[2] = compared[0];
  compared[2].base.name = "S400B";
  stress = {100, 50, kLoadTension};
  const std::vector<Call> calls = DrawCompared(6);
  ASSERT_NE(FindText(calls, "S400B (deckungsgleich mit S400)"), nullptr);
  EXPECT_NE(FindText(calls, "S600"), nullptr);  // a curve of its own keeps its bare name
  int factors = 0;
  for (const Call& c : calls) factors += c.name == "TEXT" && c.text.starts_with("S_D F1 = ");
  EXPECT_EQ(factors, 3);
  EXPECT_NE(FindText(calls, "Sicherheit im Betriebspunkt"), nullptr);
  // A point of another load case gives no factors in this diagram.
  stress = {100, 50, kLoadBending};
  factors = 0;
  for (const Call& c : DrawCompared(6)) {
    factors += c.name == "TEXT" && c.text.starts_with("S_D F1 = ");
  }
  EXPECT_EQ(factors, 0);
}

TEST_F(ComparisonTest, HaighAmplitudesReachOnlyAsHighAsTheEnvelopes) {
  for (int kind : {6, 7, 8}) {
    DrawCompared(kind);
    const int loadCase = kind - 5;
    double highest = 0;
    for (const CurrentMaterial& m : compared) {
      const FatigueCurveInput in =
          CurveInputFor(m, stress, settings.numbers, loadCase, settings.sizeInfluence);
      highest = std::max({highest, in.W, HaighCorner(in.F, in.W, in.Sch).y});
    }
    const AxisRange nice = NiceAxisRange(0, highest, 6);
    EXPECT_DOUBLE_EQ(sheet.Frame().RangeYMax(), nice.axisHi) << kind;
    EXPECT_LT(sheet.Frame().RangeYMax(), sheet.Frame().RangeXMax()) << kind;
  }
}

TEST_F(ComparisonTest, AMissingValueNamesItsMaterialAndStopsOnlyItsLoadCase) {
  compared[1].fatigue.tauW = 0;
  EXPECT_TRUE(DrawCompared(3).empty());
  EXPECT_EQ(backend.Messages(), (std::vector<std::string>{"S600: tau w = 0 !"}));
  EXPECT_EQ(remarks.At(1), "S600: tau w = 0 !");
  EXPECT_FALSE(DrawCompared(6).empty());
  EXPECT_FALSE(DrawCompared(7, static_cast<int>(CadDeviceNumber::kDxf)).empty());
  compared[2].materialInvalid = true;
  EXPECT_TRUE(DrawCompared(1).empty());
  EXPECT_EQ(backend.Messages().back(), Utf8ToCp1252(kInvalidMaterialMessage));
}

}  // namespace
}  // namespace vrk1
