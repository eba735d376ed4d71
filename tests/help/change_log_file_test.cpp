/*
 * Checks the text format of change logs. Writing a log and parsing it back gives an equal log, and
 * damaged or foreign text is refused. Overlong fields are cut to their sizes, and the companion
 * file's path is derived from a project path. The files are written with CRLF line ends, one
 * tab-separated record per line between a version header and an end line, and texts are escaped so
 * that tabs, line breaks and backslashes survive.
 */
#include "help/change_log_file.h"

#include <gtest/gtest.h>

#include <limits>

#include "util/code_pages.h"

namespace vrk1 {
namespace {

// A log that uses every field, with texts that need escaping.
ChangeLog FullLog() {
  ChangeLog log;
  log.Reset("01.02.2026");
  // Fills every one of the kMaxEntries slots; AddEntry has to succeed on each of them.
  for (int i = 1; i <= ChangeLog::kMaxEntries; ++i) {
    EXPECT_TRUE(log.AddEntry("03.04.2026")) << i;
    // Oem turns the UTF-8 literal into the code-page bytes that the log holds.
    log.Entry(i) = {Oem("Maß ") + std::to_string(i), "03.04.2026", "MüK",
                    "line 1\nline 2\r\n\ttab \\ back\\n"};
  }
  DrawingInfo& drawing = log.Drawing();
  drawing.replaces = Oem("Z-1\tälter");
  drawing.replacedBy = "Z-3";
  drawing.approvals[3] = {"", Oem("Größe")};
  // Values whose decimal text must carry full precision to read back equal: 0.1 and 1/3 have no
  // short exact form, -1e300 is near the range limit, and denorm_min is the smallest positive
  // double.
  const double awkward[] = {0.1, -1e300, 1.0 / 3.0, std::numeric_limits<double>::denorm_min()};
  for (int i = 0; i < DrawingInfo::kDrawingTexts; ++i) {
    // i % 4 cycles through the four values over all kDrawingTexts rows.
    drawing.texts[i] = {awkward[i % 4], -2.5 * i, 3.5, 90.0 - i, "Text " + std::to_string(i)};
  }
  // Marks every text row as used, so all of them are written.
  drawing.DrawingTextCount = DrawingInfo::kDrawingTexts;
  return log;
}

TEST(ChangeLogFileTest, EveryFieldReadsBackExactly) {
  const ChangeLog log = FullLog();
  const auto read = ParseChangeLog(FormatChangeLog(log));
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, log);

  // A freshly reset log must also survive the round trip.
  ChangeLog empty;
  empty.Reset("01.02.2026");
  const auto readEmpty = ParseChangeLog(FormatChangeLog(empty));
  ASSERT_TRUE(readEmpty);
  EXPECT_EQ(*readEmpty, empty);
}

TEST(ChangeLogFileTest, LineEndsWithoutCarriageReturnAreRead) {
  std::string text = FormatChangeLog(FullLog());
  std::erase(text, '\r');  // escaped CRs in texts are "\r" and stay
  const auto read = ParseChangeLog(text);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, FullLog());
}

TEST(ChangeLogFileTest, DamagedFilesAreRefused) {
  const std::string good = FormatChangeLog(FullLog());
  const auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // Each case changes only the first occurrence of one substring, and a missing substring fails
    // the test, so no case silently checks the good file.
    return text.replace(at, from.size(), to);
  };
  const std::string header = "VRK1 change log 1\r\n";
  const std::string tail = "end\r\n";
  const std::string approvals = "approval\t\t\r\napproval\t\t\r\napproval\t\t\r\napproval\t\t\r\n";
  // The smallest valid body: empty replacement fields and four empty approval rows, each
  // "approval", two tabs and CRLF, 12 bytes.
  const std::string start = header + "replaces\t\r\nreplacedBy\t\r\n" + approvals;
  std::string tooManyChanges = start;
  // 26 change lines exceed the 25 entries a log holds.
  for (int i = 0; i < 26; ++i) tooManyChanges += "change\ta\tb\tc\td\r\n";
  std::string tooManyTexts = start;
  // 9 text lines are one more than the eight text rows of a drawing.
  for (int i = 0; i < 9; ++i) tooManyTexts += "text\t1\t2\t3\t4\tt\r\n";
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty file", ""},
      {"another file", "Text1\r\nText2\r\n"},
      {"newer version", replaced("change log 1", "change log 2")},
      {"cut before the end line", good.substr(0, good.size() - tail.size())},
      {"cut inside a line", good.substr(0, good.size() / 2)},
      {"end line without line end", good.substr(0, good.size() - 2)},
      {"line after the end", good + "change\ta\tb\tc\td\r\n"},
      {"unknown line", replaced("replacedBy", "replacedby")},
      {"missing field", replaced("\tZ-3", "")},
      {"extra field", replaced("Z-3", "Z-3\tmore")},
      {"bad escape", replaced("Z-3", "Z\\x3")},
      {"lone backslash", replaced("Z-3", "Z-3\\")},
      {"bad number", replaced("\t3.5\t", "\t3,5\t")},
      {"empty number", replaced("\t3.5\t", "\t\t")},
      {"not a number", replaced("\t3.5\t", "\tnan\t")},
      {"infinite number", replaced("\t3.5\t", "\tinf\t")},
      {"three approval rows", start.substr(0, start.size() - 12) + tail},
      {"change before the texts", start + "change\ta\tb\tc\td\r\ntext\t1\t2\t3\t4\tt\r\n" + tail},
      {"26 changes", tooManyChanges + tail},
      {"9 texts", tooManyTexts + tail},
  };
  // Every case must be refused; the three-approval case, for instance, cuts the last 12 bytes of
  // start, which is exactly one approval line.
  for (const auto& c : cases) EXPECT_FALSE(ParseChangeLog(c.text)) << c.name;
  // start plus tail is a valid file, so the refusals above come from the damage alone.
  EXPECT_TRUE(ParseChangeLog(start + tail));
}

TEST(ChangeLogFileTest, OverlongTextsAreCutToTheirFields) {
  // Every field is longer than its limit; the change line's fields are the text, an empty date,
  // the editor and the description.
  const std::string text =
      "VRK1 change log 1\r\nreplaces\t" + std::string(40, 'r') + "\r\nreplacedBy\t\r\n" +
      "approval\t" + std::string(12, '1') + "\t" + std::string(30, 'n') +
      "\r\napproval\t\t\r\napproval\t\t\r\napproval\t\t\r\n" + "text\t1\t2\t3\t4\t" +
      std::string(100, 't') + "\r\n" + "change\t" + std::string(30, 'c') + "\t\tEditorName\t" +
      std::string(300, 'd') + "\r\nend\r\n";
  const auto log = ParseChangeLog(text);
  ASSERT_TRUE(log);
  // Cut lengths: replacement 15, approval date and name 10, drawing text 80, change text 20,
  // editor 5 and description 255, so "EditorName" keeps its first five characters.
  EXPECT_EQ(log->Drawing().replaces.size(), 15u);
  EXPECT_EQ(log->Drawing().approvals[0].date.size(), 10u);
  EXPECT_EQ(log->Drawing().approvals[0].name.size(), 10u);
  EXPECT_EQ(log->Drawing().texts[0].text.size(), 80u);
  EXPECT_EQ(log->Entry(1).text.size(), 20u);
  EXPECT_EQ(log->Entry(1).editor, "Edito");
  EXPECT_EQ(log->Entry(1).description.size(), 255u);
}

TEST(ChangeLogFileTest, CompanionSitsBesideTheProject) {
  // The extension of the last path part is replaced with .chg; a dot in a folder name is not taken
  // as an extension, and a name without one gets .chg appended.
  EXPECT_EQ(ChangeLogPath("/d/probe.vrk"), "/d/probe.chg");
  EXPECT_EQ(ChangeLogPath("/d/x.y/probe.edi"), "/d/x.y/probe.chg");
  EXPECT_EQ(ChangeLogPath("probe"), "probe.chg");
}

}  // namespace
}  // namespace vrk1
