// What a designer reads on every diagram sheet: no text lies on another (what reaches below
// the baseline included, so that an underscore never reads as a line above the next text)
// and none crosses the sheet's frame, for every kind, in N/mm² and in psi, with the longest text
// column of the sample catalogue. Boxes are the drawing layer's nominal ones (characters of height
// · width factor), the widest any reader sets them, over the characters that show (leading and
// trailing blanks print nothing).
#include <gtest/gtest.h>

#include <sstream>

#include "diagrams/diagram_sheet.h"
#include "diagrams/longest_column_material.h"
#include "graphics/drawing_layer.h"
#include "graphics/recording_target.h"
#include "help/remarks_list.h"
#include "util/prompts.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

// How far below its baseline a text reaches (underscores, descenders), in text heights.
constexpr double kBelowBaseline = 0.3;

struct TextBox {
  std::string text;
  double left, bottom, right, top;
};

std::ostream& operator<<(std::ostream& out, const TextBox& b) {
  return out << "\"" << b.text << "\" " << b.left << ".." << b.right << " x " << b.bottom << ".."
             << b.top;
}

// Keeps the box of every text it receives.
class TextBoxDevice : public RecordingCadDevice {
 public:
  std::vector<TextBox> boxes;

  void Text(std::string_view text, double x, double y, const CadTextState& style) override {
    const double character = style.height * style.widthFactor;
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return;
    const size_t end = text.find_last_not_of(' ') + 1;
    // Underscores and descenders reach below the baseline.
    boxes.push_back({std::string(text), x + static_cast<double>(first) * character,
                     y - kBelowBaseline * style.height, x + static_cast<double>(end) * character,
                     y + style.height});
  }
};

bool Overlap(const TextBox& a, const TextBox& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

class TextLayoutTest : public ::testing::TestWithParam<int> {
 protected:
  std::vector<TextBox> Draw(int kind) {
    auto device = std::make_unique<TextBoxDevice>();
    TextBoxDevice* boxes = device.get();
    layer.RegisterDevice(CadDeviceNumber::kDxf, std::move(device));
    layer.SetJob({.projectName = "layout", .batchCad = true});
    EXPECT_TRUE(sheet.DrawDiagram(DiagramKindFromNumber(kind).value(),
                                  static_cast<int>(CadDeviceNumber::kDxf), false));
    return boxes->boxes;
  }

  Settings settings;
  PromptState flags;
  ScriptedPromptBackend backend;
  Prompts prompts{backend, flags, settings.numbers};
  DrawingLayer layer{settings, flags, backend};
  CurrentMaterial material = testing::LongestColumnMaterial();
  RemarksList remarks;
  StressInput stress{150, 100, kLoadBending};
  DiagramLimits limits;
  std::array<std::string, 3> textLines{"Welle 3", "", ""};
  DiagramSheet sheet{layer, {material, remarks, stress, limits, textLines}, settings, prompts};
};

TEST_P(TextLayoutTest, TextsStayApartAndInsideTheSheet) {
  for (int units : {0, 1}) {
    settings.numbers.UnitSystem = units;
    const std::vector<TextBox> boxes = Draw(GetParam());
    ASSERT_GT(boxes.size(), 20u);
    for (size_t i = 0; i < boxes.size(); ++i) {
      const TextBox& b = boxes[i];
      EXPECT_TRUE(b.left >= 0 && b.right <= kSheetWidth && b.bottom >= 0 && b.top <= kSheetHeight)
          << "units " << units << ": " << b << " crosses the frame";
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        EXPECT_FALSE(Overlap(b, boxes[j])) << "units " << units << ": " << b << " on " << boxes[j];
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, TextLayoutTest, ::testing::Range(1, 13));

}  // namespace
}  // namespace vrk1
