#pragma once
// Every setting of the configuration file with its start-up default. The program holds
// one Settings object; the configuration reader fills it and all later code reads it.
// Texts (folders, paths, names) are kept as written in the file, in the OEM set.
#include <array>
#include <string>

#include "util/number_settings.h"
#include "util/print_mode.h"

namespace vrk1 {

struct CadLayer {
  std::string name;  // up to 32 characters
  int colour = 0;
};

struct PenStyle {
  int colour = 1;
  int lineWidth = 1;
};

// One entry of the documentation menu: a program started with a file.
struct DocumentEntry {
  std::string program = "xdg-open";  // up to 50 characters
  std::string file;                  // up to 50 characters
};

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
};

inline constexpr const char* kSheetColoursDocument = "document";
inline constexpr const char* kSheetColoursScreen = "screen";

// How strengths are scaled for the part's thickness ("Größeneinfluss"): the classic
// factor 1.2 - 0.2 · lg d, or DIN 743-2's size factors for the steels it covers.
enum class SizeInfluence { Classic, Din743 };

struct Settings {
  NumberSettings numbers;

  // CAD output
  std::array<CadLayer, 5> cadLayers;
  std::string cadTextStyle;
  double cadTextWidthFactor = 1.0;
  double cadTextAngle = 0.0;
  bool layerMonochrome = false;
  int dxfDecimals = 6;
  bool askDiagramLimits = false;
  double dimensionFactor = 1.0;

  // Folders ("" until CheckFolders fills them)
  std::string cadFolder;
  std::string dbfFolder;
  std::string tempFolder;
  // The running program's own subfolder of tempFolder (RunFolder), where every fixed
  // temporary name lives; set at start, never stored. Empty when it could not be made.
  std::string runFolder;
  // Where index files are kept from one run to the next (RunFolder::KeptPath); empty: none.
  std::string keptIndexFolder;
  std::string ediFolder;
  std::string pltFolder;
  std::string makerFolder;  // "KORVANE-Programmverzeichnis"
  std::string dataFolder;   // "Default Data Directory"

  int helpLevel = 1;

  // Text printer
  int printerPort = 1;
  int printerType = 3;
  int printDensity = 1;
  char hardcopyRotated = 'J';
  int verticalPrintThickness = 1;
  int hardcopyPort = 1;
  int ruleStyle = 2;  // 1 "***", 2 "---", 3 blanks, 4 compressed
  int linesPerPage = 66;
  int headerSpaceLines = 0;
  int textDevice = 1;
  bool askTextDevice = false;
  int printoutHeaderMode = 1;
  std::string printoutFont = "Courier New";
  int printoutFontSize = 10;
  int printoutFontStyle = 0;
  int pageOrientation = 0;

  // Screen graphics
  bool colourGraphics = true;
  double aspectCorrection = 1.0;
  int graphicsMode = 0;    // kept
  int graphicsDriver = 0;  // kept
  int plotWidth = 0;
  int plotHeight = 0;
  double zoomFactor = 1.02;
  double panFactor = 0.01;
  int backgroundColour = 0xFFFFFF;  // 0x00BBGGRR, as the file stores it
  double graphicsTextWidthFactor = 0.8;
  std::string graphicsFont;
  double textHeightFactor = 1.0;
  int graphicsFontStyle = 0;
  std::array<PenStyle, 32> pens;

  // Graphic printout
  int windowsPrintMode = kMonochromePrint;
  int printOriginX = 0;
  int printOriginY = 0;
  double printScaleX = 1.0;
  double printScaleY = 1.0;
  bool printFrame = false;
  bool graphicPrinterDialog = false;

  // External programs (the PLOTRUN lines: line 1 from entry 39, lines 2.. from entry 70)
  std::array<std::string, 5> plotrunCommandLines;
  std::string textProgram = "xdg-open";
  int databaseMode = 1;  // kept
  std::string tableEditor = "xdg-open";
  std::string htmlBrowser = "xdg-open";

  bool reserved68 = false;  // kept
  bool askUserAtStart = false;
  bool archiveMode = false;
  bool reserved72 = false;         // kept
  bool smallOnlineWindow = false;  // kept
  int inputWindowScale = 102;
  int dialogElementScale = 100;
  Rect textWindow;
  bool edit3d = false;                // kept
  std::array<double, 3> default3d{};  // kept
  int drawingIndexStyle = 0;
  std::string releaseFieldText;
  int angleOutput = 2;  // 1 decimal degrees, 2 degrees/minutes/seconds
  int reserved103 = 0;  // kept
  int Language = 0;
  int ResultGraphic = 0;
  // Drawing title block options, stored inverted in the file.
  bool titleMaker = true;
  bool titleFileName = true;
  bool titleDate = true;
  bool titleLogo = true;

  // Settings this platform adds after the last original entry.
  std::array<DocumentEntry, 5> documents;
  std::string spreadsheetProgram = "libreoffice --calc";
  std::array<std::string, 4> rawPrintCommands = {"lp -o raw", "lp -o raw", "lp -o raw",
                                                 "lp -o raw"};
  // The last property search: its criteria line and its filter (material/saved_search.h).
  std::string lastSearchCriteria;
  std::string lastSearchFilter;
  // Colours of SVG and PDF drawings: kSheetColoursDocument draws on a white page with
  // pens chosen for white, kSheetColoursScreen as the screen shows the diagram.
  std::string sheetColours = kSheetColoursDocument;
  bool SheetScreenColours() const { return sheetColours == kSheetColoursScreen; }
  SizeInfluence sizeInfluence = SizeInfluence::Classic;
  // The file format "Werkstoff exportieren" wrote last (its key: inp, fcmat, fcmat1, matml).
  std::string materialExportFormat = "inp";
};

}  // namespace vrk1
