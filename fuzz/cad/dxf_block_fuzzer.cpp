// Arbitrary bytes as a block file drawn on the screen device through the DXF block
// reader, inserting itself when it names "FUZZ". Nothing may crash; only the reader's
// own errors may come out.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cad/dxf_block_reader.h"
#include "graphics/plot_model.h"
#include "graphics/recording_target.h"
#include "graphics/screen_device.h"
#include "util/prompts.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace {

// A private folder for the block file, removed when the fuzzer ends.
char folder[] = "/tmp/vrk1-fuzz-XXXXXX";

const std::string& Folder() {
  static const std::string made = [] {
    if (!mkdtemp(folder)) abort();
    std::atexit([] { std::filesystem::remove_all(folder); });
    return std::string(folder);
  }();
  return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vrk1;
  {
    std::ofstream file(Folder() + "/$FUZZ.dx$", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Settings settings;
  settings.tempFolder = Folder();
  settings.cadLayers[0].name = "RAHMEN";
  CommandFlags flags;
  ScriptedPromptBackend backend;
  Prompts prompts(backend, flags, settings.numbers);
  PlotModel plot(flags);
  plot.SetDeviceSize(640, 480);
  plot.Header(0, 0, 160, 120);
  ScreenDevice screen(plot, settings, flags, backend);
  int remarks = 0;
  DxfBlockReader reader(settings, prompts, flags, screen, [&](std::string_view) { ++remarks; });
  reader.Draw("FUZZ", 0.5, 2, 30, 80, 60, 19);
  // The picture the block left is painted like any other.
  RecordingTarget target;
  plot.Paint(&target, nullptr);
  for (const std::string& message : backend.Messages()) {
    if (message != "Error in DXF File" && message.rfind("error blockno.", 0) != 0) __builtin_trap();
  }
  return 0;
}
