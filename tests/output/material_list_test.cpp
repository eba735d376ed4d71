// The list of all materials, from a small catalogue made through the engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dbf/test_support.h"
#include "material/catalogue_fixture.h"
#include "material/material_database.h"
#include "output/channel_fixture.h"
#include "output/column_report.h"
#include "output/data_sheet.h"
#include "util/platform/file_io.h"
#include "util/scripted_prompts.h"

namespace vrk1 {
namespace {

namespace fs = std::filesystem;

// Runs the list reports against the catalogue fixture's database db_. It builds its own
// OutputChannel from the fixture's settings_ and prompts_, with a screen hook that collects every
// shown report in shown_.
class MaterialListTest : public testing::CatalogueTest {
 protected:
  // A browser name is set so that the HTML target starts a program instead of asking for a file.
  // The startProgram hook below returns 0 without running anything.
  MaterialListTest() { settings_.htmlBrowser = "true"; }

  // The channel is built on the first call and reused after that, so ExportCounter keeps counting
  // across the cases of one test.
  OutputChannel& Channel() {
    if (!channel_) {
      OutputServices services;
      services.version = "8.2";
      // Each delivery to the screen reads the whole written file into shown_. Tests take the
      // latest report from shown_.back().
      services.showText = [this](const std::string& file) {
        shown_.push_back(platform::ReadWholeFile(file).value_or(""));
      };
      // Every program start counts as a success, so the HTML case ends without a real browser.
      services.startProgram = [](const std::vector<std::string>&) { return 0; };
      channel_.emplace(settings_, prompts_, std::move(services));
    }
    return *channel_;
  }

  void ExpectGolden(const std::string& written, const std::string& golden) const {
    testing::ExpectGoldenReport(written, golden, File("tmp"));
  }

  // Held in an optional so that it is only emplaced on the first Channel() call, after the fixture
  // has been constructed.
  std::optional<OutputChannel> channel_;
  std::vector<std::string> shown_;
};

TEST_F(MaterialListTest, ListsMatchTheirGoldenFiles) {
  const std::pair<ReportTarget, const char*> cases[] = {{ReportTarget::kScreen, "list_screen.txt"},
                                                        {ReportTarget::kTxtFile, "list_txt.txt"},
                                                        {ReportTarget::kHtmlFile, "list.htm"}};
  for (const auto& [target, golden] : cases) {
    // The TXT file's number comes from ExportCounter after this job, because each TXT job on the
    // channel takes the next number.
    ASSERT_TRUE(PrintMaterialList(Channel(), db_, target)) << golden;
    EXPECT_FALSE(browser_.IsOpen());
    const std::string written =
        target == ReportTarget::kScreen ? shown_.back()
        : target == ReportTarget::kTxtFile
            ? platform::ReadWholeFile(
                  File("tmp/$$$" + std::to_string(Channel().ExportCounter()) + ".txt"))
                  .value_or("")
            : platform::ReadWholeFile(File("tmp/vrk1.htm")).value_or("");
    ExpectGolden(written, golden);
  }
}

// Page breaks inside the list give bare form feeds, and a header box returns for the
// reports after it.
TEST_F(MaterialListTest, PageBreaksInTheListRepeatNoHeader) {
  // With five lines per page, the list must break several times inside one report.
  settings_.linesPerPage = 5;
  ASSERT_TRUE(PrintMaterialList(Channel(), db_, ReportTarget::kScreen));
  const std::string& list = shown_.back();
  // Inside the list a break is a form feed standing alone between line ends. The list carries no
  // "VRK1" header text.
  EXPECT_NE(list.find("\r\n\f\r\n"), std::string::npos);
  EXPECT_EQ(list.find("VRK1"), std::string::npos);
  OutputChannel& channel = Channel();
  // A report after the list, with a header set, must show "Titel" again after its first form feed.
  // Six lines on five-line pages force that break.
  channel.OutputSetHeader("Titel", "", "", "", "", 0);
  channel.OutputOpen(ReportTarget::kScreen, "");
  ASSERT_TRUE(channel.OpenOutputFile());
  channel.OutputPageHeader(1, 0);
  for (int i = 0; i < 6; ++i) channel.OutputLine("x");
  ASSERT_TRUE(channel.OutputClose());
  const std::string& next = shown_.back();
  EXPECT_NE(next.find("Titel", next.find('\f')), std::string::npos);
}

TEST_F(MaterialListTest, ColumnsEndAtTheFirstZeroWidth) {
  OutputChannel& channel = Channel();
  channel.OutputOpen(ReportTarget::kDosFile, "");
  ASSERT_TRUE(channel.OpenOutputFile());
  // The third column has width 0, so it and every column after it are dropped. "abcdef" is cut to
  // the first column's 3 characters, and "nie" is never written.
  ColumnReport report(channel, {{"A", 3}, {"B", 2}, {"C", 0}, {"D", 4}});
  report.AddRow({"abcdef", "x", "nie", "nie"});
  report.Finish();
  ASSERT_TRUE(channel.OutputClose());
  // Both rules are 70 characters wide and indented by seven blanks like every DOS line. The double
  // rule frames the heading and the single rule closes the table.
  const std::string ruleSingle(70, static_cast<char>(196)), ruleDouble(70, static_cast<char>(205));
  EXPECT_EQ(platform::ReadWholeFile(File("tmp/OUTDOS.TXT")),
            "       " + ruleDouble + "\r\n       A  B  \r\n       " + ruleDouble +
                "\r\n       abcx  \r\n       " + ruleSingle + "\r\n");
}

}  // namespace
}  // namespace vrk1
