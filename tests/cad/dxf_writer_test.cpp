#include "cad/dxf_writer.h"

#include <gtest/gtest.h>

#include "cad/cad_numbers.h"
#include "cad/cad_output_file.h"
#include "cad_fixture.h"
#include "util/code_pages.h"

namespace vrk1 {
namespace {

using testing::CadFixture;

// Writes through a DxfWriter into a file and returns the file's text.
class DxfWriterTest : public ::testing::Test {
 protected:
  std::string Written(const std::function<void(DxfWriter&)>& write) {
    const std::string path = fixture.folder / "out.dxf";
    CadOutputFile file;
    EXPECT_EQ(file.Create(path), 0);
    DxfWriter writer(fixture.settings, file);
    write(writer);
    EXPECT_EQ(file.Close(), 0);
    return fixture.Read(path);
  }

  CadFixture fixture;
};

TEST_F(DxfWriterTest, RealsCarryTheConfiguredDecimalsWithAPoint) {
  Settings& s = fixture.settings;
  fixture.settings.numbers.DecimalMark = 2;  // the screen's comma never reaches DXF
  fixture.settings.numbers.DecimalPlaces = 5;
  struct Case {
    int decimals;
    double x;
    const char* text;
  } cases[] = {{6, 12.5, "12.500000"}, {6, -0.25, "-0.250000"},
               {6, 0, "0.000000"},     {6, 1e-9, "0.000000"},
               {1, 159.96, "160.0"},   {3, 1234567.0625, "1234567.063"},
               {0, 2.5, "2.500000"},   {40, 1, "1.000000000000000000000000000000"}};
  for (const Case& c : cases) {
    s.dxfDecimals = c.decimals == 0 ? 6 : c.decimals;
    EXPECT_EQ(DxfReal(s, c.x), c.text) << c.decimals << " " << c.x;
  }
  s.dxfDecimals = 2;
  EXPECT_EQ(DxfReal(s, -3.125, true), "-3,13");
}

TEST_F(DxfWriterTest, LayerNamesFollowThePens) {
  Settings& s = fixture.settings;
  s.cadLayers[2].name = "MITTE";
  s.cadLayers[3].name = "";
  EXPECT_EQ(DxfLayerName(s, 0), "0");
  EXPECT_EQ(DxfLayerName(s, 3), "MITTE");
  EXPECT_EQ(DxfLayerName(s, 4), "4");  // an empty configured name
  EXPECT_EQ(DxfLayerName(s, 7), "7");
  EXPECT_EQ(DxfLayerName(s, 31), "31");
  EXPECT_EQ(PenOfLayerName(s, "MITTE"), 3);
  EXPECT_EQ(PenOfLayerName(s, "0"), 0);
  EXPECT_EQ(PenOfLayerName(s, "21"), 21);
  EXPECT_EQ(PenOfLayerName(s, "40"), 24);
  EXPECT_EQ(PenOfLayerName(s, "-3"), 0);
  EXPECT_EQ(PenOfLayerName(s, "RAHMEN"), 0);
}

TEST_F(DxfWriterTest, HeaderAndEntitiesAreGroupPairs) {
  const std::string text = Written([](DxfWriter& w) {
    w.Header(0, 0, 160, 120);
    w.BeginEntities();
    w.SelectLayer(7);
    w.Line(1, 2, 3, 4.5);
    w.Arc(5, 6, 0, 360, 2);
    w.Arc(5, 6, 30, 30, 2);
    w.Arc(5, 6, 360, 0.000001, 2);
    w.Arc(5, 6, 10, 20, 2);
    w.Solid({1, 2, 3, 4, 5, 6, 7, 8});
    w.Insert("LOGO_2", 1, 2, 45, 0.5, 2);
    w.EndEntities();
    w.EndFile();
  });
  const std::string circle =
      "  0\r\nCIRCLE\r\n  8\r\n7\r\n 10\r\n5.000000\r\n 20\r\n6.000000\r\n 40\r\n2.000000\r\n";
  const std::string expected =
      "  0\r\nSECTION\r\n  2\r\nHEADER\r\n"
      "  9\r\n$EXTMIN\r\n 10\r\n0.000000\r\n 20\r\n0.000000\r\n"
      "  9\r\n$EXTMAX\r\n 10\r\n160.000000\r\n 20\r\n120.000000\r\n"
      "  9\r\n$LIMMIN\r\n 10\r\n0.000000\r\n 20\r\n0.000000\r\n"
      "  9\r\n$LIMMAX\r\n 10\r\n160.000000\r\n 20\r\n120.000000\r\n"
      "  9\r\n$LTSCALE\r\n 40\r\n15\r\n"
      "  9\r\n$DWGCODEPAGE\r\n  3\r\nDOS850\r\n  0\r\nENDSEC\r\n"
      "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"
      "  0\r\nLINE\r\n  8\r\n7\r\n 10\r\n1.000000\r\n 20\r\n2.000000\r\n"
      " 11\r\n3.000000\r\n 21\r\n4.500000\r\n" +
      circle + circle + circle +
      "  0\r\nARC\r\n  8\r\n7\r\n 10\r\n5.000000\r\n 20\r\n6.000000\r\n 40\r\n2.000000\r\n"
      " 50\r\n10.000000\r\n 51\r\n20.000000\r\n"
      "  0\r\nSOLID\r\n  8\r\n7\r\n 10\r\n1.000000\r\n 20\r\n2.000000\r\n 11\r\n3.000000\r\n"
      " 21\r\n4.000000\r\n 12\r\n5.000000\r\n 22\r\n6.000000\r\n 13\r\n7.000000\r\n"
      " 23\r\n8.000000\r\n"
      "  0\r\nINSERT\r\n  8\r\n7\r\n  2\r\nLOGO_2\r\n 10\r\n1.000000\r\n 20\r\n2.000000\r\n"
      " 41\r\n0.500000\r\n 42\r\n2.000000\r\n 50\r\n45.000000\r\n"
      "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
  EXPECT_EQ(text, expected);
}

TEST_F(DxfWriterTest, TextTakesTheStyleAndTheCadTextMode) {
  struct Case {
    int mode;
    std::string written;
  } cases[] = {{1, Oem("Zugfestigkeit N/mm²")},
               {2, OemToAnsi(Oem("Zugfestigkeit N/mm²"))},
               {3, "Zugfestigkeit N/mm2"},
               {7, Oem("Zugfestigkeit N/mm²")}};
  for (const Case& c : cases) {
    fixture.settings.numbers.CadTextType = c.mode;
    const std::string text = Written([](DxfWriter& w) {
      w.SelectLayer(19);
      w.Text(Oem("Zugfestigkeit N/mm²"), 10, 20,
             {.height = 2.5, .widthFactor = 0.7, .angle = 90, .slant = 15});
    });
    EXPECT_EQ(text,
              "  0\r\nTEXT\r\n  8\r\n19\r\n 10\r\n10.000000\r\n 20\r\n20.000000\r\n"
              " 40\r\n2.500000\r\n  1\r\n" +
                  c.written + "\r\n  7\r\nSTANDARD\r\n 41\r\n0.7\r\n 50\r\n90\r\n 51\r\n15\r\n")
        << c.mode;
  }
}

// Readers decode TEXT values by the declared code page; it must name the bytes each CAD
// text mode writes.
TEST_F(DxfWriterTest, CodePageDeclaresTheBytesOfTheTextMode) {
  struct Case {
    int mode;
    const char* codePage;
  } cases[] = {{1, "DOS850"}, {2, "ANSI_1252"}, {3, "ANSI_1252"}, {0, "DOS850"}, {7, "DOS850"}};
  for (const Case& c : cases) {
    fixture.settings.numbers.CadTextType = c.mode;
    const std::string text = Written([](DxfWriter& w) { w.Header(0, 0, 160, 120); });
    EXPECT_NE(text.find(std::string("  9\r\n$DWGCODEPAGE\r\n  3\r\n") + c.codePage + "\r\n"),
              std::string::npos)
        << c.mode;
  }
}

// The layer table of each layer set: its announced count, the layers in order with
// colour and line type.
TEST_F(DxfWriterTest, LayerTablesOfTheThreeSets) {
  fixture.settings.cadTextStyle = "isocp.shx";
  const auto layers = [&](int set) {
    const std::string text = Written([set](DxfWriter& w) { w.Tables(set); });
    const std::size_t begin = text.find("  2\r\nLAYER\r\n");
    const std::size_t end = text.find("ENDTAB", begin);
    return text.substr(begin, end - begin);
  };
  const auto layer = [](const std::string& name, int colour, const std::string& type) {
    return "  0\r\nLAYER\r\n  2\r\n" + name + "\r\n 70\r\n0\r\n 62\r\n" + std::to_string(colour) +
           "\r\n  6\r\n" + type + "\r\n";
  };
  std::string set0 = "  2\r\nLAYER\r\n 70\r\n24\r\n" + layer("0", 1, "CONTINUOUS") +
                     layer("LAYER1", 1, "DASHDOT") + layer("LAYER2", 2, "DASHED") +
                     layer("LAYER3", 3, "CONTINUOUS") + layer("LAYER4", 4, "CONTINUOUS") +
                     layer("LAYER5", 5, "CONTINUOUS");
  EXPECT_EQ(layers(0), set0 + "  0\r\n");
  std::string set2 = set0;
  for (int pen = 16; pen < 32; ++pen) set2 += layer(std::to_string(pen), pen - 15, "CONTINUOUS");
  EXPECT_EQ(layers(2), set2 + "  0\r\n");
  std::string set1 = "  2\r\nLAYER\r\n 70\r\n24\r\n";
  for (int n = 0; n < 16; ++n) set1 += layer(std::to_string(n), n + 1, "CONTINUOUS");
  EXPECT_EQ(layers(1), set1 + "  0\r\n");

  fixture.settings.layerMonochrome = true;
  const std::string mono = layers(2);
  EXPECT_EQ(mono.find(" 62\r\n2\r\n"), std::string::npos);
  std::size_t count = 0;
  for (std::size_t at = mono.find(" 62\r\n1\r\n"); at != std::string::npos;
       at = mono.find(" 62\r\n1\r\n", at + 1)) {
    ++count;
  }
  EXPECT_EQ(count, 22u);
}

TEST_F(DxfWriterTest, LineTypeAndStyleTables) {
  fixture.settings.cadTextStyle = "isocp.shx";
  for (const auto& [set, count] : {std::pair{0, "6"}, {1, "17"}, {2, "23"}}) {
    const std::string text = Written([set = set](DxfWriter& w) { w.Tables(set); });
    const std::string lineTypes =
        std::string(
            "  0\r\nSECTION\r\n  2\r\nTABLES\r\n  0\r\nTABLE\r\n  2\r\nLTYPE\r\n"
            " 70\r\n") +
        count +
        "\r\n  0\r\nLTYPE\r\n  2\r\nCONTINUOUS\r\n 70\r\n64\r\n  3\r\nAusgezogene "
        "Linie\r\n 72\r\n65\r\n 73\r\n0\r\n 40\r\n0.0\r\n"
        "  0\r\nLTYPE\r\n  2\r\nDASHDOT\r\n 70\r\n64\r\n  3\r\n--. --. --.-\r\n"
        " 72\r\n65\r\n 73\r\n4\r\n 40\r\n1.0\r\n 49\r\n0.5\r\n 49\r\n-0.25\r\n"
        " 49\r\n0.0\r\n 49\r\n-0.25\r\n  0\r\nLTYPE\r\n  2\r\nDASHED\r\n 70\r\n64\r\n"
        "  3\r\n- - - - - - \r\n 72\r\n65\r\n 73\r\n2\r\n 40\r\n0.375\r\n 49\r\n0.25\r\n"
        " 49\r\n-0.125\r\n  0\r\nENDTAB\r\n  0\r\nTABLE\r\n";
    EXPECT_EQ(text.substr(0, lineTypes.size()), lineTypes) << set;
    EXPECT_TRUE(text.ends_with(
        "  0\r\nTABLE\r\n  2\r\nSTYLE\r\n 70\r\n1\r\n  0\r\nSTYLE\r\n  2\r\nSTANDARD\r\n"
        " 70\r\n0\r\n 40\r\n0.0\r\n 41\r\n1.0\r\n 50\r\n0.0\r\n 71\r\n0\r\n 42\r\n3.5\r\n"
        "  3\r\nISOCP.SHX\r\n  4\r\n\r\n0\r\nENDTAB\r\n  0\r\nENDSEC\r\n"));
  }
}

TEST_F(DxfWriterTest, DrawingThroughTheLayerWritesAWholeFile) {
  const std::string path = fixture.Write(1, "probe", CadFixture::TestDrawing);
  EXPECT_TRUE(fixture.written);
  EXPECT_EQ(path, fixture.folder / "probe.dxf");
  const std::string text = fixture.Read(path);
  EXPECT_TRUE(text.starts_with("  0\r\nSECTION\r\n  2\r\nHEADER\r\n"));
  EXPECT_TRUE(text.ends_with("  0\r\nENDSEC\r\n  0\r\nEOF\r\n"));
  EXPECT_NE(text.find("  0\r\nLINE\r\n  8\r\nLAYER3\r\n"), std::string::npos);
}

TEST_F(DxfWriterTest, AFileThatCannotBeCreatedStopsTheDrawing) {
  fixture.layer.SetJob({.projectName = fixture.folder / "missing/probe", .batchCad = true});
  EXPECT_TRUE(fixture.layer.CadOpen(1, "probe").IsFailed());
  EXPECT_FALSE(fixture.layer.IsOpen());
  EXPECT_EQ(fixture.backend.Messages(), std::vector<std::string>{"file write error"});
}

}  // namespace
}  // namespace vrk1
