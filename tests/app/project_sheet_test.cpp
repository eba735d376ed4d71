// The project as a one-column sheet and back: first cells of CSV and tab-separated
// sheets in either code, quoted cells, and the copy that round-trips every line.
#include "app/project_sheet.h"

#include <gtest/gtest.h>

#include "util/code_pages.h"

namespace vrk1 {
namespace {

TEST(ProjectSheet, FirstCellsOfSavedSheets) {
  struct Case {
    const char* name;
    std::string sheet;
    std::string lines;  // OEM
  };
  const Case cases[] = {
      {"one column", "a\r\nb\r\n", "a\r\nb\r\n"},
      {"quoted separators and quotes", "\"x,y\",n\r\n\"q\"\"r\",n\r\n", "x,y\r\nq\"r\r\n"},
      {"semicolons, decimal comma unquoted", "12,5;n\r\nabc;\r\n;\r\n", "12,5\r\nabc\r\n\r\n"},
      {"one column of decimal commas", "-----\r\n12,5\r\n", "-----\r\n12,5\r\n"},
      {"tabs win over commas", "1,5\tx,y\r\n\t\r\n", "1,5\r\n\r\n"},
      {"windows code page", "Ma\xDF\n", Oem("Maß\r\n")},
      {"utf-8", "Ma\xC3\x9F\n", Oem("Maß\r\n")},
      {"utf-8 mark, ascii", "\xEF\xBB\xBFSigma-m\n", "Sigma-m\r\n"},
      {"break inside a quoted cell", "\"a\nb\"\tX\r\nc\tY\r\n", "a b\r\nc\r\n"},
      {"CR, LF, no last break", "a\rb\nc", "a\r\nb\r\nc\r\n"},
      {"quote inside a cell stays", "Ring \"A\"\n", "Ring \"A\"\r\n"},
      {"open quote runs to the end", "\"abc\r\ndef", "abc  def\r\n"},
      {"malformed utf-8 read as a line feed",
       "\xEF\xBB\xBF"
       "a\xC0\x8A"
       "b\n",
       "a b\r\n"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProjectTextFromSheet(c.sheet), c.lines) << c.name;
  }
}

TEST(ProjectSheet, TheCopyReadsBackLineForLine) {
  const std::string project =
      Oem("-----\r\nWelle \"B\"\r\nTab\there\r\n\"Anfang\r\nMaß ½ Ø\r\n\r\n120,5000000\r\n");
  const std::string copy = SheetCopyOfProject(project);
  EXPECT_EQ(copy.substr(0, 20), "-----\r\n\"Welle \"\"B\"\"\"");
  EXPECT_NE(copy.find(OemToAnsi(Oem("Maß ½ Ø"))), std::string::npos);
  EXPECT_EQ(ProjectTextFromSheet(copy), project);
}

}  // namespace
}  // namespace vrk1
