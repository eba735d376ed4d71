/*
 * Writes small drawings through the IGES writer into the fixture folder and compares the resulting
 * 80-column lines with expected text. Written wraps the required order Create, Start, drawing
 * calls and Finish, and checks that the scratch file named in Create is gone afterwards. Section
 * picks out one section by the letter in column 73, and L builds an expected line from its data,
 * letter and sequence number. The tests cover the start, global, directory, parameter and
 * terminate sections, the splitting of long parameter records, pens, blocks, degenerate geometry
 * and remarks.
 */
#include "cad/iges_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>

#include "cad_fixture.h"
#include "util/code_pages.h"

namespace vrk1 {
namespace {

using testing::CadFixture;

// Strips a trailing carriage return so that files with CRLF endings compare equal to the plain
// expected strings; a last line without a newline is still kept.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// 72 data columns, the section letter and the line number.
std::string L(std::string data, char section, int number) {
  // Pads short data with spaces or cuts longer data, so the result is always 72 data columns plus
  // the 8-character tail, e.g. 'T', 1 gives "T0000001" and an 80-character line.
  data.resize(72, ' ');
  char tail[16];
  std::snprintf(tail, sizeof tail, "%c%07d", section, number);
  return data + tail;
}

// Each test gets a fresh fixture folder and settings; remarks collects every text the writer
// reports through its callback.
class IgesWriterTest : public ::testing::Test {
 protected:
  // The lines of a file written by write between Start and Finish.
  std::vector<std::string> Written(const std::function<void(IgesWriter&)>& write,
                                   const std::string& name = "probe") {
    IgesWriter writer(fixture.settings,
                      [this](std::string_view text) { remarks.emplace_back(text); });
    const std::string path = fixture.folder / (name + ".igs");
    // Create returns 0 on success; the second path is the scratch file that holds the parameter
    // section until Finish.
    EXPECT_EQ(writer.Create(path, fixture.folder / "VOVOZERA.$$$"), 0);
    writer.Start(name, 160, {2026, 3, 5});
    write(writer);
    EXPECT_EQ(writer.Finish(), 0);
    // Finish must have removed the scratch file, not just closed it.
    EXPECT_FALSE(std::filesystem::exists(fixture.folder / "VOVOZERA.$$$"));
    return Lines(fixture.Read(path));
  }
  // The lines of one section.
  static std::vector<std::string> Section(const std::vector<std::string>& lines, char letter) {
    std::vector<std::string> section;
    for (const std::string& line : lines) {
      // Only lines of exactly 80 characters count, so a short or malformed line drops out of every
      // section.
      if (line.size() == 80 && line[72] == letter) section.push_back(line);
    }
    return section;
  }

  CadFixture fixture;
  std::vector<std::string> remarks;
};

TEST_F(IgesWriterTest, ASingleLineIsAWholeFile) {
  const std::vector<std::string> lines = Written([](IgesWriter& w) { w.Line(10, 20, 30.5, 40); });
  const std::vector<std::string> expected = {
      L("IGES-Datei generiert von VRK1", 'S', 1),
      L("Uebersetzer von KORVANE GMBH, Uebersetzerversion 3.1", 'S', 2),
      L(",,4HFILE,5Hprobe,9HVRK1 V8.2,28HKORVANE IGES-Uebersetzer 3.1,", 'G', 1),
      L("16,38,6,99,15,", 'G', 2),
      L("5Hprobe,1.0,2,2HMM,32767,3.2767D1,", 'G', 3),
      L("15H20260305.081107,1.0D-8,160,", 'G', 4),
      L("4HVRK1,12HKORVANE GMBH,4,0;", 'G', 5),
      L("     110       1       1       1       0                        00000000", 'D', 1),
      L("     110               0       1                                ", 'D', 2),
      L("110,10.000,20.000,0.0,30.500,40.000,0.0;                               1", 'P', 1),
      L("S0000002G0000005D0000002P0000001", 'T', 1)};
  // Two start lines, five global lines, one directory entry of two lines and one parameter line;
  // the parameter line ends in the directory pointer 1 and the terminate line counts S2 G5 D2 P1.
  EXPECT_EQ(lines, expected);
}

// The parameter section's scratch file is an OEM name like every other, so it is found
// again and removed also in a temporary folder with umlauts.
TEST_F(IgesWriterTest, TheScratchFileGoesAlsoFromAFolderWithUmlauts) {
  // The folder is created under its UTF-8 name while the scratch path uses the OEM encoding of the
  // same name, so the emptiness check only passes if the writer removes the file through that
  // encoding.
  std::filesystem::create_directory(fixture.folder.Path() / u8"Temp-Maß");
  const std::string scratch = fixture.folder.String() + "/" + Oem("Temp-Maß") + "/VOVOZERA.$$$";
  IgesWriter writer(fixture.settings, {});
  ASSERT_EQ(writer.Create(fixture.folder / "probe.igs", scratch), 0);
  writer.Start("probe", 160, {2026, 3, 5});
  writer.Line(10, 20, 30.5, 40);
  ASSERT_EQ(writer.Finish(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(fixture.folder.Path() / u8"Temp-Maß"));
}

TEST_F(IgesWriterTest, DatesBefore2000KeepTwoDigitYears) {
  IgesWriter writer(fixture.settings, {});
  const std::string path = fixture.folder / "old.igs";
  ASSERT_EQ(writer.Create(path, fixture.folder / "VOVOZERA.$$$"), 0);
  // A year before 2000 gives the six-digit "991231" and a 13H string instead of 15H; index 3 is
  // the fourth global line.
  writer.Start("old", 297, {1999, 12, 31});
  ASSERT_EQ(writer.Finish(), 0);
  EXPECT_EQ(Section(Lines(fixture.Read(path)), 'G')[3], L("13H991231.081107,1.0D-8,297,", 'G', 4));
}

TEST_F(IgesWriterTest, SecondEntityFollowsTheFirstOnesParameterLines) {
  const std::vector<std::string> lines = Written([](IgesWriter& w) {
    // Eight coordinates are four points; the record repeats the first point to close the area, and
    // its directory entry says five parameter lines.
    w.Solid({1, 2, 3, 4, 5, 6, 7, 8});  // five pieces, five P lines
    w.Circle(50, 60, 5);
  });
  const std::vector<std::string> d = Section(lines, 'D');
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0].substr(0, 72),
            "     106       1       1       1       0               0        00000000");
  EXPECT_EQ(d[1].substr(0, 72),
            "     106               0       5      11                                ");
  // The circle's parameter pointer is 6, the line after the solid's five.
  EXPECT_EQ(d[2].substr(0, 72),
            "     100       6       1       1       0               0        00000000");
  const std::vector<std::string> p = Section(lines, 'P');
  ASSERT_EQ(p.size(), 6u);
  EXPECT_EQ(p[0],
            L("106,1,5,0.0,1.000,2.000,                                               1", 'P', 1));
  EXPECT_EQ(p[1].substr(0, 16), "3.000,4.000,    ");  // round the area: 1, 2, 4, 3, 1
  EXPECT_EQ(p[2].substr(0, 16), "7.000,8.000,    ");
  EXPECT_EQ(p[3].substr(0, 16), "5.000,6.000,    ");
  EXPECT_EQ(p[4].substr(0, 16), "1.000,2.000;    ");
  EXPECT_EQ(p[5],
            L("100,0.0,50.000,60.000,55.000,60.000,55.000,60.000;                     3", 'P', 6));
  EXPECT_EQ(lines.back(), L("S0000002G0000005D0000004P0000006", 'T', 1));
}

TEST_F(IgesWriterTest, LongRecordsAreCutAtTheirLastCommaBeforeColumn64) {
  // 100 characters: commas at 1-based positions 60 and 64.
  std::string record(59, 'A');
  // The comma at 64 is not before column 64, so the cut falls after the comma at 60: a
  // 60-character piece and the remaining 40.
  record += ",BBB,";
  record += std::string(100 - record.size(), 'C');
  const std::vector<std::string> pieces = SplitParameterRecord(record);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0], std::string(59, 'A') + ",");
  EXPECT_EQ(pieces[1], "BBB," + std::string(36, 'C'));
  // Without a comma the first 64 characters make a piece; 64 characters fit one line.
  EXPECT_EQ(SplitParameterRecord(std::string(130, 'X')),
            (std::vector<std::string>{std::string(64, 'X'), std::string(64, 'X'), "XX"}));
  // 130 characters split into 64, 64 and 2; exactly 64 stays one piece.
  EXPECT_EQ(SplitParameterRecord(std::string(64, 'X')).size(), 1u);
}

TEST_F(IgesWriterTest, TextIsANoteWithItsHollerithString) {
  const std::string text =
      Oem("Smith, Zug-Druck, Werkstoff 42CrMo4 vergütet, Oberfläche geschliffen");
  const std::vector<std::string> lines = Written([&](IgesWriter& w) {
    w.Pen(19);
    w.Text(text, 10, 20, {.height = 2.5, .widthFactor = 0.8, .angle = 90, .slant = 0});
  });
  const std::vector<std::string> p = Section(lines, 'P');
  // The character count is the byte count of the OEM-encoded string, which is also the Hollerith
  // length.
  const std::string count = std::to_string(text.size());
  // Each character is height 2.5 times width factor 0.8, that is 2.0 wide, and the 90-degree angle
  // appears as 1.570796 radians.
  const std::string width = std::to_string(text.size() * 2) + ".000";  // 2.5 * 0.8 each
  ASSERT_GE(p.size(), 3u);
  EXPECT_EQ(p[0].substr(0, 64),
            ("212,1," + count + "," + width + ",2.500,1,,1.570796,0,0,10.000,20.000,0.0,")
                .append(64, ' ')
                .substr(0, 64));
  // The string is cut after its last comma before column 64, inside the Hollerith text.
  EXPECT_EQ(p[1].substr(0, 64), (count + Oem("HSmith, Zug-Druck, Werkstoff 42CrMo4 vergütet,"))
                                    .append(64, ' ')
                                    .substr(0, 64));
  const std::vector<std::string> d = Section(lines, 'D');
  EXPECT_EQ(d[0].substr(32, 8), "       7");  // pen 19 has CAD colour 4, cyan
}

TEST_F(IgesWriterTest, PensSelectColourAndLineFont) {
  fixture.settings.cadLayers[0].colour = 1;  // red
  fixture.settings.cadLayers[1].colour = 5;  // blue
  fixture.settings.pens[20].colour = 3;      // green
  // Each case gives a pen, its expected line-font field and its expected colour field, each
  // right-aligned in eight columns.
  struct Case {
    int pen;
    const char* font;
    const char* colour;
  } cases[] = {{0, "1", "0"}, {1, "4", "2"},  {2, "2", "4"}, {20, "1", "3"},
               {6, "1", "0"}, {9, "1", "11"}, {15, "1", "0"}};
  for (const Case& c : cases) {
    const std::vector<std::string> d = Section(Written([&](IgesWriter& w) {
                                                 w.Pen(c.pen);
                                                 w.Line(0, 0, 1, 1);
                                               }),
                                               'D');
    EXPECT_EQ(d[0].substr(24, 8), std::string(8 - std::strlen(c.font), ' ') + c.font) << c.pen;
    // The colour is checked in both directory lines of the entry, columns 33-40 of the first and
    // 17-24 of the second.
    EXPECT_EQ(d[0].substr(32, 8), std::string(8 - std::strlen(c.colour), ' ') + c.colour) << c.pen;
    EXPECT_EQ(d[1].substr(16, 8), std::string(8 - std::strlen(c.colour), ' ') + c.colour) << c.pen;
  }
}

TEST_F(IgesWriterTest, RotatedInsertionPlacesTheBlockThroughAMatrix) {
  const std::vector<std::string> lines = Written([](IgesWriter& w) {
    w.BeginBlock("LOGO_2");
    w.Line(0, 0, 1, 0);
    w.Line(1, 0, 1, 1);
    w.EndBlock();
    w.Insert("LOGO_2", 50, 60, 90);
    w.Insert("LOGO_2", 10, 20, 0);
  });
  const std::vector<std::string> d = Section(lines, 'D');
  // Twelve directory lines are six entities: the two block lines at D1 and D3, the definition at
  // D5, the matrix at D7 and the two insertions at D9 and D11.
  ASSERT_EQ(d.size(), 12u);
  // Block members are subordinate; the definition (308) is entity 5.
  EXPECT_EQ(d[0].substr(64, 8), "00010000");
  EXPECT_EQ(d[4].substr(0, 8), "     308");
  EXPECT_EQ(d[6].substr(0, 72),
            "     124       4       1       1       0                        00010000");
  EXPECT_EQ(d[7].substr(0, 72),
            "     124               0       3       0                                ");
  // Only the rotated insertion carries the matrix pointer 7; the unrotated one has none.
  EXPECT_EQ(d[8].substr(0, 72),
            "     408       7       1       1       0               7        00000000");
  EXPECT_EQ(d[10].substr(0, 72),
            "     408       8       1       1       0                        00000000");
  const std::vector<std::string> p = Section(lines, 'P');
  // The definition lists its two members by their directory pointers 1 and 3.
  EXPECT_EQ(p[2].substr(0, 64), std::string("308,0,6HLOGO_2,2,1,3;").append(43, ' '));
  // The 90-degree matrix has rows (0, -1, 0, 50), (1, 0, 0, 60), (0, 0, 1, 0), so the translation
  // sits in the matrix and the first insertion's own position is 0, 0, 0.
  EXPECT_EQ(p[3].substr(0, 40), "124,0.000000,-1.000000,0.0,50.000,      ");
  EXPECT_EQ(p[4].substr(0, 40), "1.000000,0.000000,0.0,60.000,           ");
  EXPECT_EQ(p[5].substr(0, 40), "0.0,0.0,1.0,0.0;                        ");
  EXPECT_EQ(p[6].substr(0, 40), "408,5,0.0,0.0,0.0,1.0;                  ");
  EXPECT_EQ(p[7].substr(0, 40), "408,5,10.000,20.000,0.0,1.0;            ");
  EXPECT_TRUE(remarks.empty());
}

TEST_F(IgesWriterTest, PointsAtTheFilesPrecisionAreLeftOut) {
  const std::vector<std::string> lines = Written([](IgesWriter& w) {
    // The endpoints differ by 0.0003 and 0.0004, the circle's radius is 0.0004 and the arc
    // collapses to one point, so all three are dropped; the last line, 0.001 long, is the only
    // entity written.
    w.Line(13.5834, 105, 13.5831, 105.0004);
    w.Circle(1, 2, 0.0004);
    w.Arc(1, 2, 1, 2, 1, 2);
    w.Line(13.583, 105, 13.584, 105);
  });
  EXPECT_EQ(Section(lines, 'D').size(), 2u);
  EXPECT_EQ(lines.back(), L("S0000002G0000005D0000002P0000001", 'T', 1));
}

TEST_F(IgesWriterTest, AnUnknownBlockIsLeftOutWithARemark) {
  const std::vector<std::string> lines = Written([](IgesWriter& w) {
    w.Line(0, 0, 1, 1);
    // The undefined block writes no entity, only the remark, and the line before it is kept.
    w.Insert("LOGO_3", 50, 60, 30);
  });
  EXPECT_EQ(Section(lines, 'D').size(), 2u);
  EXPECT_EQ(remarks, std::vector<std::string>{"Blockname LOGO_3 not found !"});
}

TEST_F(IgesWriterTest, ALongFileNameGoesOnFurtherGlobalLines) {
  // A 90-character name pushes the global parameters from five to eight lines, and joining their
  // 72 data columns reassembles the 90H string.
  const std::string name(90, 'n');
  const std::vector<std::string> g = Section(Written([](IgesWriter&) {}, name), 'G');
  ASSERT_EQ(g.size(), 8u);
  std::string stream;
  for (const std::string& line : g) stream += line.substr(0, 72);
  EXPECT_NE(stream.find(",,4HFILE,90H" + name + ",9HVRK1 V8.2,"), std::string::npos);
  EXPECT_EQ(g.back(), L("4HVRK1,12HKORVANE GMBH,4,0;", 'G', 8));
}

TEST_F(IgesWriterTest, DecimalPlacesShiftTheDecimals) {
  // Five decimal places give five decimals in every coordinate except the zero z, which stays 0.0,
  // and the output keeps its decimal point with this decimal mark setting.
  fixture.settings.numbers.DecimalPlaces = 5;
  fixture.settings.numbers.DecimalMark = 2;
  const std::vector<std::string> p =
      Section(Written([](IgesWriter& w) { w.Line(1, 2, 3, 4); }), 'P');
  EXPECT_EQ(p[0].substr(0, 48), "110,1.00000,2.00000,0.0,3.00000,4.00000,0.0;    ");
}

}  // namespace
}  // namespace vrk1
