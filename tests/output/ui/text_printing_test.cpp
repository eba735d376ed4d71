// Printing a report to a PDF file with a page range, read back by poppler's pdftotext,
// and the text viewer.
#include "output/ui/text_printing.h"

#include <gtest/gtest.h>

#include <QPageSize>
#include <QPlainTextEdit>
#include <QPrinter>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "diagrams/stress_input.h"
#include "output/data_sheet.h"
#include "output/output_channel.h"
#include "output/sample_materials.h"
#include "output/text_pages.h"
#include "output/ui/text_viewer.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/platform/file_io.h"
#include "util/prompts.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1::testing {
namespace {

TEST(TextPagesTest, FormFeedLinesCountAndSplitPages) {
  const std::pair<const char*, int> cases[] = {
      {"", 1},
      {"eins\r\n", 1},
      {"eins\r\n\f\r\nzwei\r\n", 2},
      {"eins\r\n\f", 1},  // the compact mode's last form feed ends the last page
      {"eins\r\n\f\r\n\f\r\ndrei", 3},
      {"\f\r\neins\r\n", 2},
  };
  for (const auto& [report, pages] : cases) {
    EXPECT_EQ(CountPages(report), pages) << report;
  }
  const auto split = SplitPages("eins\r\n\fRest\r\nzwei\r\n");
  ASSERT_EQ(split.size(), 2u);
  EXPECT_EQ(split[0], std::vector<std::string>{"eins"});
  EXPECT_EQ(split[1], std::vector<std::string>{"zwei"});
}

TEST(TextPrintingTest, APageRangePrintsExactlyThosePages) {
  TempFolder temp;
  Settings settings;
  settings.linesPerPage = 66;
  std::string report;
  for (const char* page : {"Seite eins", "Seite zwei", "Seite drei"}) {
    if (!report.empty()) report += "\f\r\n";
    report += std::string("       ") + page + Oem(" Größe ±0,5 µm ╔══╗") + "\r\n";
    for (int i = 1; i <= 40; ++i) report += "       Zeile " + std::to_string(i) + "\r\n";
  }
  ASSERT_EQ(CountPages(report), 3);
  const std::string pdf = VRK1_PICTURE_DIR "/bericht-seiten-2-3.pdf";
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  ASSERT_TRUE(PrintReportPages(printer, report, 2, 3, settings));
  const ProgramRun info = RunProgram("/usr/bin/pdfinfo", {pdf});
  ASSERT_EQ(info.exitCode, 0) << info.err;
  const size_t pages = info.out.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info.out;
  EXPECT_EQ(std::stoi(info.out.substr(pages + 6)), 2) << info.out;
  const ProgramRun text = RunProgram("/usr/bin/pdftotext", {"-layout", pdf, "-"});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  EXPECT_EQ(text.out.find("Seite eins"), std::string::npos);
  EXPECT_NE(text.out.find("Seite zwei Größe ±0,5 µm ╔══╗"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Seite drei"), std::string::npos);
  EXPECT_LT(text.out.find("Seite zwei"), text.out.find('\f'));
  EXPECT_GT(text.out.find("Seite drei"), text.out.find('\f'));
}

// The data sheet on the printer, through the channel and a QPrinter to PDF, and the same
// sheet shown on the screen and printed from the viewer: the lines per page follow the A4
// page and the printout font, so the plain sheet takes one page and the full one
// (size-reduced block, chemistry, designations) fills three instead of one page per
// section. The PDFs stay in the build folder to look at.
TEST(TextPrintingTest, ThePrintedDataSheetFillsItsA4Pages) {
  TempFolder temp;
  Settings settings;
  settings.tempFolder = settings.runFolder = temp.String();
  // More lines than an A4 sheet holds in the font the printer really sets: the viewer's
  // pages follow the printer, and no page spills a few lines onto a sheet of its own.
  settings.linesPerPage = 80;
  PromptState flags;
  ScriptedPromptBackend backend;
  Prompts prompts(backend, flags, settings.numbers);
  for (const auto& [target, full] :
       std::vector<std::pair<ReportTarget, bool>>{{ReportTarget::kWindowsPrinter, false},
                                                  {ReportTarget::kWindowsPrinter, true},
                                                  {ReportTarget::kScreen, false},
                                                  {ReportTarget::kScreen, true}}) {
    SCOPED_TRACE(std::to_string(ReportTargetNumber(target)) + (full ? " full" : " plain"));
    const std::string pdf =
        std::string(VRK1_PICTURE_DIR) +
        (target == ReportTarget::kScreen ? "/datenblatt-bildschirm" : "/datenblatt") +
        (full ? "-voll.pdf" : "-kurz.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setPageSize(QPageSize(QPageSize::A4));
    OutputServices services;
    services.version = "8.2";
    services.project = [] {
      return ReportProject{"welle", "/projekte", "", {"Antriebswelle", "Zeichnung 4711", ""}};
    };
    services.now = [] { return LocalDateTime{2026, 3, 7, 9, 5}; };
    services.printerLinesPerPage = [&] { return PrinterLinesPerPage(printer, settings); };
    bool printed = false;
    int reportPages = 0;
    // The printer target prints its file; the viewer's "Drucken..." prints the screen's.
    services.printText = services.showText = [&](const std::string& file) {
      const auto report = platform::ReadWholeFile(file);
      printed = report && PrintReportPages(printer, *report, 1, kLastPrintablePage, settings);
      if (report) reportPages = CountPages(*report);
    };
    OutputChannel channel(settings, prompts, services);
    CurrentMaterial m = full ? FullSampleMaterial() : PlainSampleMaterial();
    m.thickness = full ? 40 : 10;
    const StressInput stress = full ? StressInput{150, 120, kLoadBending} : StressInput{};
    ASSERT_TRUE(PrintDataSheet(channel, m, stress, target));
    ASSERT_TRUE(printed);
    EXPECT_GE(PrinterLinesPerPage(printer, settings), 60);  // Courier 10 on A4
    const ProgramRun info = RunProgram("/usr/bin/pdfinfo", {pdf});
    const size_t pages = info.out.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info.out;
    // Every page of the report on one sheet. The plain sheet takes one; the full one four:
    // the values, then the values at d = 40 with the safety block, which must not be cut,
    // then the composition and the equivalents, whose last rows take the fourth.
    EXPECT_EQ(std::stoi(info.out.substr(pages + 6)), reportPages) << info.out;
    EXPECT_EQ(reportPages, full ? 4 : 1);
    const ProgramRun text = RunProgram("/usr/bin/pdftotext", {"-layout", pdf, "-"});
    EXPECT_NE(text.out.find("Zugfestigkeit"), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find("Einheit1"), std::string::npos) << text.out;
    if (full) {
      // The safety block stands on one sheet, its last factor with its title.
      const auto sheetOf = [&text](const char* words) {
        const size_t at = text.out.find(words);
        return at == std::string::npos ? -1
                                       : std::count(text.out.begin(), text.out.begin() + at, '\f');
      };
      EXPECT_NE(sheetOf("Sicherheit im Betriebspunkt"), -1);
      EXPECT_EQ(sheetOf("Sicherheit im Betriebspunkt"), sheetOf("S_D: Werkstoff"));
    }
  }
}

class TextViewerTest : public ::testing::Test {
 protected:
  TextViewerTest() : prompts(backend, flags, settings.numbers) {
    settings.tempFolder = temp.String();
    settings.runFolder = settings.tempFolder;
  }
  TempFolder temp;
  Settings settings;
  PromptState flags;
  ScriptedPromptBackend backend;
  Prompts prompts;
  std::vector<std::vector<std::string>> started;
  TForm_showtextfile::StartProgram start = [this](const std::vector<std::string>& args) {
    started.push_back(args);
    return 0;
  };
};

TEST_F(TextViewerTest, ShowsTheWindowsCopyAndKeepsItsPlacement) {
  // The Windows copy of a report line with box-drawing bytes of the character mode 2.
  std::ofstream(temp / "outwin.txt", std::ios::binary)
      << Utf8ToCp1252("Größe\r\nzweite Zeile\r\n") + OemToAnsi(Oem("╔══╗")) + "\r\n";
  settings.textWindow = {40, 50, 0, 300};  // a width of 0 leaves the default placement
  settings.textProgram = "leafpad --neu";
  TForm_showtextfile viewer(nullptr, settings, prompts, temp / "$OUT1.TMP", start);
  EXPECT_EQ(viewer.Memo()->toPlainText(), QString::fromUtf8("Größe\nzweite Zeile\n╔══╗\n"));
  EXPECT_EQ(viewer.windowTitle().toStdString(), "VRK1 - " + temp / "outwin.txt");
  EXPECT_EQ(viewer.width(), 720);
  viewer.mi_EditMarkAllClick();
  EXPECT_EQ(viewer.Memo()->textCursor().selectedText().size(), viewer.Memo()->toPlainText().size());
  viewer.mi_dateiExportNotepadClick();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], (std::vector<std::string>{"leafpad", "--neu", temp / "outwin.txt"}));
  viewer.setGeometry(60, 70, 500, 400);
  viewer.accept();
  EXPECT_EQ(settings.textWindow.width, 500);
  EXPECT_EQ(settings.textWindow.height, 400);
  TForm_showtextfile again(nullptr, settings, prompts, temp / "$OUT1.TMP", start);
  EXPECT_EQ(again.width(), 500);
  EXPECT_TRUE(backend.Messages().empty());
}

TEST_F(TextViewerTest, AMissingDisplayFileIsNamed) {
  TForm_showtextfile viewer(nullptr, settings, prompts, temp / "$OUT1.TMP", start);
  EXPECT_EQ(backend.Messages(), std::vector<std::string>{temp / "outwin.txt" + " not found !"});
  EXPECT_TRUE(viewer.Memo()->toPlainText().isEmpty());
}

}  // namespace
}  // namespace vrk1::testing
