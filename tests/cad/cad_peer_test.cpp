// The files of the CAD devices read by independent programs: ezdxf (DXF, with its audit)
// and OpenCASCADE (IGES, with its load check), compared with what the drawing drew.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "cad/iges_writer.h"
#include "cad_fixture.h"
#include "counting_device.h"
#include "support/run_program.h"
#include "util/code_pages.h"

namespace vrk1 {
namespace {

using testing::CadFixture;
using testing::CountingDevice;
using testing::RunProgram;

std::map<std::string, int> Expected(CadFixture& fixture,
                                    const std::function<void(DrawingLayer&)>& draw) {
  DrawingLayer layer(fixture.settings, fixture.flags, fixture.backend);
  auto device = std::make_unique<CountingDevice>(fixture.settings);
  CountingDevice* counter = device.get();
  layer.RegisterDevice(CadDeviceNumber::kDxf, std::move(device));
  layer.SetJob({.projectName = "count", .batchCad = true});
  EXPECT_TRUE(layer.CadOpen(1, "count"));
  draw(layer);
  EXPECT_TRUE(layer.CadClose());
  return counter->counts;
}

struct PeerAnswer {
  int exitCode = -1;
  std::vector<std::string> lines;
  std::string text;
};

PeerAnswer RunPeer(const std::string& program, const std::vector<std::string>& args) {
  const testing::ProgramRun run = RunProgram(program, args);
  PeerAnswer answer{run.exitCode, {}, run.out + run.err};
  std::istringstream in(run.out);
  for (std::string line; std::getline(in, line);) answer.lines.push_back(line);
  return answer;
}

// The drawings every peer reads.
struct Drawing {
  const char* name;
  std::function<void(DrawingLayer&)> draw;
};

std::vector<Drawing> Drawings() {
  return {{"every_primitive", CadFixture::TestDrawing},
          {"texts_and_origin",
           [](DrawingLayer& layer) {
             layer.CadSheet(0, 0, 297, 210);
             layer.CadLayerTables(2);
             layer.CadBeginPage();
             layer.CadOrigin(20, 10);
             layer.CadPen(4);
             layer.CadRect(0, 0, 250, 180);
             layer.CadTextStyle(0, 0, 4, 3);
             for (int h = 0; h < 3; ++h) {
               layer.CadTextAlign(h, h);
               layer.CadPen(17 + h);
               layer.CadDrawText(Oem("σ = 500 N/mm², Ø 20, 45°"), 100, 20 + 30 * h);
             }
             layer.CadTextStyle(0, 45, 2, 0);
             layer.CadMoveTo(10, 170);
             for (const char* line : {"Werkstoff", "42CrMo4", "", "Rm", "Re"})
               layer.CadTextLine(line);
             layer.CadValueLine("Rm", 1000);
             layer.CadEndPage();
           }},
          // Catalogue texts holding CR LF, the DXF end marker, NUL, EOF (0x1A), a tab and
          // DEL once ended the DXF section early and broke IGES parameter lines.
          {"control_characters", [](DrawingLayer& layer) {
             layer.CadSheet(0, 0, 297, 210);
             layer.CadLayerTables(2);
             layer.CadBeginPage();
             layer.CadTextStyle(0, 0, 4, 3);
             const std::string hostile[] = {std::string("St 37\r\n  0\r\nENDSEC\r\n  0\r\nEOF"),
                                            std::string("a\0b\x1A"
                                                        "c",
                                                        5),
                                            std::string("\t1,2;3H\x7F\x01\x1F"),
                                            std::string("\n\n\n\n\n\n\n\n\n\n")};
             double y = 20;
             for (const std::string& text : hostile) {
               layer.CadDrawText(text, 20, y);
               y += 20;
             }
             layer.CadEndPage();
           }}};
}

class CadPeerTest : public ::testing::TestWithParam<Drawing> {
 protected:
  CadFixture fixture;
};

TEST_P(CadPeerTest, EzdxfAuditsTheDxfWithoutErrorsAndCountsEveryEntity) {
  const std::map<std::string, int> expected = Expected(fixture, GetParam().draw);
  const std::string path = fixture.Write(1, GetParam().name, GetParam().draw);
  ASSERT_TRUE(fixture.written);
  const PeerAnswer answer =
      RunPeer("/usr/bin/python3", {VRK1_SOURCE_DIR "/tests/cad/dxf_check.py", path});
  ASSERT_EQ(answer.exitCode, 0) << answer.text;
  ASSERT_FALSE(answer.lines.empty());
  EXPECT_EQ(answer.lines[0], "errors 0") << answer.text;
  EXPECT_EQ(testing::DxfCheckCounts(answer.text), expected);
}

TEST_P(CadPeerTest, OpenCascadeLoadsAndTransfersTheIges) {
  const std::map<std::string, int> drawn = Expected(fixture, GetParam().draw);
  const std::string path = fixture.Write(2, GetParam().name, GetParam().draw);
  ASSERT_TRUE(fixture.written);
  const PeerAnswer answer = RunPeer(testing::BuiltProgram("iges_check"), {path});
  ASSERT_EQ(answer.exitCode, 0) << answer.text;
  std::map<std::string, int> types;
  int entries = -1, loaded = -2, roots = -1, transferred = -2;
  for (const std::string& text : answer.lines) {
    std::istringstream line(text);
    std::string word;
    line >> word;
    if (word == "directory") line >> entries >> word >> loaded;
    if (word == "roots") line >> roots >> word >> transferred;
    if (word == "fail") ADD_FAILURE() << text;
    if (word == "type") {
      int n = 0;
      line >> word >> n;
      types[word] = n;
    }
  }
  EXPECT_EQ(entries, loaded) << answer.text;
  EXPECT_EQ(roots, transferred) << answer.text;
  // Lines 110, arcs and circles 100, solids 106, texts 212.
  std::map<std::string, int> expected;
  for (const auto& [key, n] : drawn) {
    const std::string type = key.substr(key.find(' ') + 1);
    const char* iges = type == "LINE"    ? "110"
                       : type == "SOLID" ? "106"
                       : type == "TEXT"  ? "212"
                                         : "100";
    expected[iges] += n;
  }
  EXPECT_EQ(types, expected) << answer.text;
}

INSTANTIATE_TEST_SUITE_P(Drawings, CadPeerTest, ::testing::ValuesIn(Drawings()),
                         [](const auto& info) { return std::string(info.param.name); });

// Blocks and their rotated and plain insertions, which the diagrams do not draw.
TEST(IgesBlockPeerTest, OpenCascadeLoadsBlockInsertions) {
  CadFixture fixture;
  const std::string path = fixture.folder / "blocks.igs";
  IgesWriter writer(fixture.settings, {});
  ASSERT_EQ(writer.Create(path, fixture.folder / "VOVOZERA.$$$"), 0);
  writer.Start("blocks", 160, {2026, 3, 5});
  writer.BeginBlock("LOGO_2");
  writer.Line(0, 0, 10, 0);
  writer.Circle(5, 5, 3);
  writer.EndBlock();
  writer.Insert("LOGO_2", 50, 60, 30);
  writer.Insert("LOGO_2", 10, 20, 0);
  ASSERT_EQ(writer.Finish(), 0);
  const PeerAnswer answer = RunPeer(testing::BuiltProgram("iges_check"), {path});
  ASSERT_EQ(answer.exitCode, 0) << answer.text;
  EXPECT_EQ(answer.lines[0], "directory 6 loaded 6") << answer.text;
  for (const std::string& line : answer.lines) EXPECT_FALSE(line.starts_with("fail")) << line;
}

}  // namespace
}  // namespace vrk1
