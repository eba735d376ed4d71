#pragma once
// A drawing layer with the CAD devices plugged in, writing into a fresh folder, and the
// test drawing that uses every primitive.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cad/drawing_text_device.h"
#include "cad/dxf_device.h"
#include "cad/iges_device.h"
#include "cad/pdf_device.h"
#include "cad/svg_device.h"
#include "graphics/drawing_layer.h"
#include "support/temp_folder.h"
#include "util/prompts.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1::testing {

class CadFixture {
 public:
  CadFixture();

  // The file a device wrote for the test drawing or for draw; device 1, 2, 5, 6 or 7.
  // written tells whether the device opened and closed it without error.
  std::string Write(int device, const std::string& name,
                    const std::function<void(DrawingLayer&)>& draw);
  // Every primitive on several pens, on the diagram sheet.
  static void TestDrawing(DrawingLayer& layer);

  std::string Read(const std::string& path) const;
  static std::tm MakeDay(int year, int month, int day);

  Settings settings;
  PromptState flags;
  ScriptedPromptBackend backend;
  Prompts prompts{backend, flags, settings.numbers};
  std::vector<std::string> remarks;
  TempFolder folder;
  DrawingLayer layer{settings, flags, backend};
  // The IGES file's Global section carries this day, so that its bytes are the same on
  // every run.
  platform::FixedClock day{MakeDay(2026, 3, 5)};
  IgesDevice* iges = nullptr;
  Outcome written;
};

}  // namespace vrk1::testing
