#include "cad/plotrun_command.h"

#include "cad/plotrun_help_topics.h"
#include "util/code_pages.h"
#include "util/number_format.h"
#include "util/platform/directory.h"
#include "util/platform/file_writer.h"
#include "util/prompts.h"
#include "util/settings.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

constexpr const char* kPlotFileName = "plotrun";

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  return folder;
}

bool IsNumber(const std::string& field, double value) {
  return ParseFloat(field) == value;
}

// Sets the choice prompt's options 1.. from texts.
template <std::size_t N>
void SetOptions(Prompts& prompts, const std::array<const char*, N>& texts) {
  for (std::size_t i = 0; i < N; ++i) prompts.Options().Set(static_cast<int>(i) + 1, Oem(texts[i]));
}

}  // namespace

std::string WindowCommandLine(const PlotrunWindowFields& f) {
  std::string line = f.programPath + " " + WithSlash(f.outputFolder) + kPlotFileName;
  line += " /C";
  line += kPlotrunFormats[static_cast<std::size_t>(f.format) % kPlotrunFormats.size()];
  if (f.interface != kPlotrunParallel) line += " /D" + std::to_string(f.interface);
  if (f.interface == kPlotrunSerial && !IsNumber(f.com, 1)) {
    line += " /P" + IntToStr(ParseInt(Trim(f.com)) + 1);
  } else if (f.interface == kPlotrunParallel && !IsNumber(f.lpt, 1)) {
    line += " /P" + IntToStr(ParseInt(Trim(f.lpt)) + 1);
  } else if (f.interface == kPlotrunFile && !Trim(f.outputFolder).empty()) {
    line += " /F" + WithSlash(f.outputFolder) + kPlotFileName;
  }
  const std::string scale = f.fit ? "0" : f.scale;
  if (!IsNumber(scale, 1)) line += ParseFloat(scale) > 0 ? " /M" + scale : " /M*";
  if (!IsNumber(f.xOffset, 0)) line += " /X" + f.xOffset;
  if (!IsNumber(f.yOffset, 0)) line += " /Y" + f.yOffset;
  if (!IsNumber(f.textWidth, 1)) line += " /B" + f.textWidth;
  if (f.rotate) line += " /R";
  if (f.format == kPlotrunPostScript) line += " /T" + f.postScriptFont;
  return line;
}

Outcome BuildPlotrunCommandLine(std::string& commandLine, bool askInputFile, Prompts& prompts,
                                PromptState& flags, const Settings& settings) {
  const NumberSettings& numbers = settings.numbers;
  std::string input = askInputFile ? "*.dxf" : WithSlash(settings.runFolder) + kPlotFileName;
  std::string folder = kPlotrunDefaultFolder;
  if (!commandLine.empty()) {
    const std::string program = commandLine.substr(0, commandLine.find(' '));
    const std::size_t slash = program.rfind('/');
    folder = slash == std::string::npos ? "" : program.substr(0, slash);
  }
  std::string batch = WithSlash(kPlotrunDefaultFolder) + kPlotrunBatchBaseName;

  prompts.Options().Clear();
  SetOptions(prompts, std::array{"WPLOTRUN.EXE (Windows)", "PLOTRUN.EXE (MS-DOS)"});
  int build = 2;
  if (Outcome asked = prompts.AskChoice("PLOTRUN/WPLOTRUN", 2, build); !asked) return asked;
  const std::string program = build == 1 ? "wplotrun.exe" : "plotrun.exe";

  flags.CurrentHelpNumber = plotrun_help::kProgramFolder;
  for (;;) {
    if (Outcome asked = prompts.AskText("Programmverzeichnis von " + program, 40, folder); !asked)
      return asked;
    if (platform::FileExists(WithSlash(folder) + program)) break;
  }

  flags.CurrentHelpNumber = plotrun_help::kFormat;
  prompts.Options().Clear();
  SetOptions(prompts, std::array{"HP-GL Laserjet (HPL)", "Postscript  (PS)", "HP-GL (PLT)",
                                 "HP-GL/2 (PL2)", "Aristo  (ART)"});
  int format = 1;
  if (Outcome asked = prompts.AskChoice("Ausgabeformat", 5, format); !asked) return asked;
  const bool postScript = format - 1 == kPlotrunPostScript;

  if (askInputFile) {
    flags.CurrentHelpNumber = plotrun_help::kInputFile;
    if (Outcome asked = prompts.AskText("Dateiname oder Wildcard", 40, input); !asked) return asked;
  }

  flags.CurrentHelpNumber = plotrun_help::kInterfaceQuestion;
  prompts.Options().Clear();
  SetOptions(prompts, std::array{"seriell", "parallel", "Datei"});
  int interface = kPlotrunParallel;
  if (Outcome asked = prompts.AskChoice("Ausgabeschnittstelle", 3, interface); !asked) return asked;
  int32_t port = 1;
  std::string outputFile;
  Outcome destination;
  if (interface == kPlotrunFile) {
    flags.CurrentHelpNumber = plotrun_help::kOutputFile;
    destination = prompts.AskText("Name der Ausgabedatei", 30, outputFile);
  } else {
    flags.CurrentHelpNumber = plotrun_help::kPort;
    destination = prompts.AskInt(interface == kPlotrunSerial ? "COM-Port" : "LPT-Port", port, 1, 4);
  }
  if (!destination) return destination;

  double scale = 1, xOffset = 0, yOffset = 0, textWidth = 1;
  bool rotate = false;
  std::string font;
  constexpr double kOffsetLimit = 100000000;
  flags.CurrentHelpNumber = plotrun_help::kScale;
  if (Outcome asked = prompts.AskFloat(Oem("Maßstab (0=anpassen)"), scale, 0, 1000); !asked)
    return asked;
  flags.CurrentHelpNumber = plotrun_help::kRotate;
  if (Outcome asked = prompts.AskYesNo("Plot um 90 Grad drehen ?", rotate); !asked) return asked;
  flags.CurrentHelpNumber = plotrun_help::kOffsets;
  if (Outcome asked = prompts.AskFloat("Nullpunktverschiebung in x-Richtung", xOffset,
                                       -kOffsetLimit, kOffsetLimit);
      !asked)
    return asked;
  if (Outcome asked = prompts.AskFloat("Nullpunktverschiebung in y-Richtung", yOffset,
                                       -kOffsetLimit, kOffsetLimit);
      !asked)
    return asked;
  flags.CurrentHelpNumber = plotrun_help::kTextWidth;
  if (Outcome asked = prompts.AskFloat("Textbreitenfaktor", textWidth, 0.1, 10); !asked)
    return asked;
  if (postScript) {
    flags.CurrentHelpNumber = plotrun_help::kPostScriptFont;
    if (Outcome asked = prompts.AskText("Postscript-Zeichensatz", 28, font); !asked) return asked;
  }

  std::string line = WithSlash(folder) + (build == 1 ? "WPLOTRUN " : "PLOTRUN ") + input;
  line += std::string(" /C") + kPlotrunFormats[format - 1];
  if (interface != kPlotrunParallel) line += " /D" + std::to_string(interface);
  if (interface != kPlotrunFile && port != 1) line += " /P" + std::to_string(port);
  if (interface == kPlotrunFile && !Trim(outputFile).empty()) line += " /F" + outputFile;
  if (scale != 1) line += scale > 0 ? " /M" + FormatSig(numbers, scale) : " /M*";
  if (xOffset != 0) line += " /X" + FormatSig(numbers, xOffset);
  if (rotate) line += " /R";
  if (yOffset != 0) line += " /Y" + FormatSig(numbers, yOffset);
  if (textWidth != 1) line += " /B" + FormatSig(numbers, textWidth);
  if (postScript) line += " /T" + font;

  if (line.size() > kPlotrunMaxLine && !askInputFile) {
    prompts.InfoMessage("Kommandozeile zu lang, Es wird eine Batch-Datei erzeugt.");
    flags.CurrentHelpNumber = plotrun_help::kBatchFile;
    for (;;) {
      if (Outcome asked = prompts.AskText("Name der Batch-Datei (ohne .bat)", 20, batch); !asked)
        return asked;
      if (platform::FileNameHasDot(batch)) continue;
      // The shell reads the file, so its one line ends with LF alone.
      platform::FileWriter file;
      if (file.Open(batch + ".BAT", platform::FileWriter::Mode::Truncate) == 0) {
        file.Write(line + '\n');
        if (file.Commit(platform::FileWriter::Sync::No) == 0) break;
      }
      prompts.ErrorMessage("Datei " + batch + ".BAT " + "kann nicht angelegt werden");
    }
    line = batch + ".BAT";
  }
  commandLine = line;
  return Outcome::Done();
}

}  // namespace vrk1
