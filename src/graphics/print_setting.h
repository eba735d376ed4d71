#pragma once
// A named setting of the diagram printout, as the table "printout.dbf" keeps it, and the
// way the settings window reaches that table without knowing the table engine.
#include <functional>
#include <optional>
#include <string>

namespace vrk1 {

struct PrintSetting {
  std::string name;  // OEM, up to 25 characters
  double xscale = 1.0;
  double yscale = 1.0;
  int xorigin = 0;  // mm
  int yorigin = 0;  // mm
  bool landscape = false;
  bool monochrom = true;
  bool variable = false;  // fit to the page ("anpassen")
  bool borderline = false;
};

struct PrintSettingRecords {
  // Lets the user pick a record; nothing when cancelled or failed.
  std::function<std::optional<PrintSetting>()> choose;
  // Asks for the name and appends the setting; false when cancelled or failed.
  std::function<bool(const PrintSetting&)> store;
};

}  // namespace vrk1
