#include "app/configuration_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/configuration.h"
#include "support/every_fault.h"
#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/platform/file_io.h"
#include "util/platform/io_result.h"
#include "util/platform/posix_file_system.h"
#include "util/scripted_prompts.h"

namespace vrk1 {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.size() - 1));
  return lines;
}

std::string Join(const std::vector<std::string>& lines, size_t count) {
  std::string text;
  for (size_t i = 0; i < count && i < lines.size(); ++i) text += lines[i] + "\r\n";
  return text;
}

// Index of the line after the value line of the entry labelled label.
size_t AfterEntry(const std::vector<std::string>& lines, const std::string& label) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == label) return i + 2;
  }
  ADD_FAILURE() << "no entry " << label;
  return 0;
}

// A settings object that differs from the defaults nearly everywhere.
Settings Changed() {
  Settings s;
  s.cadLayers[2] = {"KONTUR", 3};
  s.cadTextWidthFactor = 0.75;
  s.cadFolder = "/home/k/cad";
  s.dataFolder = "/home/k/projekte";
  s.printerPort = 2;
  s.printerType = 7;
  s.printDensity = 4;
  s.zoomFactor = 1.5;
  s.graphicsFont = "DejaVu Sans";
  s.graphicsTextWidthFactor = 0.9;
  s.pens[20].colour = 12;
  s.pens[3].lineWidth = 4;
  s.pens[31].lineWidth = 9;
  s.numbers.DateFormat = 4;
  s.numbers.DecimalMark = 2;
  s.numbers.UnitSystem = 1;
  s.numbers.SpecialChars = 1;
  s.numbers.SpreadsheetDecimal = 1;
  s.plotrunCommandLines = {"plotrun a", "plotrun b", "", "plotrun d", "plotrun e"};
  s.textWindow = {10, 20, 600, 400};
  s.titleLogo = false;
  s.Language = 2;
  s.ResultGraphic = 4;
  s.documents[1] = {"okular", "/home/k/norm.pdf"};
  s.spreadsheetProgram = "gnumeric";
  s.rawPrintCommands[3] = "lp -d labor -o raw";
  s.releaseFieldText = Oem("Freigabe: Müller");
  s.lastSearchCriteria = "RM=500..;TYPNR=1,5;SORT=-E";
  s.lastSearchFilter = "RM >= 500 .AND. \"Cr\" $ WERKSTOFF";
  s.sizeInfluence = SizeInfluence::Din743;
  s.materialExportFormat = "matml";
  return s;
}

TEST(ConfigurationFile, DefaultFileMatchesTheGoldenFile) {
  std::ifstream in(VRK1_SOURCE_DIR "/tests/app/golden/default.cfg", std::ios::binary);
  std::stringstream golden;
  golden << in.rdbuf();
  EXPECT_EQ(FormatConfiguration(Settings{}), golden.str());
}

TEST(ConfigurationFile, EverySettingSurvivesASaveAndARestart) {
  const Settings changed = Changed();
  const std::string text = FormatConfiguration(changed);
  Settings read;
  ParseConfiguration(text, read, "/start");
  EXPECT_EQ(FormatConfiguration(read), text);
  EXPECT_EQ(read.numbers.DateFormat, 4);
  EXPECT_EQ(read.plotrunCommandLines, changed.plotrunCommandLines);
  EXPECT_EQ(read.documents[1].file, "/home/k/norm.pdf");
  EXPECT_FALSE(read.titleLogo);
  EXPECT_TRUE(read.titleDate);
  EXPECT_EQ(read.textWindow.height, 400);
  EXPECT_EQ(read.lastSearchCriteria, changed.lastSearchCriteria);
  EXPECT_EQ(read.lastSearchFilter, changed.lastSearchFilter);
  EXPECT_EQ(read.sizeInfluence, SizeInfluence::Din743);
  EXPECT_EQ(read.materialExportFormat, "matml");
}

// Every call of a save that could change the disk fails or stops once: the file is the
// old configuration or the new one, never a mix, and a failure is asked about and, given
// up, ends the command.
TEST(ConfigurationFile, EveryFaultWhileSavingLeavesTheOldFileOrTheNewOne) {
  vrk1::testing::TempFolder folder;
  const ConfigurationPlace place{folder.String()};
  const std::string oldText = FormatConfiguration(Settings{});
  const std::string newText = FormatConfiguration(Changed());
  platform::PosixFileSystem disk;
  vrk1::testing::ForEveryFault(disk, [&](platform::FaultFileSystem& files,
                                         vrk1::testing::Fault fault, const std::string& where) {
    ASSERT_EQ(platform::ReplaceFile(place.Path(), oldText), kIoOk);
    Settings settings;
    PromptState flags;
    ScriptedPromptBackend backend;
    Prompts prompts(backend, flags, settings.numbers);
    backend.Queue(ScriptedAnswer::Retry(false));
    const bool saved = WriteConfiguration(place, Changed(), prompts, files).IsDone();
    const std::string now = platform::ReadWholeFile(place.Path()).value_or("(none)");
    EXPECT_TRUE(now == oldText || now == newText) << where;
    if (!files.Struck()) {
      EXPECT_TRUE(saved && now == newText) << where;
    } else if (fault != vrk1::testing::Fault::Crash) {
      EXPECT_FALSE(saved) << where << ": the failure must reach the user";
      EXPECT_TRUE(backend.AllAnswered()) << where;
    }
  });
}

TEST(ConfigurationFile, FileOfAnOlderVersionEndsBeforeTheLastSearch) {
  const std::vector<std::string> lines = Lines(FormatConfiguration(Changed()));
  const size_t search = AfterEntry(lines, "Werkstoffsuche");
  // The search is followed by the colours of SVG and PDF, then the size influence.
  EXPECT_EQ(lines[search + 1], "Farben SVG/PDF (document/screen)");
  EXPECT_EQ(lines[search + 3], Oem("Größeneinfluss"));
  Settings read;
  ParseConfiguration(Join(lines, search - 2), read, "/start");
  EXPECT_EQ(read.rawPrintCommands[3], "lp -d labor -o raw");
  EXPECT_EQ(read.lastSearchCriteria, "");
  EXPECT_EQ(read.lastSearchFilter, "");
}

// SVG and PDF are documents for paper unless their entry asks for the screen's colours;
// a file that ends before it (the shipped one among them) keeps the document.
TEST(ConfigurationFile, SheetColoursFollowTheSearchAndDefaultToTheDocument) {
  Settings screen = Changed();
  screen.sheetColours = kSheetColoursScreen;
  const std::vector<std::string> lines = Lines(FormatConfiguration(screen));
  const size_t entry = AfterEntry(lines, "Farben SVG/PDF (document/screen)");
  EXPECT_EQ(lines[entry], Oem("Größeneinfluss"));  // the size influence follows
  EXPECT_EQ(lines[entry - 1], "screen");
  Settings read;
  ParseConfiguration(Join(lines, lines.size()), read, "/start");
  EXPECT_TRUE(read.SheetScreenColours());
  Settings older;
  ParseConfiguration(Join(lines, entry - 2), older, "/start");
  EXPECT_EQ(older.sheetColours, kSheetColoursDocument);
  EXPECT_FALSE(older.SheetScreenColours());
  EXPECT_EQ(older.lastSearchFilter, screen.lastSearchFilter);
}

TEST(ConfigurationFile, SizeInfluenceFollowsTheColoursAndStaysClassicUnlessItSaysDin743) {
  const std::vector<std::string> lines = Lines(FormatConfiguration(Changed()));
  const size_t size = AfterEntry(lines, Oem("Größeneinfluss"));
  EXPECT_EQ(lines[size], "Werkstoff-Export (inp/fcmat/fcmat1/matml)");
  EXPECT_EQ(lines[size - 1], "DIN 743");
  Settings older;
  ParseConfiguration(Join(lines, size - 2), older, "/start");
  EXPECT_EQ(older.sizeInfluence, SizeInfluence::Classic);
  EXPECT_EQ(older.lastSearchCriteria, "RM=500..;TYPNR=1,5;SORT=-E");
  for (const char* value : {"din 743", " DIN 743 "}) {
    std::vector<std::string> edited = lines;
    edited[size - 1] = value;
    Settings read;
    ParseConfiguration(Join(edited, edited.size()), read, "/start");
    EXPECT_EQ(read.sizeInfluence, SizeInfluence::Din743) << value;
  }
  for (const char* value : {"klassisch", "DIN 7430", ""}) {
    std::vector<std::string> edited = lines;
    edited[size - 1] = value;
    Settings read;
    ParseConfiguration(Join(edited, edited.size()), read, "/start");
    EXPECT_EQ(read.sizeInfluence, SizeInfluence::Classic) << value;
  }
}

// The export dialog's format is kept in the last entry; a file that ends before it (every
// older one) leaves CalculiX, the first of the formats.
TEST(ConfigurationFile, ExportFormatIsTheLastEntryAndDefaultsToCalculix) {
  const std::vector<std::string> lines = Lines(FormatConfiguration(Changed()));
  const size_t entry = AfterEntry(lines, "Werkstoff-Export (inp/fcmat/fcmat1/matml)");
  EXPECT_EQ(entry, lines.size());
  EXPECT_EQ(lines[entry - 1], "matml");
  Settings read;
  ParseConfiguration(Join(lines, lines.size()), read, "/start");
  EXPECT_EQ(read.materialExportFormat, "matml");
  Settings older;
  ParseConfiguration(Join(lines, entry - 2), older, "/start");
  EXPECT_EQ(older.materialExportFormat, "inp");
  EXPECT_EQ(older.sizeInfluence, SizeInfluence::Din743);
}

TEST(ConfigurationFile, RealsAreWrittenWithAPointWhateverTheDecimalMark) {
  Settings s;
  s.numbers.DecimalMark = 2;
  s.numbers.DecimalPlaces = 5;
  const std::vector<std::string> lines = Lines(FormatConfiguration(s));
  EXPECT_EQ(lines[AfterEntry(lines, "Zoomfaktor") - 1], "1.0200000");
  EXPECT_EQ(lines[AfterEntry(lines, "Textwinkel") - 1], "0");
  EXPECT_EQ(s.numbers.DecimalMark, 2);
}

TEST(ConfigurationFile, FileEndingAtAMarkedPlaceKeepsLaterDefaults) {
  const std::vector<std::string> lines = Lines(FormatConfiguration(Changed()));
  Settings read;
  ParseConfiguration(Join(lines, AfterEntry(lines, "Druckerschnittstelle")), read, "/start");
  EXPECT_EQ(read.printerPort, 2);
  EXPECT_EQ(read.cadLayers[2].name, "KONTUR");
  EXPECT_EQ(read.printerType, 3);  // after the end: default
  EXPECT_EQ(read.zoomFactor, 1.02);
}

TEST(ConfigurationFile, FileEndingBetweenMarkedPlacesKeepsTheEarlierPlace) {
  const std::vector<std::string> lines = Lines(FormatConfiguration(Changed()));
  Settings read;
  // Ends after "Druckdichte", whose entry is no place to end: back to "Druckertyp".
  ParseConfiguration(Join(lines, AfterEntry(lines, "Druckdichte")), read, "/start");
  EXPECT_EQ(read.printerType, 7);
  EXPECT_EQ(read.printDensity, 1);
  // Ends within the original entries after "HTML Browser": everything up to it is read.
  ParseConfiguration(Join(lines, AfterEntry(lines, "Text Size Printout")), read, "/start");
  EXPECT_EQ(read.numbers.DecimalMark, 2);
  EXPECT_EQ(read.numbers.UnitSystem, 0);
}

TEST(ConfigurationFile, FileEndingAfterLayerMonochromeTakesTheCadTextSettings) {
  const std::vector<std::string> lines = Lines(FormatConfiguration(Changed()));
  Settings read;
  ParseConfiguration(Join(lines, AfterEntry(lines, "Layer Monochrom")), read, "/start");
  EXPECT_EQ(read.graphicsTextWidthFactor, 0.75);
  EXPECT_EQ(read.graphicsFont, "Arial");
}

TEST(ConfigurationFile, ValuesFailingTheirCheckTakeTheirDefaults) {
  struct Case {
    const char* label;
    const char* value;
    std::function<double(const Settings&)> setting;
    double expected;
  };
  const Case cases[] = {
      {"Dezimalstellen", "12", [](const Settings& s) { return s.numbers.DecimalPlaces; }, 3},
      {"Zeilen pro Seite f\x81r Drucker", "3", [](const Settings& s) { return s.linesPerPage; },
       66},
      {"Zoomfaktor", "0", [](const Settings& s) { return s.zoomFactor; }, 1.02},
      {"Zoomfaktor", "abc", [](const Settings& s) { return s.zoomFactor; }, 1.02},
      {"Zoomfaktor", "1,5", [](const Settings& s) { return s.zoomFactor; }, 1.5},
      {"Druckdicke vertikal", "5", [](const Settings& s) { return s.verticalPrintThickness; }, 1},
      {"Date Code", "9", [](const Settings& s) { return s.numbers.DateFormat; }, 1},
      {"Header Space Lines", "31", [](const Settings& s) { return s.headerSpaceLines; }, 0},
      {"Input Window Scale %", "5", [](const Settings& s) { return s.inputWindowScale; }, 100},
      {"Decimals DXF,TXT", "40", [](const Settings& s) { return s.dxfDecimals; }, 6},
      {"Text Size Printout", "0", [](const Settings& s) { return s.printoutFontSize; }, 10},
      {"Color Layer 20", "0", [](const Settings& s) { return s.pens[20].colour; }, 1},
      {"Line thickness Layer 0..5", "300", [](const Settings& s) { return s.pens[0].lineWidth; },
       1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = Lines(FormatConfiguration(Changed()));
    lines[AfterEntry(lines, c.label) - 1] = c.value;
    Settings read;
    ParseConfiguration(Join(lines, lines.size()), read, "/start");
    EXPECT_EQ(c.setting(read), c.expected) << c.label << " = " << c.value;
  }
}

TEST(ConfigurationFile, EmptyDataFolderIsTheStartFolderAndLfEndingsRead) {
  std::string text = FormatConfiguration(Settings{});
  std::string lf;
  for (char c : text) {
    if (c != '\r') lf += c;
  }
  Settings read;
  read.dataFolder = "x";
  ParseConfiguration(lf, read, "/start");
  EXPECT_EQ(read.dataFolder, "/start");
  EXPECT_EQ(read.zoomFactor, 1.02);
}

// Folders are written in the program's code page (850); a line another editor saved in
// UTF-8 names the same folder. Each folder entry, with the code page 850 and the UTF-8
// form of one name with umlauts.
TEST(ConfigurationFile, FoldersReadInCodePage850AndInUtf8) {
  const std::string name = "/daten/Prüfstände ÄÖÜ ß";
  const std::string oem = Oem(name);
  const struct {
    const char* label;
    std::string Settings::*folder;
  } kFolders[] = {{"CAD Ordner", &Settings::cadFolder},
                  {"DBF Ordner", &Settings::dbfFolder},
                  {"EDI Ordner", &Settings::ediFolder},
                  {"PLT Ordner", &Settings::pltFolder},
                  {"KORVANE-Programmverzeichnis", &Settings::makerFolder},
                  {"Default Data Directory", &Settings::dataFolder}};
  for (const auto& entry : kFolders) {
    for (const std::string& stored : {oem, name}) {
      std::vector<std::string> lines = Lines(FormatConfiguration(Settings{}));
      const size_t value = AfterEntry(lines, entry.label) - 1;
      lines[value] = stored;
      Settings read;
      ParseConfiguration(Join(lines, lines.size()), read, "/start");
      EXPECT_EQ(read.*entry.folder, oem)
          << entry.label << " " << (stored == name ? "UTF-8" : "850");
    }
  }
  // The temporary folder's label has an umlaut itself.
  std::vector<std::string> lines = Lines(FormatConfiguration(Settings{}));
  lines[AfterEntry(lines, Oem("Ordner für temporäre Dateien")) - 1] = name;
  Settings read;
  ParseConfiguration(Join(lines, lines.size()), read, "/start");
  EXPECT_EQ(read.tempFolder, oem);
}

TEST(ConfigurationFile, ShortPrintScaleVerticalTakesTheHorizontalScale) {
  Settings s;
  s.printScaleX = 2.5;
  s.printScaleY = 0;
  Settings read;
  ParseConfiguration(FormatConfiguration(s), read, "/start");
  EXPECT_EQ(read.printScaleY, 2.5);
}

TEST(ConfigurationFile, ExtraPlotrunLinesAreReadPast) {
  std::vector<std::string> lines = Lines(FormatConfiguration(Changed()));
  const size_t count = AfterEntry(lines, "PLOTRUN Command lines (n, line 2 .. line n)") - 1;
  lines[count] = "7";
  lines.insert(lines.begin() + count + 5, {"extra 6", "extra 7"});
  Settings read;
  ParseConfiguration(Join(lines, lines.size()), read, "/start");
  EXPECT_EQ(read.plotrunCommandLines[4], "plotrun e");
  EXPECT_TRUE(read.archiveMode == Changed().archiveMode);
  EXPECT_EQ(read.Language, 2);
}

}  // namespace
}  // namespace vrk1
