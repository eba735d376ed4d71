// Test tool: shows the table browser window in edit mode over a small table with a
// deleted row and saves a picture of it, so that a developer can look at the grid as
// users see it.
//   vrk1-browser-shot OUT.png
#include <stdlib.h>

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <iostream>
#include <string>

#include "dbf/engine_errors.h"
#include "dbf/engine_settings.h"
#include "dbf/table_browser.h"
#include "dbf/table_file.h"
#include "dbf/ui/table_browser_window.h"
#include "dbf/work_areas.h"
#include "util/prompt_state.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace {

// Removes the scratch folder of the table on every way out.
struct ScratchFolder {
  std::string path;
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

int main(int argc, char** argv) {
  using namespace vrk1;
  if (argc != 2) {
    std::cerr << "usage: vrk1-browser-shot OUT.png\n";
    return 2;
  }
  QApplication app(argc, argv);
  std::string pattern = (std::filesystem::temp_directory_path() / "vrk1-shot-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::cerr << "vrk1-browser-shot: cannot make a folder from " << pattern << "\n";
    return 1;
  }
  const ScratchFolder scratch{pattern};

  dbf::ErrorReporter errors;
  errors.SetRaise(true);
  dbf::EngineContext engine(errors);
  engine.settings.dateFormat = {5, true};
  engine.settings.decimalSeparator = ',';
  const std::string table = scratch.path + "/screws.dbf";
  if (!dbf::TableFile::Create(engine, table,
                              {{"KEY", 'C', 10, 0}, {"SIZE", 'N', 5, 1}, {"STOCK", 'L', 1, 0}})) {
    return 1;
  }
  dbf::WorkAreas areas(engine);
  dbf::TableBrowser browser(areas);
  browser.OpenTable(table);
  int n = 0;
  for (const char* key : {"Schraube", "M 8", "M10", "Mutter"}) {
    browser.ClearRecord();
    browser.SetFieldText(1, key);
    browser.SetFieldFloat(2, 2.5 * ++n);
    browser.SetFieldBool(3, n % 2 == 1);
    if (!browser.AppendWithLock()) return 1;
  }
  browser.Go(3);
  if (!browser.DeleteWithLock()) return 1;  // shown in red
  browser.Go(1);
  browser.SetTitles("Schrauben", "Lager");

  Settings settings;
  settings.tempFolder = scratch.path;
  settings.runFolder = scratch.path;
  ScriptedPromptBackend backend;
  PromptState flags;
  Prompts prompts(backend, flags, settings.numbers);
  dbf::Tdbf4 window(nullptr, browser, prompts, settings, flags,
                    dbf::BrowserServices{"VRK1", [](const std::string&) {}, {}});
  bool saved = false;
  QTimer::singleShot(0, &window, [&] {
    saved = window.grab().save(QString::fromLocal8Bit(argv[1]));
    window.reject();
  });
  window.ShowBrowser("", dbf::BrowserMode::Edit);
  return saved ? 0 : 1;
}
