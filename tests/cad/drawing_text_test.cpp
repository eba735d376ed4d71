#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "cad/drawing_text_device.h"
#include "cad_fixture.h"
#include "util/code_pages.h"

namespace vrk1 {
namespace {

using testing::CadFixture;

// The test drawing with a block insertion and a text holding special characters.
void Drawing(DrawingLayer& layer) {
  CadFixture::TestDrawing(layer);
  layer.CadPen(20);
  layer.CadInsertBlock("LOGO_2", 145.6, 1.2, 0, 160.0 / 240, 120.0 / 360);
  layer.CadDrawText(Oem("Ø 20 mm, σ = 500 N/mm², 45°"), 12.3456789, -0.0000001);
  EXPECT_TRUE(layer.CadClose());
}

// Compares a written file with its golden file; VRK1_UPDATE_GOLDEN=1 rewrites the golden
// file instead (review the difference before committing it).
void ExpectGolden(const std::string& written, const std::string& golden) {
  const std::string path = VRK1_SOURCE_DIR "/tests/cad/golden/" + golden;
  if (std::getenv("VRK1_UPDATE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << written;
    return;
  }
  CadFixture reader;
  EXPECT_EQ(written, reader.Read(path)) << golden;
}

TEST(DrawingTextTest, PointAndDxfDecimals) {
  CadFixture fixture;
  const std::string path = fixture.Write(5, "drawing", Drawing);
  EXPECT_EQ(path, fixture.folder / "drawing.txt");
  EXPECT_TRUE(fixture.written);
  ExpectGolden(fixture.Read(path), "drawing_point.txt");
}

TEST(DrawingTextTest, CommaTwoDecimalsAndSpelledOutText) {
  CadFixture fixture;
  fixture.settings.numbers.DecimalMark = 2;
  fixture.settings.numbers.CadTextType = 3;
  fixture.settings.dxfDecimals = 2;
  ExpectGolden(fixture.Read(fixture.Write(5, "drawing", Drawing)), "drawing_comma.txt");
}

TEST(DrawingTextTest, ANameWithoutDotGetsTheExtension) {
  CadFixture fixture;
  fixture.backend.Queue(ScriptedAnswer::File(fixture.folder / "chosen"));
  fixture.layer.SetJob({.projectName = "projekt"});
  EXPECT_TRUE(fixture.layer.CadOpen(5, "probe"));
  EXPECT_TRUE(fixture.layer.CadClose());
  EXPECT_EQ(fixture.layer.DrawingFileName(), fixture.folder / "chosen.txt");
  EXPECT_EQ(fixture.Read(fixture.folder / "chosen.txt"), "EOF\r\n");
}

}  // namespace
}  // namespace vrk1
