// Test tool: draws help pictures on the plot window, offscreen, and saves each as a
// picture for developers to look at.
//   vrk1-help-picture-shot HELP_FOLDER OUT_FOLDER [black|white] NAME...
// Writes OUT_FOLDER/help_<NAME>.png for each picture HELP_FOLDER/<NAME>.plt; the name
// "browser" writes OUT_FOLDER/help_browser.png, the picture browser on its catalogue.
// "black" or "white" sets the window's background for the names after it, whose pictures
// are then help_<NAME>_black.png or help_<NAME>_white.png.
#include <QApplication>
#include <QImage>
#include <iostream>
#include <string>

#include "graphics/ui/plot_area.h"
#include "graphics/ui/plot_window.h"
#include "help/help_pictures.h"
#include "help/picture_browser.h"
#include "help/ui/hilfebild_form.h"
#include "util/console_prompts.h"
#include "util/prompts.h"
#include "util/settings.h"

int main(int argc, char** argv) {
  using namespace vrk1;
  if (argc < 4) {
    std::cerr << "usage: vrk1-help-picture-shot HELP_FOLDER OUT_FOLDER [black|white] NAME...\n";
    return 2;
  }
  QApplication app(argc, argv);
  Settings settings;
  settings.plotWidth = 960;
  settings.plotHeight = 720;
  settings.graphicsFont = "Arial";
  PromptState flags;
  ConsolePromptBackend console(std::cerr);
  Prompts prompts(console, flags, settings.numbers);
  TFkorvgra window(settings);
  window.InitPlotArea();
  bool ok = true;
  std::string suffix;
  for (int i = 3; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "black" || name == "white") {
      // The window's background for the pictures that follow.
      settings.backgroundColour = name == "black" ? 0x000000 : 0xFFFFFF;
      window.ApplySettings();
      suffix = "_" + name;
      continue;
    }
    if (name == "browser") {
      PictureBrowser browser(argv[1], prompts, flags, settings, {});
      ok = browser.Load() && ok;
      TForm_hilfebild form(nullptr, browser, 0, [](int, int) {});
      form.show();
      const std::string file = std::string(argv[2]) + "/help_browser.png";
      ok = form.grab().save(QString::fromStdString(file)) && ok;
      continue;
    }
    if (!DrawHelpPicture(argv[1], name, window.Plot(), prompts, settings.numbers)) {
      ok = false;
      continue;
    }
    const std::string file = std::string(argv[2]) + "/help_" + name + suffix + ".png";
    if (!window.Area().RenderImage().save(QString::fromStdString(file))) {
      std::cerr << "cannot write " << file << "\n";
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
