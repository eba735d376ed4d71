#include "cad/plotrun_link.h"

#include <array>
#include <cerrno>

#include "cad/plotrun_command.h"
#include "util/code_pages.h"
#include "util/platform/program_start.h"
#include "util/prompts.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

constexpr int kHelpDevice = 2050;
constexpr int kHelpPlotrunLine = 2055;
constexpr int kHelpPlotrunPrompt = 2060;
constexpr int kPlotrunDevice = 4;

constexpr std::array<const char*, 7> kDeviceChoices = {
    "DXF",
    "IGES",
    "Kontrollausgabe auf Bildschirm",
    "Ausgabe auf Laserprinter/Plotter mit PLOTRUN",
    "TXT",
    "SVG",
    "PDF"};

}  // namespace

std::string PlotrunStartError(int error) {
  switch (error) {
    case 0:
      return "";
    case ENOMEM:
    case EAGAIN:
      return "out of memory !";
    case ENOENT:
    case ENOTDIR:
      return "file not found";
    default:
      return "Exec error " + std::to_string(error);
  }
}

PlotrunLink::PlotrunLink(Settings& settings, Prompts& prompts, PromptState& flags)
    : settings_(settings), prompts_(prompts), flags_(flags), starter_(platform::StartDetached) {}

int PlotrunLink::ConfiguredLines() const {
  int count = 0;
  for (int i = 0; i < static_cast<int>(settings_.plotrunCommandLines.size()); ++i) {
    if (!settings_.plotrunCommandLines[i].empty()) count = i + 1;
  }
  return count;
}

const std::string& PlotrunLink::CommandLine() const {
  return settings_.plotrunCommandLines[selected_ - 1];
}

std::optional<int> PlotrunLink::ChooseCadDevice(int preselected) {
  flags_.CurrentHelpNumber = kHelpDevice;
  prompts_.Options().Clear();
  for (std::size_t i = 0; i < kDeviceChoices.size(); ++i) {
    prompts_.Options().Set(static_cast<int>(i) + 1, kDeviceChoices[i]);
  }
  int device = preselected;
  if (!prompts_.AskChoice("CAD-Code", static_cast<int>(kDeviceChoices.size()), device)) {
    return std::nullopt;
  }
  if (device == kPlotrunDevice && !ChoosePlotrunLine()) return std::nullopt;
  return device;
}

std::optional<std::string> PlotrunLink::ChoosePlotrunLine() {
  const int count = ConfiguredLines();
  int selected = 1;
  if (count >= 2) {
    flags_.CurrentHelpNumber = kHelpPlotrunLine;
    prompts_.Options().Clear();
    for (int i = 1; i <= count; ++i)
      prompts_.Options().Set(i, settings_.plotrunCommandLines[i - 1]);
    selected = selected_ <= count ? selected_ : 1;
    if (!prompts_.AskChoice("PLOTRUN Command Line", count, selected)) return std::nullopt;
  }
  selected_ = selected;
  std::string line = CommandLine();
  if (editor_) {
    std::optional<std::string> edited = editor_(line);
    if (!edited) return std::nullopt;
    line = *edited;
  }
  flags_.CurrentHelpNumber = kHelpPlotrunPrompt;
  if (!prompts_.AskText("PLOTRUN-Kommandozeile (0=Parameter)", static_cast<int>(kPlotrunMaxLine),
                        line)) {
    return std::nullopt;
  }
  if (line.empty() || line.front() == '0') {
    if (!BuildPlotrunCommandLine(line, false, prompts_, flags_, settings_)) return std::nullopt;
  }
  settings_.plotrunCommandLines[selected_ - 1] = line;
  return line;
}

Outcome PlotrunLink::Run() {
  const std::string message =
      PlotrunStartError(starter_(platform::CommandArguments(CommandLine())));
  if (!message.empty()) return prompts_.Fail(message);
  return Outcome::Done();
}

}  // namespace vrk1
