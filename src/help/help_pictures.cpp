#include "help/help_pictures.h"

#include <optional>

#include "graphics/plot_model.h"
#include "help/hpgl_interpreter.h"
#include "util/code_pages.h"
#include "util/platform/directory.h"
#include "util/platform/file_io.h"
#include "util/prompts.h"
#include "util/strings.h"
#include "util/text_conversion.h"

namespace vrk1 {
namespace {

constexpr double kSheetWidth = 160;
constexpr double kSheetHeight = 120;
constexpr int kTextFont = 0;

}  // namespace

void PlotCanvas::TextStyle(double angle, double height, double width) {
  plot_.SetTextStyle(kTextFont, angle, height, width);
}

void PlotCanvas::Text(std::string_view oem, double x, double y) {
  plot_.OutTextXY(OemToDisplay(numbers_, oem), x, y);
}

void PlotCanvas::Colour(int n) {
  // Pictures are drawn with plotter pens for paper; on the window each pen takes a
  // colour that reads on the configured background (pen 16, black, is white on black).
  plot_.SetColor(VisibleColourNumber(n, plot_.Options().backgroundColour));
}

bool IsSafePictureName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

std::string PicturePath(const std::string& helpFolder, std::string_view name) {
  return platform::FindIgnoringCase(platform::JoinPath(helpFolder, Lower(name) + ".plt"));
}

void ClearHelpSheet(PlotModel& plot) {
  plot.Clear();
  plot.Header(0, 0, kSheetWidth, kSheetHeight);
}

bool DrawHelpPicture(const std::string& helpFolder, std::string_view name, PlotModel& plot,
                     Prompts& prompts, const NumberSettings& numbers) {
  ClearHelpSheet(plot);
  if (!IsSafePictureName(name)) {
    prompts.ShowMessageKind(Oem("Ungültiger Name eines Hilfebildes: ") + std::string(name),
                            kMessageHelp);
    return false;
  }
  const std::string path = PicturePath(helpFolder, name);
  const std::optional<std::string> data = platform::ReadWholeFile(path);
  if (!data) {
    prompts.ShowMessageKind("Datei " + path + " nicht gefunden !", kMessageHelp);
    return false;
  }
  PlotCanvas canvas(plot, numbers);
  DrawHpgl(*data, canvas);
  return true;
}

}  // namespace vrk1
