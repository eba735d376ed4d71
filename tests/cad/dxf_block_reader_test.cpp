#include "cad/dxf_block_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "cad_fixture.h"
#include "graphics/recording_target.h"

namespace vrk1 {
namespace {

using testing::CadFixture;

// Pairs of lines as a block file has them.
std::string Pairs(std::initializer_list<std::pair<int, const char*>> pairs) {
  std::string text;
  for (const auto& [code, value] : pairs) {
    text += std::to_string(code) + "\r\n" + value + "\r\n";
  }
  return text;
}

class DxfBlockReaderTest : public ::testing::Test {
 protected:
  void Block(const std::string& name, const std::string& content) {
    std::ofstream(fixture.folder / ("$" + name + ".dx$"), std::ios::binary) << content;
  }
  std::vector<std::string> Draw(const std::string& name, double xs = 1, double ys = 1,
                                double angle = 0, double x = 0, double y = 0) {
    device.calls.clear();
    drawn = reader.Draw(name, xs, ys, angle, x, y, 19);
    return device.calls;
  }

  CadFixture fixture;
  RecordingCadDevice device;
  std::vector<std::string> remarks;
  DxfBlockReader reader{fixture.settings, fixture.prompts, device,
                        [this](std::string_view text) { remarks.emplace_back(text); }};
  Outcome drawn;  // of the last Draw
};

TEST_F(DxfBlockReaderTest, EntitiesAreDrawnWithTheirLayersPens) {
  fixture.settings.cadLayers[1].name = "MITTE";
  Block("B", Pairs({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {8, "MITTE"},  {10, "1"},
                    {20, "2"},      {11, "3"},       {21, "4"},   {0, "CIRCLE"}, {8, "21"},
                    {10, "5"},      {20, "6"},       {40, "2"},   {0, "ARC"},    {8, "0"},
                    {10, "5"},      {20, "6"},       {40, "2"},   {50, "10"},    {51, "80"},
                    {0, "SOLID"},   {10, "0"},       {20, "0"},   {11, "1"},     {21, "0"},
                    {12, "0"},      {22, "1"},       {13, "1"},   {23, "1"},     {0, "TEXT"},
                    {1, "KORVANE"}, {8, "4"},        {10, "1"},   {20, "1"},     {40, "2"},
                    {41, "0.8"},    {50, "90"},      {51, "15"},  {0, "HATCH"},  {8, "5"},
                    {0, "ENDSEC"},  {0, "EOF"},      {0, "LINE"}, {10, "9"}}));
  EXPECT_EQ(Draw("B"),
            (std::vector<std::string>{"PEN 2", "LINE 1 2 3 4", "PEN 21", "ARC 5 6 0 360 2", "PEN 0",
                                      "ARC 5 6 10 80 2", "SOLID 0 0 1 0 0 1 1 1", "PEN 4",
                                      "TEXTSTYLE 0 90 2 1.52", "TEXT 1 1 2 0.8 90 [KORVANE]",
                                      "PEN 5", "PEN 19"}));
  EXPECT_TRUE(drawn);
}

TEST_F(DxfBlockReaderTest, InsertionMovesScalesAndRotates) {
  Block("B", Pairs({{0, "LINE"},
                    {10, "1"},
                    {20, "0"},
                    {11, "1"},
                    {21, "2"},
                    {0, "CIRCLE"},
                    {10, "0"},
                    {20, "0"},
                    {40, "1"}}));
  const std::vector<std::string> calls = Draw("B", 2, 3, 90, 10, 20);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], "LINE 10 22 4 22");  // (1,0)->(2,0)->(0,2); (1,2)->(2,6)->(-6,2)
  EXPECT_EQ(calls[1], "ARC 10 20 90 450 2");
}

TEST_F(DxfBlockReaderTest, ClosedPolylineWithABulge) {
  // A square's three sides, the first one a half circle bulging outwards.
  Block("P", Pairs({{0, "POLYLINE"},
                    {8, "7"},
                    {70, "1"},
                    {0, "VERTEX"},
                    {10, "0"},
                    {20, "0"},
                    {42, "-1"},
                    {0, "VERTEX"},
                    {10, "2"},
                    {20, "0"},
                    {0, "VERTEX"},
                    {10, "2"},
                    {20, "2"},
                    {0, "SEQEND"},
                    {0, "LINE"},
                    {10, "0"},
                    {20, "0"},
                    {11, "1"},
                    {21, "1"}}));
  const std::vector<std::string> calls = Draw("P");
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0], "PEN 7");
  // Clockwise from (0,0) to (2,0): the upper half circle, counterclockwise from 0 to 180.
  double x = 0, y = 0, start = 0, end = 0, r = 0;
  ASSERT_EQ(std::sscanf(calls[1].c_str(), "ARC %lf %lf %lf %lf %lf", &x, &y, &start, &end, &r), 5);
  EXPECT_NEAR(x, 1, 1e-9);
  EXPECT_NEAR(y, 0, 1e-9);
  EXPECT_NEAR(start, 0, 1e-9);
  EXPECT_NEAR(end, 180, 1e-9);
  EXPECT_NEAR(r, 1, 1e-9);
  EXPECT_EQ(calls[2], "LINE 2 0 2 2");
  EXPECT_EQ(calls[3], "LINE 2 2 0 0");  // the closing segment
  EXPECT_EQ(calls[4], "LINE 0 0 1 1");
}

TEST_F(DxfBlockReaderTest, PolylineWithoutVerticesIsAnError) {
  Block("P", Pairs({{0, "POLYLINE"}, {70, "1"}, {0, "LINE"}, {10, "0"}, {11, "1"}}));
  EXPECT_EQ(Draw("P"), std::vector<std::string>{"PEN 19"});
  EXPECT_EQ(fixture.backend.Messages(), std::vector<std::string>{"Error in DXF File"});
}

TEST_F(DxfBlockReaderTest, NestedBlocksStopAfterFourLevels) {
  Block("SELF", Pairs({{0, "LINE"},
                       {8, "3"},
                       {10, "0"},
                       {20, "0"},
                       {11, "1"},
                       {21, "0"},
                       {0, "INSERT"},
                       {2, "SELF"},
                       {8, "17"},
                       {10, "1"},
                       {20, "0"},
                       {41, "2"},
                       {0, "LINE"},
                       {10, "0"},
                       {20, "1"},
                       {11, "1"},
                       {21, "1"}}));
  const std::vector<std::string> calls = Draw("SELF");
  // Each level draws its first line moved and doubled, returns to its own pen after the
  // nested block and draws its second line.
  EXPECT_EQ(
      calls,
      (std::vector<std::string>{
          "PEN 3",  "LINE 0 0 1 0",  "PEN 17", "PEN 3",        "LINE 1 0 3 0",  "PEN 17",
          "PEN 3",  "LINE 3 0 7 0",  "PEN 17", "PEN 3",        "LINE 7 0 15 0", "PEN 17",
          "PEN 17", "LINE 7 1 15 1", "PEN 17", "LINE 3 1 7 1", "PEN 17",        "LINE 1 1 3 1",
          "PEN 17", "LINE 0 1 1 1",  "PEN 19"}));
  EXPECT_EQ(fixture.backend.Messages(), std::vector<std::string>{"error blockno.5"});
  // The reader is back at level 0: the same block draws again.
  EXPECT_EQ(Draw("SELF").size(), calls.size());
}

TEST_F(DxfBlockReaderTest, MissingBlocksAndPathsAreNotOpened) {
  std::filesystem::create_directories(fixture.folder / "$..");
  Block("../evil", Pairs({{0, "LINE"}, {10, "0"}, {11, "1"}}));
  Block("sub/evil", Pairs({{0, "LINE"}, {10, "0"}, {11, "1"}}));
  for (const char* name : {"NOTHERE", "../evil", "", "sub/evil"}) {
    EXPECT_EQ(Draw(name), std::vector<std::string>{"PEN 19"}) << name;
    EXPECT_TRUE(drawn.IsFailed()) << name;
  }
  EXPECT_EQ(remarks.size(), 4u);
  EXPECT_EQ(remarks[0], "Invalid temp directory");
}

TEST_F(DxfBlockReaderTest, DamagedValuesDrawNothingOdd) {
  Block("D", Pairs({{0, "LINE"},
                    {10, "nan"},
                    {20, "inf"},
                    {11, "1e400"},
                    {21, "x"},
                    {0, "CIRCLE"},
                    {10, "1"},
                    {40, "-0"},
                    {0, "TEXT"},
                    {1, ""},
                    {10, "1"},
                    {0, "INSERT"},
                    {2, "D"},
                    {41, "1e308"},
                    {42, "1e308"}}));
  const std::vector<std::string> calls = Draw("D", 1e300, 1e300);
  for (const std::string& call : calls) {
    EXPECT_EQ(call.find("nan"), std::string::npos) << call;
    EXPECT_EQ(call.find("inf"), std::string::npos) << call;
  }
}

}  // namespace
}  // namespace vrk1
