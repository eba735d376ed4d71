// Arbitrary text replayed as a display list: every line a record, painted on the screen
// and on a printer page through a recording target. Nothing may crash or misbehave.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "graphics/plot_model.h"
#include "graphics/recording_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vrk1;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  PlotModel plot;
  plot.SetDeviceSize(640, 480);
  plot.Header(0, 0, 160, 120);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    plot.AppendRecord(std::string(text.substr(0, end)));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  plot.Options().printBorder = true;
  plot.SetPrinting(true);
  RecordingTarget screen, printer;
  plot.Paint(&screen, &printer, {4961, 7016});
  // Keys and a zoom on whatever state the list left behind.
  plot.processKey(key::kAdd);
  plot.processKey(0);
  plot.RubberBandZoom(1, 2, 300, 200, 641, 481);
  plot.Paint(&screen, nullptr);
  return 0;
}
