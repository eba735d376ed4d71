// Arbitrary bytes as a block file drawn on the screen device through the DXF block
// reader, inserting itself when it names "FUZZ". Nothing may crash; only the reader's
// own errors may come out.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "cad/dxf_block_reader.h"
#include "graphics/plot_model.h"
#include "graphics/recording_target.h"
#include "graphics/screen_device.h"
#include "util/prompts.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vrk1;
  // The block file lives in memory only: the reader is handed it, the disk is never asked.
  const std::string blockFile = "/vrk1-fuzz/$FUZZ.dx$";
  const std::string input(reinterpret_cast<const char*>(data), size);
  const auto read = [&](const std::string& path) -> std::optional<std::string> {
    if (path != blockFile) return std::nullopt;
    return input;
  };
  Settings settings;
  settings.tempFolder = "/vrk1-fuzz";
  settings.cadLayers[0].name = "RAHMEN";
  PromptState flags;
  ScriptedPromptBackend backend;
  Prompts prompts(backend, flags, settings.numbers);
  PlotModel plot;
  plot.SetDeviceSize(640, 480);
  plot.Header(0, 0, 160, 120);
  ScreenDevice screen(plot, settings, flags, backend);
  int remarks = 0;
  DxfBlockReader reader(
      settings, prompts, screen, [&](std::string_view) { ++remarks; }, read);
  // A block that cannot be read is an answer like any other here.
  (void)reader.Draw("FUZZ", 0.5, 2, 30, 80, 60, 19);
  // The picture the block left is painted like any other.
  RecordingTarget target;
  plot.Paint(&target, nullptr);
  for (const std::string& message : backend.Messages()) {
    if (message != "Error in DXF File" && message.rfind("error blockno.", 0) != 0) __builtin_trap();
  }
  return 0;
}
