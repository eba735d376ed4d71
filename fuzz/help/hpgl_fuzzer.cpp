// Arbitrary bytes drawn as an HP-GL/2 help picture onto the plot window, which is then
// painted; nothing may crash, hang or read past the data.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "graphics/plot_model.h"
#include "graphics/recording_target.h"
#include "help/help_pictures.h"
#include "help/hpgl_interpreter.h"
#include "util/number_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vrk1;
  // A copy of exactly the input's size, so that a read past its end is seen.
  const std::vector<char> bytes(data, data + size);
  NumberSettings numbers;
  PlotModel plot;
  plot.SetDeviceSize(640, 480);
  ClearHelpSheet(plot);
  PlotCanvas canvas(plot, numbers);
  DrawHpgl(std::string_view(bytes.data(), bytes.size()), canvas);
  RecordingTarget screen;
  plot.Paint(&screen, nullptr);
  return 0;
}
