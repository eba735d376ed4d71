// vrk1plotdemo PNG PDF [LOGO_PNG]: draws a test picture with every primitive, line
// style, width, colour and text angle through the drawing layer onto the plot window,
// saves it as an image and prints it to a PDF file; optionally the maker's logo.
#include <QApplication>
#include <QImage>
#include <QPrinter>
#include <cstdio>
#include <iostream>

#include "graphics/drawing_layer.h"
#include "graphics/korvane_logo.h"
#include "graphics/screen_device.h"
#include "graphics/ui/plot_area.h"
#include "graphics/ui/plot_window.h"
#include "util/code_pages.h"
#include "util/console_prompts.h"
#include "util/prompt_state.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

void DrawTestPicture(DrawingLayer& cad, PlotModel& plot) {
  if (!cad.CadOpen(3, "demo")) return;
  cad.CadSheet(0, 0, 160, 120);
  cad.CadLayerTables(2);
  cad.CadBeginPage();

  // Pens 0..5 (fixed styles and widths) and 16..19 (configured widths).
  cad.CadTextStyle(0, 0, 2.5, 2);
  const int pens[] = {0, 1, 2, 3, 4, 5, 16, 17, 18, 19};
  double y = 112;
  for (int pen : pens) {
    cad.CadPen(pen);
    cad.CadLine(5, y, 45, y);
    cad.CadDrawText("Stift " + std::to_string(pen), 48, y - 1);
    y -= 5;
  }
  // Line styles 0..3 straight from the window's operations.
  plot.SetColor(16);
  plot.SetLineWidth(1);
  for (int style = 0; style <= 3; ++style) {
    plot.SetLineStyle(style);
    plot.line(5, 58 - 4 * style, 45, 58 - 4 * style);
  }
  plot.SetLineStyle(0);

  // Circles, arcs (90 degrees, a 3-degree arc drawn as a chord, a whole turn) and solids.
  cad.CadPen(19);
  cad.CadCircle(85, 95, 12);
  cad.CadPen(21);
  cad.CadArc(115, 95, 0, 90, 12);
  cad.CadArc(115, 95, 180, 183, 12);
  cad.CadPen(18);
  cad.CadArc(145, 95, 0, 360, 10);
  cad.CadPen(20);
  cad.CadSolid(75, 60, 95, 60, 75, 75, 95, 75);  // DXF corner order
  cad.CadPen(4);
  cad.CadSolid(100, 60, 120, 62, 104, 75, 118, 72);

  // Text angles about one point.
  cad.CadPen(19);
  const double angles[] = {0, 30, 45, 90, 135, 180, 270};
  for (double angle : angles) {
    cad.CadTextStyle(0, angle, 3, 2.5);
    cad.CadDrawText("      " + std::to_string(static_cast<int>(angle)) + Oem("°"), 130, 40);
  }
  // Alignment and text lines.
  cad.CadTextStyle(0, 0, 3, 2.5);
  cad.CadPen(17);
  cad.CadLine(60, 12, 100, 12);
  cad.CadLine(80, 5, 80, 19);
  cad.CadTextAlign(1, 1);
  cad.CadDrawText("zentriert", 80, 12);
  cad.CadTextAlign(0, 0);
  cad.CadMoveTo(5, 35);
  cad.CadPen(19);
  cad.CadTextLine(Oem("Zugfestigkeit; Streckgrenze ÄÖÜß µm²"));
  cad.CadValueLine("Rm", 500);
  cad.CadValueLine("Re", 300);

  // The 16 colours.
  for (int n = 1; n <= kMaxColour; ++n) {
    plot.SetColor(n);
    const double x = 5 + (n - 1) * 9.5;
    plot.Solid(x, 2, x + 8, 2, x + 8, 6, x, 6);
  }
  cad.CadEndPage();
  (void)cad.CadClose();  // a demo picture on the screen cannot be lost
}

}  // namespace
}  // namespace vrk1

int main(int argc, char** argv) {
  using namespace vrk1;
  if (argc < 3) {
    std::fprintf(stderr, "usage: vrk1plotdemo PNG PDF [LOGO_PNG]\n");
    return 1;
  }
  QApplication app(argc, argv);
  Settings settings;
  settings.plotWidth = 640;
  settings.plotHeight = 480;
  settings.graphicsFont = "Arial";
  settings.printFrame = true;
  settings.windowsPrintMode = 2;
  const int widths[] = {2, 3, 4, 5};
  for (int i = 0; i < 4; ++i) settings.pens[16 + i] = {i + 1, widths[i]};
  settings.pens[20] = {1, 1};
  settings.pens[21] = {5, 2};
  settings.pens[30] = {6, 1};
  PromptState flags;
  ConsolePromptBackend prompts(std::cerr);  // a tool opens no dialogs

  TFkorvgra window(settings);
  window.InitPlotArea();
  DrawingLayer cad(settings, flags, prompts);
  cad.RegisterDevice(CadDeviceNumber::kScreen,
                     std::make_unique<ScreenDevice>(window.Plot(), settings, flags, prompts));
  cad.SetJob({.projectName = "demo.vrk"});
  DrawTestPicture(cad, window.Plot());

  bool ok = window.Area().RenderImage().save(argv[1]);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(argv[2]);
  ok = window.PrintOut(printer, false) && ok;
  if (argc > 3) {
    window.Plot().Clear();
    DrawKorvaneLogo(window.Plot());
    ok = window.Area().RenderImage().save(argv[3]) && ok;
  }
  if (!ok) std::fprintf(stderr, "vrk1plotdemo: could not write the picture files\n");
  return ok ? 0 : 1;
}
