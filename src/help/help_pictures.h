#pragma once
// Help pictures on the plot window: HP-GL/2 files "<name>.plt" of the help folder drawn
// on the cleared 160 x 120 sheet.
#include <string>
#include <string_view>

#include "graphics/plot_shapes.h"
#include "help/hpgl_canvas.h"

namespace vrk1 {

class Prompts;
struct NumberSettings;

// The plot window as the canvas of a picture; texts are converted for the screen.
// Borrows the window and the number settings.
class PlotCanvas : public PlotShapes<HpglCanvas> {
 public:
  PlotCanvas(PlotModel& plot, const NumberSettings& numbers)
      : PlotShapes(plot), numbers_(numbers) {}
  void TextStyle(double angle, double height, double width) override;
  void Text(std::string_view oem, double x, double y) override;
  void Colour(int n) override;

 private:
  const NumberSettings& numbers_;
};

// A picture name stays inside the help folder: no "/", "\" or "..", not empty.
bool IsSafePictureName(std::string_view name);

// The picture file of a name (OEM) in the help folder: the name in lower case with
// ".plt", found regardless of case.
std::string PicturePath(const std::string& helpFolder, std::string_view name);

// Clears the plot window and sets the 160 x 120 sheet of help pictures.
void ClearHelpSheet(PlotModel& plot);

// Clears the plot window, sets the 160 x 120 sheet and draws the picture. A file that
// cannot be read, or a name that would leave the help folder, is reported and nothing is
// drawn; the result says whether the picture was drawn.
[[nodiscard]] bool DrawHelpPicture(const std::string& helpFolder, std::string_view name,
                                   PlotModel& plot, Prompts& prompts,
                                   const NumberSettings& numbers);

}  // namespace vrk1
