#include "cad/cad_export.h"

#include "cad/drawing_text_device.h"
#include "cad/dxf_block_reader.h"
#include "cad/dxf_device.h"
#include "cad/iges_device.h"
#include "cad/pdf_device.h"
#include "cad/svg_device.h"
#include "graphics/drawing_layer.h"
#include "graphics/screen_device.h"

namespace vrk1 {

CadExport::CadExport(DrawingLayer& layer, Settings& settings, Prompts& prompts, PromptState& flags,
                     RemarkSink remark)
    : layer_(layer),
      settings_(settings),
      prompts_(prompts),
      remark_(std::move(remark)),
      plotrun_(settings, prompts, flags) {
  layer.RegisterDevice(CadDeviceNumber::kDxf, std::make_unique<DxfDevice>(settings, prompts));
  layer.RegisterDevice(CadDeviceNumber::kIges,
                       std::make_unique<IgesDevice>(settings, prompts, remark_));
  layer.RegisterDevice(CadDeviceNumber::kPlotrun,
                       std::make_unique<DxfDevice>(settings, prompts, [this](const std::string&) {
                         return plotrun_.Run();
                       }));
  layer.RegisterDevice(CadDeviceNumber::kText,
                       std::make_unique<DrawingTextDevice>(settings, prompts));
  layer.RegisterDevice(CadDeviceNumber::kSvg,
                       std::make_unique<SvgDevice>(settings, prompts, remark_));
  layer.RegisterDevice(CadDeviceNumber::kPdf,
                       std::make_unique<PdfDevice>(settings, prompts, remark_));
  layer.SetDeviceChooser([this](int preselected) { return plotrun_.ChooseCadDevice(preselected); });
}

CadExport::~CadExport() = default;

void CadExport::AttachScreen(ScreenDevice& screen) {
  blocks_ = std::make_unique<DxfBlockReader>(settings_, prompts_, screen, remark_);
  screen.SetBlockDrawer([this](std::string_view name, double xScale, double yScale, double angle,
                               double x, double y) {
    return blocks_->Draw(name, xScale, yScale, angle, x, y, layer_.CurrentPen());
  });
}

}  // namespace vrk1
