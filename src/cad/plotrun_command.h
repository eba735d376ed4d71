#pragma once
// The command line of the external plot program PLOTRUN, built either from the fields of
// its settings window or through a sequence of prompts. PLOTRUN turns the DXF file
// "plotrun.dxf" into printer or plotter output; only its options are fixed here.
#include <array>
#include <string>

#include "util/outcome.h"

namespace vrk1 {

class Prompts;
struct PromptState;
struct Settings;

// Output format codes, in the order of the format choices.
inline constexpr std::array<const char*, 5> kPlotrunFormats = {"HPL", "PS", "PLT", "PL2", "ART"};
constexpr int kPlotrunPostScript = 1;  // index of "PS"

// Output interfaces.
constexpr int kPlotrunSerial = 1;
constexpr int kPlotrunParallel = 2;
constexpr int kPlotrunFile = 3;

// The longest line the prompt sequence hands on; a longer one goes into a batch file.
constexpr std::size_t kPlotrunMaxLine = 60;

// The fields of the settings window as the user typed them.
struct PlotrunWindowFields {
  std::string programPath;   // e.g. "/opt/plotrun/wplotrun"
  std::string outputFolder;  // folder of "plotrun" (the temporary folder by default)
  int format = 0;            // index into kPlotrunFormats
  int interface = kPlotrunParallel;
  std::string com = "1";
  std::string lpt = "1";
  std::string scale = "1";
  bool fit = false;  // fit to the sheet: scale "0"
  bool rotate = false;
  std::string xOffset = "0";
  std::string yOffset = "0";
  std::string textWidth = "1";
  std::string postScriptFont;
};

// The command line of the settings window. Field texts are copied into the line; they
// are compared as numbers with "," read as decimal point.
std::string WindowCommandLine(const PlotrunWindowFields& fields);

// Where PLOTRUN is looked for when the current command line names no folder.
inline constexpr const char* kPlotrunDefaultFolder = "/opt/plotrun";
// The proposed batch file name: the default folder and the program's base name.
inline constexpr const char* kPlotrunBatchBaseName = "vrk1";

// Asks for every option of a new command line and replaces commandLine with it;
// cancelled (commandLine unchanged) when any prompt was. askInputFile
// asks for an input file or wildcard; otherwise the plot file of the temporary folder is
// the input, and a line longer than 60 characters is written into a batch file, which
// then becomes the command line.
Outcome BuildPlotrunCommandLine(std::string& commandLine, bool askInputFile, Prompts& prompts,
                                PromptState& flags, const Settings& settings);

}  // namespace vrk1
