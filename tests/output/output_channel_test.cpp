// The output channel's layout, paging, targets and questions.
#include "output/output_channel.h"

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>

#include "output/channel_fixture.h"
#include "util/code_pages.h"
#include "util/platform/program_start.h"
#include "util/strings.h"

namespace vrk1::testing {
namespace {

using Answer = ScriptedAnswer;

// Adds two helpers to the channel fixture. One opens a job on a target with no question asked; the
// other reads back the DOS file's lines.
class OutputChannelTest : public ChannelFixture {
 protected:
  // Opens a job on the target with no question asked.
  OutputChannel& Open(ReportTarget target) {
    OutputChannel& channel = Channel();
    channel.OutputOpen(target, "");
    EXPECT_TRUE(channel.OpenOutputFile());
    return channel;
  }
  // The report lines of the DOS file target (CR LF ends).
  std::vector<std::string> DosLines() {
    std::vector<std::string> lines;
    // SplitLines removes the CR LF ends, so each entry is one report line, still carrying its
    // seven-blank indent.
    for (const std::string& line : SplitLines(Read("OUTDOS.TXT"))) lines.push_back(line);
    return lines;
  }
};

TEST_F(OutputChannelTest, RowColumnsShiftRightBehindALongNameAndTheLineIsCutAt72) {
  OutputChannel& channel = Open(ReportTarget::kDosFile);
  // Row4 lays out name, symbol, unit and value in 34, 9, 12 and 17 characters. That makes 72
  // characters after the indent.
  channel.OutputRow4("Rm", "Rm", "MPa", "600");
  channel.OutputRow4(std::string(40, 'N'), "Sym", "Unit", "12345");
  channel.OutputRow5("Kohlenstoff", "C", "%", "0.100", "0.200");
  ASSERT_TRUE(channel.OutputClose());
  const auto lines = DosLines();
  // Each row is followed by a 70-character single rule, so three rows give six lines.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "       " + PadRight("Rm", 34) + PadRight("Rm", 9) + PadRight("MPa", 12) +
                          PadRight("600", 17));
  EXPECT_EQ(lines[1], "       " + std::string(70, static_cast<char>(196)));
  // The name of 40 characters pushes symbol, unit and value 6 columns on, whole.
  EXPECT_EQ(lines[2], "       " + std::string(40, 'N') + PadRight("Sym", 9) + PadRight("Unit", 12) +
                          PadRight("12345", 11));
  const std::string tooLong = std::string(60, 'L');
  // Once the shifted columns run past the line's end, the rest is cut. "Unit" keeps three letters
  // and "12345" is dropped.
  EXPECT_EQ(ColumnsLine(68, {{tooLong, 1}, {"Sym", 35}, {"Unit", 44}, {"12345", 56}}),
            tooLong + "Sym      Uni");
  // In Row5, after the indent, the min value starts at column 50 and the max value at column 61.
  EXPECT_EQ(lines[4].substr(7 + 50, 5), "0.100");
  EXPECT_EQ(lines[4].substr(7 + 61, 5), "0.200");
}

TEST_F(OutputChannelTest, TxtValuesTakeTheConfiguredDecimalSeparator) {
  // Setting 1 gives a decimal point; 2 and 0 both give a comma. The value cells are converted
  // either way, so "1,5" becomes "1.5" under setting 1 and "2.5" becomes "2,5" under a comma.
  for (const auto& [separator, expected] :
       std::vector<std::pair<int, std::string>>{{1, "1.5"}, {2, "1,5"}, {0, "1,5"}}) {
    settings.numbers.SpreadsheetDecimal = separator;
    OutputChannel& channel = Open(ReportTarget::kTxtFile);
    channel.OutputRow4("Dichte", "rho", "kg/dm3", "1.5");
    channel.OutputRow5("Chrom", "Cr", "%", "1,5", "2.5");
    ASSERT_TRUE(channel.OutputClose());
    const std::string k = std::to_string(channel.ExportCounter());
    const auto lines = SplitLines(Read("$$$" + k + ".txt"));
    ASSERT_EQ(lines.size(), 2u) << separator;
    EXPECT_EQ(lines[0], "Dichte\trho\tkg/dm3\t" + expected);
    EXPECT_EQ(lines[1], "Chrom\tCr\t%\t" + expected + "\t" + (separator == 1 ? "2.5" : "2,5"));
  }
}

// A catalogue text with CR LF, NUL, EOF (0x1A), a tab, a form feed and DEL shows each as
// "?" on every target: no text ends a line, starts a page or ends the file early, and a
// TXT row keeps its four columns.
TEST_F(OutputChannelTest, ControlCharactersInTextsAreShownAsTheSubstitute) {
  // The length 13 is passed explicitly because the text holds a NUL. Built from the bare literal,
  // the string would end at that NUL.
  const std::string hostile("C45\r\nX\0Y\x1A\tZ\f\x7F", 13);
  const struct {
    ReportTarget target;
    const char* file;  // "" for the TXT target's numbered file
    // These are the control bytes a target may still write inside a line: the tab that separates
    // TXT columns. No other target has any.
    std::string structure;
  } kTargets[] = {{ReportTarget::kDosFile, "OUTDOS.TXT", ""},
                  {ReportTarget::kTxtFile, "", "\t"},
                  {ReportTarget::kHtmlFile, "vrk1.htm", ""}};
  for (const auto& t : kTargets) {
    OutputChannel& channel = Open(t.target);
    channel.OutputLine(hostile);
    channel.OutputText(hostile);
    channel.OutputLine("");
    channel.OutputParagraph(hostile);
    channel.OutputRow4(hostile, "s", "u", "1");
    channel.OutputRow5(hostile, "s", "u", "1", "2");
    ASSERT_TRUE(channel.OutputClose()) << ReportTargetNumber(t.target);
    const std::string name =
        *t.file ? std::string(t.file) : "$$$" + std::to_string(channel.ExportCounter()) + ".txt";
    const std::string written = Read(name);
    ASSERT_FALSE(written.empty()) << ReportTargetNumber(t.target);
    // Line ends have been split off, so any control byte found here was written from inside a
    // text.
    for (const std::string& line : SplitLines(written)) {
      for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        EXPECT_FALSE((byte < 0x20 || byte == 0x7F) && t.structure.find(c) == std::string::npos)
            << ReportTargetNumber(t.target) << ": byte " << int{byte} << " in " << line;
      }
    }
    // The seven control bytes \r, \n, \0, 0x1A, \t, \f and 0x7F each become exactly one "?" next
    // to the letters they stood between.
    EXPECT_NE(written.find("C45??X?Y??Z??"), std::string::npos) << ReportTargetNumber(t.target);
    if (t.target == ReportTarget::kTxtFile) {
      // A row's cells lose their tabs; a line of the report's own keeps them as columns.
      const std::vector<std::string> lines = SplitLines(written);
      EXPECT_NE(std::find(lines.begin(), lines.end(), "C45??X?Y??Z??\ts\tu\t1"), lines.end());
      EXPECT_NE(std::find(lines.begin(), lines.end(), "C45??X?Y??Z??\ts\tu\t1\t2"), lines.end());
    }
  }
}

// A spreadsheet reads the TXT targets: a project or catalogue text must reach it as text.
// A cell that would start a formula gets an apostrophe, on every kind of line, and a tab
// inside a paragraph is shown as "?" instead of starting another cell.
TEST_F(OutputChannelTest, TxtCellsNeverStartAFormulaAndParagraphsStayOneCell) {
  // A line starting with "=" gets an apostrophe but keeps its tab as a column break. The paragraph
  // starts with a word, so its "=2*3" stays as it is and only its tab becomes "?". OutputCellLine
  // adds the apostrophe and also turns its tab into "?".
  OutputChannel& channel = Open(ReportTarget::kTxtFile);
  channel.OutputLine("=1+2\tVRK1");
  channel.OutputParagraph("Werkstoff 2:  =2*3\t(A1)");
  channel.OutputCellLine("=HYPERLINK(\"http://x\";\"Klick\")\tmehr");
  // "=", "@" and "+" cells get an apostrophe, but "-5" does not, so a negative number stays a
  // number.
  channel.OutputRow4("=1+2", "@s", "+u", "-5");
  // "-1.5" is a value and takes the comma separator, while a lone "-" is written unchanged.
  channel.OutputRow5("Quelle", "s", "u", "-1.5", "-");
  ASSERT_TRUE(channel.OutputClose());
  const std::vector<std::string> lines =
      SplitLines(Read("$$$" + std::to_string(channel.ExportCounter()) + ".txt"));
  for (const char* expected :
       {"'=1+2\tVRK1", "Werkstoff 2:  =2*3?(A1)", "'=HYPERLINK(\"http://x\";\"Klick\")?mehr",
        "'=1+2\t'@s\t'+u\t-5", "Quelle\ts\tu\t-1,5\t-"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
        << expected << " not in\n"
        << ::testing::PrintToString(lines);
  }
}

TEST_F(OutputChannelTest, LongRemarkIsCutIntoPiecesAtBlanksOrAt64) {
  OutputChannel& channel = Open(ReportTarget::kDosFile);
  // 150 letters without a blank give pieces of 64, 64 and 22 (150 − 128).
  channel.OutputWrapped(std::string(150, 'x'));
  const std::string words =
      "Die Bauteildicke liegt ausserhalb des Bereichs, fuer den die "
      "Werte gelten; bitte Dicke pruefen und Werkstoff neu waehlen.";
  channel.OutputWrapped(words);
  channel.OutputWrapped("kurz");
  // An empty text writes no line. Six lines come from three pieces, two pieces and "kurz".
  channel.OutputWrapped("");
  ASSERT_TRUE(channel.OutputClose());
  const auto lines = DosLines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].size() - 7, 64u);
  EXPECT_EQ(lines[1].size() - 7, 64u);
  EXPECT_EQ(lines[2].size() - 7, 22u);
  // The piece ends with the last blank before position 64.
  EXPECT_EQ(lines[3], "       " + words.substr(0, words.rfind(' ', 62) + 1));
  EXPECT_EQ(lines[3].back(), ' ');
  EXPECT_EQ(lines[4].substr(7), words.substr(words.rfind(' ', 62) + 1));
  EXPECT_EQ(lines[5], "       kurz");
}

TEST_F(OutputChannelTest, CompactModeMergesShortReportsOnOneSheet) {
  // At 60 lines per page, reports of 20 and 29 lines share the sheet with the next report. Reports
  // of 30 and 45 lines do not, so the limit lies between 29 and 30 lines.
  settings.ruleStyle = kModeCompact;
  settings.linesPerPage = 60;
  for (const auto& [lineCount, formFeed] :
       std::vector<std::pair<int, bool>>{{20, false}, {29, false}, {30, true}, {45, true}}) {
    OutputChannel& channel = Open(ReportTarget::kScreen);
    for (int i = 0; i < lineCount; ++i) channel.OutputLine("Zeile " + std::to_string(i));
    channel.OutputPageEnd();
    channel.OutputLine(channel.OutputRuleLine());  // "$!$": written nowhere
    channel.OutputLine("naechster Bericht");
    ASSERT_TRUE(channel.OutputClose());
    const std::string& report = shown.back();
    const size_t next = report.find("naechster Bericht");
    ASSERT_NE(next, std::string::npos);
    // Only a form feed before the next report's text counts. The closing form feed at the job's
    // end is checked separately below.
    EXPECT_EQ(report.substr(0, next).find('\f') != std::string::npos, formFeed) << lineCount;
    EXPECT_EQ(report.find("$!$"), std::string::npos);
    // Lines are left on the page: the job ends with a form feed without line end.
    EXPECT_TRUE(report.ends_with("naechster Bericht\r\n\f")) << lineCount;
  }
}

TEST_F(OutputChannelTest, HtmlRowsShareATableUntilALineClosesIt) {
  OutputChannel& channel = Open(ReportTarget::kHtmlFile);
  // Consecutive rows go into one table. A text line closes it, is escaped and written after <br>,
  // and the next row opens a fresh table.
  channel.OutputRow4("Rm", "Rm", "MPa", "600");
  channel.OutputRow4("Re", "Re", "MPa", "400");
  channel.OutputLine("Zwischen <Text> & \"Zitat\"");
  channel.OutputRow4("A5", "A5", "%", "20.0");
  ASSERT_TRUE(channel.OutputClose());
  const std::string page = Read("vrk1.htm");
  const std::string table = "<TABLE BORDER = \"2\" WIDTH= \"100%\">\r\n";
  EXPECT_EQ(page,
            table +
                "<TR><TD>Rm</TD><TD>Rm</TD><TD>MPa</TD><TD><DIV ALIGN=RIGHT>600</DIV></TD></TR>\r\n"
                "<TR><TD>Re</TD><TD>Re</TD><TD>MPa</TD><TD><DIV ALIGN=RIGHT>400</DIV></TD></TR>\r\n"
                "</TABLE>\r\n"
                "<br>Zwischen &lt;Text&gt; &amp; &quot;Zitat&quot;\r\n" +
                table +
                "<TR><TD>A5</TD><TD>A5</TD><TD>%</TD><TD><DIV ALIGN=RIGHT>20.0</DIV></TD></TR>\r\n"
                "</TABLE>\r\n</BODY>\r\n</HTML>\r\n");
  // Closing the HTML job starts the configured browser once, with the page's path as its argument.
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], (std::vector<std::string>{"true", temp / "vrk1.htm"}));
}

TEST_F(OutputChannelTest, TxtExportsAreNumberedThroughTheRun) {
  // The counter starts at 1 on the fixture's channel and rises by one with each TXT job. Each job
  // writes the same text both to $$$k.txt and to $$k.txt.
  for (int k = 1; k <= 3; ++k) {
    OutputChannel& channel = Open(ReportTarget::kTxtFile);
    channel.OutputLine("Bericht " + std::to_string(k));
    ASSERT_TRUE(channel.OutputClose());
    EXPECT_EQ(channel.ExportCounter(), k);
    EXPECT_EQ(Read("$$$" + std::to_string(k) + ".txt"), "Bericht " + std::to_string(k) + "\r\n");
    EXPECT_EQ(Read("$$" + std::to_string(k) + ".txt"), "Bericht " + std::to_string(k) + "\r\n");
  }
}

TEST_F(OutputChannelTest, WindowsCopiesKeepLongLinesAndConvertUmlauts) {
  OutputChannel& channel = Open(ReportTarget::kDosFile);
  // 300 characters exceed the 72-character row width. This line must still reach outwin.txt whole,
  // converted from OEM to the Windows code page.
  const std::string longLine = Oem("Größe ") + std::string(300, 'x');
  channel.OutputLine(longLine);
  ASSERT_TRUE(channel.OutputClose());
  EXPECT_EQ(Read("outwin.txt"), "       " + OemToAnsi(longLine) + "\r\n");
  EXPECT_EQ(Cp1252ToUtf8(Read("outwin.txt")).substr(7, 7), "Größe");
}

// Each question of opening a job, cancelled: nothing is written or delivered.
TEST_F(OutputChannelTest, CancelInEveryQuestionStopsTheJob) {
  const std::string existing = temp / "bericht.txt";
  std::ofstream(existing) << "alt";
  struct Case {
    const char* question;
    ReportTarget target;
    bool askTarget;
    std::vector<Answer> answers;
  };
  // Each case queues exactly the answers up to and including the cancel. AllAnswered then proves
  // that no further question was asked after it.
  const std::vector<Case> cases = {
      {"target choice", ReportTarget::kAsk, true, {Answer::Cancel()}},
      {"pause question",
       ReportTarget::kTextPrinter,
       false,
       {Answer::Question(YesNoCancelAnswer::Cancel)}},
      {"file dialog", ReportTarget::kFile, false, {Answer::Cancel()}},
      {"overwrite question (No)",
       ReportTarget::kFile,
       false,
       {Answer::File(existing), Answer::Question(YesNoCancelAnswer::No)}},
      {"overwrite question (Cancel)",
       ReportTarget::kFile,
       false,
       {Answer::File(existing), Answer::Question(YesNoCancelAnswer::Cancel)}},
      {"TXT file dialog", ReportTarget::kTxtFile, true, {Answer::Cancel()}},
      {"HTML file dialog without a browser", ReportTarget::kHtmlFile, false, {Answer::Cancel()}},
  };
  for (const Case& c : cases) {
    settings.askTextDevice = c.askTarget;
    // Without a browser, the HTML target asks for a file name. That file dialog is the question
    // this case cancels.
    settings.htmlBrowser = c.target == ReportTarget::kHtmlFile ? "" : "true";
    for (const Answer& answer : c.answers) backend.Queue(answer);
    OutputChannel& channel = Channel();
    channel.OutputOpen(c.target, "bericht");
    // A cancelled job must also refuse OpenOutputFile and OutputClose, so nothing is written or
    // delivered afterwards.
    EXPECT_TRUE(channel.Job().IsCancelled()) << c.question;
    EXPECT_TRUE(backend.AllAnswered()) << c.question;
    EXPECT_FALSE(channel.OpenOutputFile()) << c.question;
    EXPECT_FALSE(channel.OutputClose()) << c.question;
  }
  // Neither "No" nor "Cancel" at the overwrite question may touch the existing file.
  EXPECT_EQ(platform::ReadWholeFile(existing), "alt");
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(started.empty());
  EXPECT_FALSE(std::filesystem::exists(temp / "outwin.txt"));
}

// With the pause on, every header box asks for the next sheet; Cancel stops the report
// and nothing reaches the printer.
TEST_F(OutputChannelTest, CancelAtTheSheetQuestionStopsThePrintout) {
  const std::string device = temp / "lpt-geraet";
  std::ofstream(device) << "";
  settings.rawPrintCommands[0] = device;
  backend.Queue(Answer::Question(YesNoCancelAnswer::Yes));  // pause after each page
  OutputChannel& channel = Open(ReportTarget::kTextPrinter);
  // The first Yes above answered the pause question when the job opened. This one answers the
  // sheet question of the first header box.
  backend.Queue(Answer::Question(YesNoCancelAnswer::Yes));
  channel.OutputPageHeader(1, 0);
  channel.OutputLine("Seite 1");
  channel.OutputPageEnd();
  backend.Queue(Answer::Question(YesNoCancelAnswer::Cancel));
  // The second header box asks again, and Cancel here stops the whole job.
  channel.OutputPageHeader(0, 0);
  EXPECT_TRUE(channel.Job().IsCancelled());
  EXPECT_EQ(backend.Events().back().text, "Blatt in Drucker einlegen.  Fortfahren ?");
  EXPECT_TRUE(channel.OutputClose().IsCancelled());
  // Page 1 was already written, yet the device stays empty. Nothing is sent to the printer before
  // a successful close.
  EXPECT_EQ(platform::ReadWholeFile(device), "");
  EXPECT_TRUE(backend.AllAnswered());
}

TEST_F(OutputChannelTest, TheTargetChoiceOffersTheSevenTargetsWithTheConfiguredOnePreselected) {
  settings.askTextDevice = true;
  // The preset is given as the text "1". Choice(7) then picks the seventh target, the HTML file.
  settings.textDevice = 8;  // outside 1..7 preselects the first
  backend.Queue(Answer::Choice(7));
  Channel().OutputOpen(ReportTarget::kAsk, "");
  ASSERT_TRUE(Channel().Job());
  EXPECT_EQ(Channel().OutputTarget(), ReportTarget::kHtmlFile);
  const ScriptedEvent& choice = backend.Events().front();
  EXPECT_EQ(choice.text, "Ausgabe auf ..");
  EXPECT_EQ(choice.options,
            (std::vector<std::string>{"Bildschirm", "Textdrucker", "Datei", "Windows-Drucker",
                                      "externes Textprogramm", "TXT File (Excel, QPRO ...)",
                                      "HTML File (Netscape, Internet Explorer ...)"}));
  EXPECT_EQ(choice.preset, "1");
}

TEST_F(OutputChannelTest, AFileReplacesAnExistingOneOnlyAfterTheOverwriteQuestion) {
  const std::string name = temp / "bericht.txt";
  std::ofstream(name) << "alt";
  backend.Queue(Answer::File(name));
  // The file already exists, so the Yes answers the overwrite question. The Windows copy
  // outwin.txt is written as well and named in the success message.
  backend.Queue(Answer::Question(YesNoCancelAnswer::Yes));
  OutputChannel& channel = Open(ReportTarget::kFile);
  channel.OutputLine("neu");
  ASSERT_TRUE(channel.OutputClose());
  EXPECT_EQ(platform::ReadWholeFile(name), "       neu\r\n");
  EXPECT_EQ(Read("outwin.txt"), "       neu\r\n");
  EXPECT_EQ(backend.Messages().back(), name + " und Windows-Datei outwin.txt wurden angelegt.");
  // A name holding "aktuell" is replaced without the question.
  const std::string current = temp / "aktuell.txt";
  std::ofstream(current) << "alt";
  // Only the file answer is queued here. AllAnswered proves that the overwrite question was
  // skipped for a name holding "aktuell".
  backend.Queue(Answer::File(current));
  OutputChannel& again = Open(ReportTarget::kFile);
  again.OutputLine("neu");
  ASSERT_TRUE(again.OutputClose());
  EXPECT_TRUE(backend.AllAnswered());
  EXPECT_EQ(platform::ReadWholeFile(current), "       neu\r\n");
}

TEST_F(OutputChannelTest, AnUnusableFileNameIsRefused) {
  // The folder "fehlt" does not exist, so the job fails at opening with the name in the message,
  // converted to the Windows code page.
  backend.Queue(Answer::File(temp / "fehlt/bericht.txt"));
  Channel().OutputOpen(ReportTarget::kFile, "");
  EXPECT_TRUE(Channel().Job().IsFailed());
  EXPECT_EQ(backend.Messages().back(),
            OemToAnsi(Oem("Ungültiger Dateiname \"") + temp / "fehlt/bericht.txt" + "\" !"));
}

// A write that fails (here: beyond the file size limit) loses the report: the message
// is shown once, the old file stays and no success text follows.
TEST_F(OutputChannelTest, AFailedWriteKeepsTheOldFileAndShowsNoSuccess) {
  const std::string name = temp / "voll.txt";
  std::ofstream(name) << "alt";
  backend.Queue(Answer::File(name));
  backend.Queue(Answer::Question(YesNoCancelAnswer::Yes));
  OutputChannel& channel = Open(ReportTarget::kFile);
  // The file size limit is cut to 1000 bytes, and SIGXFSZ is ignored so that an oversized write
  // fails with an error instead of ending the process. Both are restored before the checks.
  struct rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 1000;
  setrlimit(RLIMIT_FSIZE, &small);
  // 5000 lines of "Zeile n" are far past the 1000-byte limit, so the write fails before close.
  for (int i = 0; i < 5000; ++i) channel.OutputLine("Zeile " + std::to_string(i));
  const Outcome closed = channel.OutputClose();
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);
  EXPECT_TRUE(closed.IsFailed());
  EXPECT_EQ(platform::ReadWholeFile(name), "alt");
  const auto messages = backend.Messages();
  EXPECT_EQ(
      std::count_if(messages.begin(), messages.end(),
                    [](const std::string& m) { return m.find("angelegt") != std::string::npos; }),
      0);
  // The failure produces exactly one message, no "angelegt" text, and no Windows copy.
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(temp / "outwin.txt"));
}

// A program that is missing or cannot start is named, and so is the file that was
// written, so that the user can open it by hand.
TEST_F(OutputChannelTest, AProgramThatCannotStartIsNamedWithTheFileWritten) {
  struct Case {
    const char* what;
    ReportTarget target;
    const char* program;
    int startError;
    const char* file;
    const char* said = " not found !  ";
  };
  // startError is handed to the fixture's program start. A missing program gets 0, while "true"
  // exists but is given an error code. ENOEXEC and ENOENT still produce the "not found" text;
  // kEndedAtOnce produces the message about ending right after start.
  const Case kCases[] = {
      {"missing text program", ReportTarget::kExternalText, "kein-textprogramm-vrk1", 0,
       "outwin.txt"},
      {"text program that fails", ReportTarget::kExternalText, "true", ENOEXEC, "outwin.txt"},
      {"missing browser", ReportTarget::kHtmlFile, "kein-browser-vrk1", 0, "vrk1.htm"},
      {"browser that fails", ReportTarget::kHtmlFile, "true", ENOENT, "vrk1.htm"},
      {"browser without a display", ReportTarget::kHtmlFile, "true", platform::kEndedAtOnce,
       "vrk1.htm", " hat sich gleich nach dem Start mit einem Fehler beendet !  "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // The file is removed first, so the existence check below proves that this case wrote it.
    std::filesystem::remove(temp / c.file);
    settings.textProgram = settings.htmlBrowser = c.program;
    startError = c.startError;
    OutputChannel& channel = Open(c.target);
    channel.OutputLine("x");
    EXPECT_FALSE(channel.OutputClose());
    const std::string file = temp / c.file;
    EXPECT_EQ(backend.Messages().back(),
              std::string(c.program) + Utf8ToCp1252(c.said) + "Die Datei " + file +
                  Utf8ToCp1252(" wurde angelegt und kann von Hand geöffnet werden."));
    EXPECT_TRUE(std::filesystem::exists(file));
  }
}

// However the TXT target was reached, its files are in the Windows code page; the sheet's
// file line names the file the user gets.
TEST_F(OutputChannelTest, EveryTxtFileIsWindows1252AndNamesItself) {
  const std::string umlauts = Oem("Vergütungsstahl");
  // Chosen in the window with the file question on: the named file itself.
  settings.askTextDevice = true;
  const std::string named = temp / "blatt.txt";
  backend.Queue(Answer::File(named));
  OutputChannel& asked = Open(ReportTarget::kTxtFile);
  asked.OutputPageHeader(1, 0);
  asked.OutputLine(umlauts);
  ASSERT_TRUE(asked.OutputClose());
  auto lines = SplitLines(platform::ReadWholeFile(named).value_or(""));
  // The page header takes the first six lines, and the second of them names the file that was
  // chosen. The umlaut line follows as the seventh line, in the Windows code page.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[1], named);
  EXPECT_EQ(lines[6], Utf8ToCp1252("Vergütungsstahl"));

  // Without the question (the OLE export): the numbered copy is what the user gets.
  settings.askTextDevice = false;
  OutputChannel& copied = Open(ReportTarget::kTxtFile);
  copied.OutputPageHeader(1, 0);
  copied.OutputLine(umlauts);
  ASSERT_TRUE(copied.OutputClose());
  const std::string k = std::to_string(copied.ExportCounter());
  for (const std::string& file : {"$$" + k + ".txt", "$$$" + k + ".txt"}) {
    lines = SplitLines(Read(file));
    ASSERT_EQ(lines.size(), 7u) << file;
    // Both numbered copies name the $$ file, not the $$$ file, because that is the one the user
    // gets.
    EXPECT_EQ(lines[1], temp / ("$$" + k + ".txt")) << file;
    EXPECT_EQ(lines[6], Utf8ToCp1252("Vergütungsstahl")) << file;
  }
}

TEST_F(OutputChannelTest, APrinterDevicePathGetsTheReportBytes) {
  const std::string device = temp / "lpt-geraet";
  std::ofstream(device) << "";
  // Printer port 2 selects the second raw print command. A path that exists and is no program
  // receives the report bytes directly.
  settings.printerPort = 2;
  settings.rawPrintCommands[1] = device;  // a path that names no program: written to
  backend.Queue(Answer::Question(YesNoCancelAnswer::No));
  OutputChannel& channel = Open(ReportTarget::kTextPrinter);
  channel.OutputLine("Seite");
  channel.OutputPageEnd();
  ASSERT_TRUE(channel.OutputClose());
  // The page end writes a bare form feed with no line end after it, and no LPT2.TMP file is left
  // behind.
  EXPECT_EQ(platform::ReadWholeFile(device), "       Seite\r\n\f");
  EXPECT_FALSE(std::filesystem::exists(temp / "LPT2.TMP"));
}

TEST_F(OutputChannelTest, ARawPrintCommandReadsTheReportOnItsInput) {
  const std::string copy = temp / "gedruckt.txt";
  // The command gets the report on its standard input. The shell writes it to a copy, which the
  // test reads back.
  settings.rawPrintCommands[0] = "sh -c \"cat > " + copy + "\"";
  backend.Queue(Answer::Question(YesNoCancelAnswer::No));
  OutputChannel& channel = Open(ReportTarget::kTextPrinter);
  channel.OutputLine("Seite");
  ASSERT_TRUE(channel.OutputClose());
  EXPECT_EQ(platform::ReadWholeFile(copy), "       Seite\r\n");
  // "false" ends with a nonzero status, so the close reports a failure.
  settings.rawPrintCommands[0] = "false";
  backend.Queue(Answer::Question(YesNoCancelAnswer::No));
  OutputChannel& refused = Open(ReportTarget::kTextPrinter);
  refused.OutputLine("Seite");
  EXPECT_TRUE(refused.OutputClose().IsFailed());
}

// A report larger than a configuration file may be (a material list of a large catalogue)
// still gets its Windows copy.
TEST_F(OutputChannelTest, ALargeReportGetsItsWindowsCopy) {
  const std::string line(60, 'x');
  backend.Queue(Answer::File(temp / "liste.txt"));
  OutputChannel& channel = Open(ReportTarget::kFile);
  // 1000 lines beyond kMaxReadSize / 60 make the report about 60,000 bytes larger than
  // kMaxReadSize. The Windows copy must still have exactly the same size.
  const size_t lines = platform::kMaxReadSize / line.size() + 1000;
  for (size_t i = 0; i < lines; ++i) channel.OutputLine(line);
  ASSERT_TRUE(channel.OutputClose()) << ::testing::PrintToString(backend.Messages());
  const uintmax_t size = std::filesystem::file_size(temp.Path() / "liste.txt");
  EXPECT_GT(size, platform::kMaxReadSize);
  EXPECT_EQ(std::filesystem::file_size(temp.Path() / "outwin.txt"), size);
}

}  // namespace
}  // namespace vrk1::testing

namespace vrk1::testing {
namespace {

// A report of three pages and more in header modes 1 and 2 and in the compact mode.
TEST_F(OutputChannelTest, PagedReportsMatchTheirGoldenFiles) {
  struct Case {
    const char* golden;
    int headerMode;
    int mode;
  };
  const Case cases[] = {
      {"paged_header1.txt", 1, 2}, {"paged_header2.txt", 2, 2}, {"paged_mode4.txt", 1, 4}};
  for (const Case& c : cases) {
    settings.printoutHeaderMode = c.headerMode;
    settings.ruleStyle = c.mode;
    settings.linesPerPage = 24;
    settings.headerSpaceLines = 1;
    OutputChannel& channel = Channel();
    channel.OutputSetHeader("Bericht", "Zeile 1", "Zeile 2", "Zeile 3", "", 3);
    channel.OutputSetColumns("Name", "Zeichen", "Einheit", "min", "max");
    channel.OutputOpen(ReportTarget::kScreen, "");
    ASSERT_TRUE(channel.OpenOutputFile());
    channel.OutputPageHeader(1, 1);
    for (int i = 1; i <= 30; ++i) {
      channel.OutputRow5("Wert " + std::to_string(i), "W" + std::to_string(i), "MPa",
                         std::to_string(i * 10), std::to_string(i * 20));
    }
    channel.OutputPageEnd();
    ASSERT_TRUE(channel.OutputClose());
    ExpectGolden(shown.back(), c.golden);
  }
}

}  // namespace
}  // namespace vrk1::testing

namespace vrk1::testing {
namespace {

// A name typed with umlauts is a UTF-8 name on disk, and the Windows copy is made from it.
TEST_F(OutputChannelTest, AFileNameWithUmlautsIsWrittenAsUtf8) {
  // The name is given in the Windows code page, as a typed answer would be. The file is then found
  // on disk under its UTF-8 name through std::filesystem.
  backend.Queue(Answer::File(Utf8ToCp1252(temp / "Maße für Größe.txt")));
  OutputChannel& channel = Open(ReportTarget::kFile);
  channel.OutputLine("x");
  ASSERT_TRUE(channel.OutputClose());
  EXPECT_EQ(platform::ReadWholeFile(Oem(temp / "Maße für Größe.txt")), "       x\r\n");
  EXPECT_TRUE(std::filesystem::exists(temp.Path() / "Maße für Größe.txt"));
  // The Windows copy keeps its fixed name outwin.txt and holds the same bytes as the named file.
  EXPECT_EQ(Read("outwin.txt"), "       x\r\n");
}

}  // namespace
}  // namespace vrk1::testing
