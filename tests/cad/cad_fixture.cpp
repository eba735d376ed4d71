#include "cad_fixture.h"

#include <fstream>
#include <sstream>

namespace vrk1::testing {

CadFixture::CadFixture() {
  settings.tempFolder = folder.String();
  settings.runFolder = settings.tempFolder;
  settings.cadFolder = folder.String();
  settings.cadTextStyle = "txt";
  for (int i = 0; i < 5; ++i) {
    settings.cadLayers[i] = {"LAYER" + std::to_string(i + 1), i + 1};
  }
  for (int pen = 16; pen < 32; ++pen) settings.pens[pen] = {pen - 15, 1};
  layer.RegisterDevice(CadDeviceNumber::kDxf, std::make_unique<DxfDevice>(settings, prompts));
  auto igesDevice = std::make_unique<IgesDevice>(
      settings, prompts, [this](std::string_view text) { remarks.emplace_back(text); }, day);
  iges = igesDevice.get();
  layer.RegisterDevice(CadDeviceNumber::kIges, std::move(igesDevice));
  layer.RegisterDevice(CadDeviceNumber::kText,
                       std::make_unique<DrawingTextDevice>(settings, prompts));
  const auto remark = [this](std::string_view text) { remarks.emplace_back(text); };
  layer.RegisterDevice(CadDeviceNumber::kSvg,
                       std::make_unique<SvgDevice>(settings, prompts, remark));
  layer.RegisterDevice(CadDeviceNumber::kPdf,
                       std::make_unique<PdfDevice>(settings, prompts, remark));
}

std::string CadFixture::Write(int device, const std::string& name,
                              const std::function<void(DrawingLayer&)>& draw) {
  layer.SetJob({.projectName = folder / name, .batchCad = true});
  written = layer.CadOpen(device, name);
  draw(layer);
  if (Outcome closed = layer.CadClose(); written) written = closed;
  return layer.DrawingFileName();
}

void CadFixture::TestDrawing(DrawingLayer& layer) {
  layer.CadSheet(0, 0, 160, 120);
  layer.CadLayerTables(2);
  layer.CadBeginPage();
  layer.CadTextStyle(0, 0, 2.5, 2);
  for (int pen : {0, 1, 2, 3, 4, 5, 7, 17, 19, 21}) {
    layer.CadPen(pen);
    const double y = 5 + pen * 3;
    layer.CadLine(10, y, 60, y + 1.5);
    layer.CadCircle(70, y, 1.25);
    layer.CadArc(80, y, 0, 90, 1.5);
    layer.CadArc(90, y, 0, 360, 1);  // a full turn
    layer.CadSolid(100, y, 104, y, 100, y + 2, 104, y + 2);
    layer.CadDrawText("Rm = 500", 110, y);
  }
  layer.CadTextStyle(0, 90, 3, 0);
  layer.CadPen(19);
  layer.CadDrawText("Spannung", 5, 60);
  layer.CadTextStyle(0, 0, 2.5, 2);
  layer.CadArc(140, 60, 330, 30, 10);  // through 0 degrees
  layer.CadRect(1, 1, 159, 119);
  layer.CadEndPage();
}

std::string CadFixture::Read(const std::string& path) const {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::tm CadFixture::MakeDay(int year, int month, int day) {
  std::tm time{};
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  return time;
}

}  // namespace vrk1::testing
