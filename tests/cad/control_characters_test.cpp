// Control characters in a catalogue text (CR LF, NUL, EOF 0x1A, tabs, other C0 bytes, DEL)
// reach every drawing writer as the substitute "?": no writer lets a text end a line,
// a record or the file. The peers (ezdxf, OpenCASCADE) read the same texts in
// cad_peer_test; here each file is taken apart byte by byte.
#include <gtest/gtest.h>

#include <string>

#include "cad_fixture.h"

namespace vrk1 {
namespace {

using testing::CadFixture;

const std::string kHostile("C45\r\n  0\r\nEOF\0x\x1A\ty\x7F\x01", 20);
const std::string kShown = "C45??  0??EOF?x??y??";

// The bytes below 32 and DEL that are not part of the file's own structure.
std::string StrayControls(const std::string& file, const std::string& structure) {
  std::string stray;
  for (const char c : file) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 || byte == 0x7F) && structure.find(c) == std::string::npos) stray += c;
  }
  return stray;
}

// The file's text outside its tags: the SVG sets every glyph in an element of its own.
std::string WithoutTags(const std::string& file) {
  std::string text;
  bool inTag = false;
  for (const char c : file) {
    if (c == '<' || c == '>') {
      inTag = c == '<';
    } else if (!inTag) {
      text += c;
    }
  }
  return text;
}

TEST(ControlCharacters, EveryDrawingWriterShowsThemAsTheSubstitute) {
  const struct {
    int device;
    const char* what;
    std::string structure;  // control bytes the format itself uses
    bool textReadable;      // the shown text stands in the file as it is
    bool markup;            // between tags
  } kWriters[] = {{1, "DXF", "\r\n", true, false},
                  {2, "IGES", "\r\n", false, false},
                  {5, "drawing text", "\r\n\t", true, false},
                  {6, "SVG", "\n", true, true}};
  for (const auto& writer : kWriters) {
    CadFixture fixture;
    fixture.settings.numbers.CadTextType = 1;  // the text's own bytes
    const std::string path = fixture.Write(writer.device, "steuer", [](DrawingLayer& layer) {
      layer.CadSheet(0, 0, 160, 120);
      layer.CadLayerTables(2);
      layer.CadBeginPage();
      layer.CadTextStyle(0, 0, 2.5, 2);
      layer.CadDrawText(kHostile, 10, 10);
      layer.CadEndPage();
    });
    ASSERT_TRUE(fixture.written) << writer.what;
    const std::string file = fixture.Read(path);
    EXPECT_EQ(StrayControls(file, writer.structure), "") << writer.what;
    if (writer.textReadable) {
      EXPECT_NE((writer.markup ? WithoutTags(file) : file).find(kShown), std::string::npos)
          << writer.what;
    }
    // Line ends only in pairs (SVG: LF alone): no text starts a line of its own.
    if (writer.structure.starts_with("\r")) {
      for (size_t at = file.find('\r'); at != std::string::npos; at = file.find('\r', at + 1)) {
        ASSERT_EQ(file[at + 1], '\n') << writer.what << " at " << at;
      }
    }
  }
}

TEST(ControlCharacters, IgesTextKeepsItsCountAndEveryLineItsColumns) {
  CadFixture fixture;
  const std::string path = fixture.Write(2, "steuer", [](DrawingLayer& layer) {
    layer.CadSheet(0, 0, 160, 120);
    layer.CadBeginPage();
    layer.CadTextStyle(0, 0, 2.5, 2);
    layer.CadDrawText(kHostile, 10, 10);
    layer.CadEndPage();
  });
  const std::string file = fixture.Read(path);
  size_t lines = 0;
  for (size_t start = 0; start < file.size(); ++lines) {
    const size_t end = file.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(end - start, 80u) << "line " << lines + 1;
    start = end + 2;
  }
  // The Hollerith string counts the shown characters.
  std::string parameters;
  for (size_t start = 0; start < file.size(); start += 82) {
    if (file[start + 72] == 'P') parameters += file.substr(start, 64);
  }
  EXPECT_NE(parameters.find("20H"), std::string::npos) << parameters;
}

}  // namespace
}  // namespace vrk1
