// The report of the collected remarks with their causes and remedies.
#include "output/messages_report.h"

#include <filesystem>

#include "output/channel_fixture.h"
#include "util/code_pages.h"

namespace vrk1::testing {
namespace {

// Writes a description file help/vrk1.err in the OEM code page, holding a title line, a cause line
// and a remedy line. It then collects two remarks. The first matches that title; the second has no
// description and holds "&" and "<", which the HTML page must escape.
class MessagesReportTest : public ChannelFixture {
 protected:
  MessagesReportTest() : descriptions(temp / "help", temp.String()) {
    std::filesystem::create_directory(temp / "help");
    std::ofstream(temp / "help/vrk1.err", std::ios::binary)
        << Oem("Dicke außerhalb des Bereichs\r\n"
               "Die eingegebene Bauteildicke liegt außerhalb des Bereichs, für den die "
               "Festigkeitswerte der Werkstoffgruppe gelten.\r\n"
               "Dicke prüfen\r\n");
    remarks.Add(Oem("Dicke außerhalb des Bereichs"));
    remarks.Add("Sigma W fehlt & <0>");
  }

  // The browser callback only counts its calls. The test checks how often the report handed the
  // case to the browser.
  Outcome Report(bool invalid = false) {
    return OutputMessagesReport(Channel(), remarks, descriptions, invalid,
                                [this] { ++browserShown; });
  }

  MessageDescriptions descriptions;
  RemarksList remarks;
  int browserShown = 0;
};

TEST_F(MessagesReportTest, ReportsMatchTheirGoldenFiles) {
  const std::pair<ReportTarget, const char*> cases[] = {
      {ReportTarget::kScreen, "messages_mode2.txt"},
      {ReportTarget::kTxtFile, "messages_txt.txt"},
      {ReportTarget::kHtmlFile, "messages.htm"}};
  for (const auto& [target, golden] : cases) {
    // Report() is given no target, so the target for each case comes from settings.textDevice, set
    // to that target's number.
    settings.textDevice = ReportTargetNumber(target);
    ASSERT_TRUE(Report()) << golden;
    const std::string written =
        target == ReportTarget::kScreen ? shown.back()
        : target == ReportTarget::kTxtFile
            ? Read("$$$" + std::to_string(Channel().ExportCounter()) + ".txt")
            : Read("vrk1.htm");
    ExpectGolden(written, golden);
  }
}

TEST_F(MessagesReportTest, WithoutRemarksItSaysSoAndAnInvalidMaterialGoesToTheBrowser) {
  // An invalid material returns false and calls the browser callback exactly once. With no
  // remarks, the report only shows the success message, and nothing reaches the screen.
  EXPECT_FALSE(Report(true));
  EXPECT_EQ(browserShown, 1);
  remarks.Clear();
  EXPECT_FALSE(Report());
  EXPECT_EQ(backend.Messages(),
            std::vector<std::string>{"Berechnung erfolgreich ohne Fehlermeldungen"});
  EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace vrk1::testing
