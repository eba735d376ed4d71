#include "help/change_log.h"

#include <gtest/gtest.h>

#include "help/change_log_commands.h"
#include "util/code_pages.h"
#include "util/dates.h"
#include "util/scripted_prompts.h"

namespace vrk1 {
namespace {

using A = ScriptedAnswer;
using namespace change_action;

// The commands with stand-in windows that record what they were asked.
class ChangeLogCommandsTest : public ::testing::Test {
 protected:
  ChangeLogCommandsTest() {
    log.Reset(TodayText(numbers));
    // Records the entry number and, when confirmed, writes a text that names it, so later checks
    // can tell which slot was edited.
    services.editEntry = [this](ChangeEntry& entry, int number) {
      edited.push_back(number);
      if (!confirm) return false;
      entry.text = "change " + std::to_string(number);
      return true;
    };
    // Writes a replacement number whatever it answers; only the returned value tells the command
    // whether to accept the edit.
    services.editDrawingInfo = [this](DrawingInfo& drawing) {
      drawing.replaces = "Z-100";
      return confirm;
    };
    services.report = [this](ReportTarget target) {
      reports.push_back(target);
      return Outcome::Done();
    };
    services.changed = [this] { ++changes; };
  }
  void Run(int action) {
    // The result of each call is kept in done for the checks.
    done = ChangeLogCommands(log, prompts, flags, numbers, services).ChangeLogCommand(action);
  }
  void Fill(int entries) {
    // With confirm set, kNew adds and edits one entry per call. The records are cleared so that
    // only the command under test shows in them, while changes keeps counting.
    for (int i = 0; i < entries; ++i) Run(kNew);
    edited.clear();
    reports.clear();
  }

  NumberSettings numbers;
  PromptState flags;
  Outcome done;  // of the last Run
  ScriptedPromptBackend backend;
  Prompts prompts{backend, flags, numbers};
  ChangeLog log;
  ChangeLogServices services;
  bool confirm = true;  // what the entry and drawing dialogs answer
  std::vector<int> edited;
  std::vector<ReportTarget> reports;
  int changes = 0;
};

TEST_F(ChangeLogCommandsTest, NewEntryIsDatedTodayEditedAndShown) {
  Run(kNew);
  ASSERT_EQ(log.ChangeCount(), 1);
  EXPECT_EQ(log.Entry(1).date, TodayText(numbers));
  EXPECT_EQ(log.Entry(1).text, "change 1");
  EXPECT_EQ(edited, std::vector<int>{1});
  EXPECT_EQ(reports, std::vector<ReportTarget>{ReportTarget::kScreen});
  EXPECT_EQ(changes, 1);
}

TEST_F(ChangeLogCommandsTest, TwentySixthEntryIsRefusedAndTheCountStays) {
  // kMaxEntries is 25, as the assertion below confirms.
  Fill(ChangeLog::kMaxEntries);
  ASSERT_EQ(log.ChangeCount(), 25);
  Run(kNew);
  EXPECT_EQ(log.ChangeCount(), 25);
  EXPECT_TRUE(edited.empty());
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(done.IsFailed());
  ASSERT_FALSE(backend.Messages().empty());
  // The message is compared after conversion from the OEM literal to the ANSI text that the
  // prompts show.
  EXPECT_EQ(backend.Messages().back(), OemToAnsi(Oem("Max. Änderungen = 25 !")));
  // The last existing entry keeps the text it got from Fill.
  EXPECT_EQ(log.Entry(25).text, "change 25");
}

TEST_F(ChangeLogCommandsTest, CancelledNewEntryLeavesNoBlankEntry) {
  Fill(2);
  confirm = false;
  // Cancelling the edit ends the command as cancelled, before any report is shown.
  Run(kNew);
  EXPECT_EQ(log.ChangeCount(), 2);
  EXPECT_TRUE(done.IsCancelled());
  EXPECT_TRUE(reports.empty());
  // The slot of the dropped entry is clean for the next one.
  confirm = true;
  Run(kNew);
  EXPECT_EQ(log.Entry(3).text, "change 3");
}

TEST_F(ChangeLogCommandsTest, ModifyAndDeleteActOnTheLastEntryOnly) {
  Fill(3);
  log.Entry(3).text = "before";
  Run(kModify);
  EXPECT_EQ(edited, std::vector<int>{3});
  EXPECT_EQ(log.Entry(3).text, "change 3");
  EXPECT_EQ(log.Entry(2).text, "change 2");
  EXPECT_EQ(reports, std::vector<ReportTarget>{ReportTarget::kScreen});

  reports.clear();
  // Delete removes the last entry and shows the shortened log.
  Run(kDelete);
  EXPECT_EQ(log.ChangeCount(), 2);
  EXPECT_EQ(log.Entry(1).text, "change 1");
  EXPECT_EQ(log.Entry(2).text, "change 2");
  EXPECT_EQ(reports, std::vector<ReportTarget>{ReportTarget::kScreen});
}

TEST_F(ChangeLogCommandsTest, ModifyAndDeleteWithoutEntriesChangeNothing) {
  Run(kModify);
  EXPECT_TRUE(edited.empty());
  EXPECT_TRUE(reports.empty());  // modify shows nothing
  Run(kDelete);
  EXPECT_EQ(log.ChangeCount(), 0);
  EXPECT_EQ(reports,
            std::vector<ReportTarget>{ReportTarget::kScreen});  // delete shows the empty log
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(log.IsUntouched());
}

TEST_F(ChangeLogCommandsTest, ShowAndPrintGoToTheirTargets) {
  Run(kShow);
  Run(kPrint);
  // Show goes to the screen, while print passes the ask target so that the user chooses where to
  // print.
  EXPECT_EQ(reports, (std::vector<ReportTarget>{ReportTarget::kScreen, ReportTarget::kAsk}));
}

TEST_F(ChangeLogCommandsTest, DrawingInfoIsTakenOnlyWhenConfirmed) {
  confirm = false;
  Run(kDrawingInfo);
  EXPECT_TRUE(done.IsCancelled());
  EXPECT_EQ(changes, 0);
  confirm = true;
  // A confirmed drawing edit is kept and signals exactly one change.
  Run(kDrawingInfo);
  EXPECT_EQ(log.Drawing().replaces, "Z-100");
  EXPECT_EQ(changes, 1);
}

TEST_F(ChangeLogCommandsTest, ChoiceOffersTheActionsAndRunsTheChosenOne) {
  Fill(2);
  // Choices count from 1 in the listed order, so 3 is the third option.
  backend.Queue(A::Choice(3));  // "löschen"
  Run(kChoose);
  EXPECT_EQ(log.ChangeCount(), 1);
  ASSERT_EQ(backend.Events().size(), 1u);
  const ScriptedEvent& choice = backend.Events().front();
  // The prompt title and options are compared after OEM to ANSI conversion, the same as the
  // messages.
  EXPECT_EQ(choice.text, OemToAnsi(Oem("Änderungen")));
  const std::vector<std::string> options = {
      "neu",      OemToAnsi(Oem("ändern")), OemToAnsi(Oem("löschen")),   "anzeigen",
      "Ausdruck", "Zeichnungsinfo",         OemToAnsi(Oem("zurück...."))};
  EXPECT_EQ(choice.options, options);
  // The preset "4" selects the fourth option, "anzeigen".
  EXPECT_EQ(choice.preset, "4");
  EXPECT_EQ(flags.CurrentHelpNumber, ChangeLogCommands::kChoiceHelpNumber);

  // "zurück...." and a cancelled choice do nothing.
  for (const A& answer : {A::Choice(7), A::Cancel()}) {
    reports.clear();
    backend.Queue(answer);
    Run(kChoose);
    EXPECT_EQ(log.ChangeCount(), 1);
    EXPECT_TRUE(reports.empty());
  }
}

TEST_F(ChangeLogCommandsTest, MissingWindowFailsWithAMessage) {
  // With no editEntry service the command fails with one message and adds no entry.
  services.editEntry = nullptr;
  Run(kNew);
  EXPECT_EQ(log.ChangeCount(), 0);
  EXPECT_TRUE(done.IsFailed());
  EXPECT_EQ(backend.Messages().size(), 1u);
}

TEST(DrawingTextsTest, ReadingStopsAtTheFirstEmptyTextRow) {
  // Each row holds four numbers and a text as entered; the first field uses a decimal comma and is
  // expected to read as 1.5.
  const auto row = [](const char* text) { return DrawingTextRow{"1,5", "2", "3.5", "-45", text}; };
  const struct {
    const char* name;
    std::vector<DrawingTextRow> rows;
    int count;
  } cases[] = {
      {"all empty reads row 1", {}, 1},
      {"row 3 after an empty row 2", {row("A"), row(""), row("C")}, 1},
      {"blanks count as empty", {row("A"), row("B"), row("   "), row("D")}, 2},
      {"an empty first text still reads row 1", {row(""), row("B")}, 2},
      {"all eight", std::vector<DrawingTextRow>(8, row("T")), 8},
  };
  for (const auto& c : cases) {
    DrawingTextRows rows;
    for (size_t i = 0; i < c.rows.size(); ++i) rows[i] = c.rows[i];
    DrawingInfo drawing;
    // A leftover text in the last slot shows whether rows beyond the count are cleared.
    drawing.texts[7].text = "left from before";
    TakeDrawingTexts(rows, drawing);
    EXPECT_EQ(drawing.DrawingTextCount, c.count) << c.name;
    // Rows past the count must be empty; when all eight rows are used, the last slot holds the new
    // text instead.
    if (c.count < 8) {
      EXPECT_EQ(drawing.texts[7].text, "") << c.name;
    }
  }
  DrawingTextRows rows;
  rows[0] = row("");
  // Element 4 is the text; its 90 characters are cut to 80.
  rows[0][4] = std::string(90, 'x');
  DrawingInfo drawing;
  TakeDrawingTexts(rows, drawing);
  EXPECT_EQ(drawing.texts[0], (DrawingText{1.5, 2, 3.5, -45, std::string(80, 'x')}));
}

TEST(ChangeLogTest, ResetDatesTheFirstThreeApprovalRows) {
  ChangeLog log;
  log.Reset("13.12.2026");
  const auto& approvals = log.Drawing().approvals;
  for (int row = 0; row < 3; ++row) EXPECT_EQ(approvals[row].date, "13.12.2026");
  EXPECT_EQ(approvals[3].date, "");
  EXPECT_TRUE(log.IsUntouched());
  // Row 3 is left undated, and filling its name alone is enough to make the log count as touched.
  log.Drawing().approvals[3].name = "Meier";
  EXPECT_FALSE(log.IsUntouched());
}

}  // namespace
}  // namespace vrk1
