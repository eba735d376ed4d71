// The change log report on the channel's targets.
#include "output/change_log_output.h"

#include "output/channel_fixture.h"
#include "util/code_pages.h"

namespace vrk1::testing {
namespace {

// Fixture with a log holding drawing data and two entries; one entry's text contains & and <,
// which need escaping in HTML.
class ChangeLogOutputTest : public ChannelFixture {
 protected:
  ChangeLogOutputTest() {
    // Reset starts an empty log before the drawing data is filled in.
    log.Reset("01.03.2026");
    log.Drawing().approvals[0].name = "Meier";
    log.Drawing().replaces = "Z-4710";
    const ChangeEntry entries[] = {
        {Oem("Bohrung Ø 12"), "02.03.2026", "MK", Oem("Bohrung von Ø 10 auf Ø 12 geändert")},
        {"Werkstoff", "05.03.2026", "JB", "C45E statt C35E & <QT>"},
    };
    for (const ChangeEntry& entry : entries) {
      // AddEntry appends a blank entry, which is then overwritten through Entry(ChangeCount()),
      // the newest entry, since entries are counted from 1.
      EXPECT_TRUE(log.AddEntry(""));
      log.Entry(log.ChangeCount()) = entry;
    }
  }
  Outcome Report(ReportTarget target, int indexStyle = 0) {
    return OutputChangeLogReport(Channel(), log, target, indexStyle);
  }

  ChangeLog log;
};

TEST_F(ChangeLogOutputTest, ReportsMatchTheirGoldenFiles) {
  // The screen asked for by number gets no header block; chosen in the dialog it does.
  ASSERT_TRUE(Report(ReportTarget::kScreen));
  ExpectGolden(shown.back(), "changes_screen.txt");
  settings.askTextDevice = true;
  // The scripted choice is the screen's target number, as the dialog offers it.
  backend.Queue(ScriptedAnswer::Choice(ReportTargetNumber(ReportTarget::kScreen)));
  ASSERT_TRUE(Report(ReportTarget::kAsk, 1));
  ExpectGolden(shown.back(), "changes_chosen_numbers.txt");
  settings.askTextDevice = false;

  settings.textDevice = ReportTargetNumber(ReportTarget::kTxtFile);
  ASSERT_TRUE(Report(ReportTarget::kAsk));
  // The text file is named "$$$" plus the channel's export counter.
  ExpectGolden(Read("$$$" + std::to_string(Channel().ExportCounter()) + ".txt"), "changes_txt.txt");
  settings.textDevice = ReportTargetNumber(ReportTarget::kHtmlFile);
  ASSERT_TRUE(Report(ReportTarget::kAsk));
  ExpectGolden(Read("vrk1.htm"), "changes.htm");
}

TEST_F(ChangeLogOutputTest, CancelledTargetChoiceWritesNothing) {
  settings.askTextDevice = true;
  backend.Queue(ScriptedAnswer::Cancel());
  // A cancelled target choice reports cancelled and shows nothing.
  EXPECT_TRUE(Report(ReportTarget::kAsk).IsCancelled());
  EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace vrk1::testing
