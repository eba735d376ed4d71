#include "graphics/display_list.h"

#include <gtest/gtest.h>

#include <clocale>

namespace vrk1 {
namespace {

TEST(DisplayList, RealsHaveEightSignificantDigitsWhateverTheLocale) {
  // A comma locale must not leak into the list.
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.5, "0.5"},          {160, "160"}, {1.0 / 3, "0.33333333"},    {123456789, "1.2345679e+08"},
      {-2.5e-7, "-2.5e-07"}, {0, "0"},     {12345.678901, "12345.679"}};
  for (const Case& c : cases) EXPECT_EQ(FormatListReal(c.value), c.text) << c.value;
  std::setlocale(LC_ALL, "C");
}

TEST(DisplayList, WritersProduceTheRecordLines) {
  DisplayList list;
  list.AddCircle(1, 2, 0.5);
  list.AddLine(0, 0, 160, 120);
  list.AddArc(-1, -1, 1, 1, 1, 0, 0, 1);
  list.AddText(10, 20, "a;b");
  list.AddSolid({1, 2, 3, 4, 5, 6, 7, 8});
  list.AddColour(5);
  list.AddTextStyle(3.5, 2.5, 2, 90);
  list.AddWindow(1, 1, 639, 479, 0, 0, 160, 120);
  list.AddLineStyle(2);
  list.AddLineWidth(3);
  list.AddPaperWeight(0.35);
  const std::vector<std::string> expected = {"3;1;2;0.5",
                                             "4;0;0;160;120",
                                             "5;-1;-1;1;1;1;0;0;1",
                                             "6;10;20;a;b",
                                             "7;1;2;3;4;5;6;7;8",
                                             "8;5",
                                             "9;3.5;2.5;2;90",
                                             "10;1;1;639;479;0;0;160;120",
                                             "11;2",
                                             "12;3",
                                             "13;0.35"};
  EXPECT_EQ(list.Lines(), expected);
  const auto weight = ParseRecord(list.Lines().back());
  ASSERT_TRUE(weight);
  EXPECT_EQ(weight->code, RecordCode::kPaperWeight);
  EXPECT_EQ(weight->n[0], 0.35);
}

TEST(DisplayList, EveryWrittenRecordReadsBack) {
  DisplayList list;
  list.AddArc(-1.25, -1, 1.25, 1, 1, 0, 0, 1);
  list.AddWindow(1, 2, 3, 4, 5.5, 6, 7, 8);
  auto arc = ParseRecord(list.Lines()[0]);
  ASSERT_TRUE(arc);
  EXPECT_EQ(arc->code, RecordCode::kArc);
  EXPECT_EQ(arc->n, (std::array<double, 8>{-1.25, -1, 1.25, 1, 1, 0, 0, 1}));
  auto window = ParseRecord(list.Lines()[1]);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->n[kWindowWorldX1], 5.5);
  EXPECT_EQ(window->n[kWindowBottom], 4);
}

TEST(DisplayList, TextIsTheWholeRemainderAfterTheThirdSeparator) {
  auto text = ParseRecord("6;1.5;2;Rm; Re;;");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "Rm; Re;;");
  auto empty = ParseRecord("6;1;2;");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->text, "");
}

TEST(DisplayList, DamagedRecordsAreNotRead) {
  const char* damaged[] = {"",         "4",     "4;1;2;3",         "4;1;2;x;4",   "14;1",
                           "2;1",      "6;1;2", "8;nan",           "4;inf;0;0;0", "4.5;1;2;3;4",
                           ";1;2;3;4", "abc",   "10;1;1;1;1;1;1;1"};
  for (const char* line : damaged) EXPECT_FALSE(ParseRecord(line)) << line;
  // Blanks around numbers and extra fields are read tolerantly.
  auto padded = ParseRecord(" 4; 1 ;2;3;4;99");
  ASSERT_TRUE(padded);
  EXPECT_EQ(padded->n[0], 1);
}

TEST(DisplayList, ChangesRaiseTheVersion) {
  DisplayList list;
  const auto start = list.Version();
  list.AddLine(0, 0, 1, 1);
  EXPECT_GT(list.Version(), start);
  const auto afterAppend = list.Version();
  list.Clear();
  EXPECT_GT(list.Version(), afterAppend);
  EXPECT_EQ(list.Size(), 0u);
}

}  // namespace
}  // namespace vrk1
