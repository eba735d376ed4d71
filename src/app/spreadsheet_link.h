#pragma once
// The OLE menu: the data sheet and the project handed to the configured spreadsheet
// program ("Tabellenkalkulation"), and project lines read back from a sheet the user
// saved. The program is started without a shell and not waited for; LibreOffice is told
// how to read the file (tab-separated Windows-1252 text), so it asks nothing.
//
// Borrows the program state, settings, prompts, shell and output channel, which outlive
// it. Every command shows its own failures and answers an outcome.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "util/number_settings.h"
#include "util/outcome.h"

namespace vrk1 {

class OutputChannel;
class Prompts;
class Shell;
struct ProgramState;
struct Settings;

// How the spreadsheet reads the columns: as it finds them (numbers become numbers), or
// every cell as text (the project lines come back exactly as they went).
enum class SheetColumns { Standard, Text };

// The words that open file in the spreadsheet program of commandLine. LibreOffice
// (libreoffice, soffice, localc) gets the text import filter with tab separator, text
// delimiter '"', character set Windows-1252 and the language whose decimal mark the
// sheet's numbers have; another program gets only the file.
std::vector<std::string> SpreadsheetArguments(std::string_view commandLine, const std::string& file,
                                              const NumberSettings& numbers, SheetColumns columns);

class SpreadsheetLink {
 public:
  // Starts a program detached: 0 when started, else the errno value.
  using Starter = std::function<int(const std::vector<std::string>&)>;

  SpreadsheetLink(ProgramState& state, Settings& settings, Prompts& prompts, Shell& shell,
                  OutputChannel& reports, Starter start);

  // "Printout -> Excel": the current material's data sheet through the TXT target (the
  // configured target and its question restored afterwards), then the spreadsheet on its
  // Windows copy $$k.txt.
  Outcome PrintoutToSpreadsheet();
  // "Start Excel": needs a saved project; the spreadsheet on a copy of its lines. Done
  // when started, so that Export and Import may be offered.
  Outcome StartWithProject();
  // "Export VRK1 -> Excel": saves unsaved changes first, then the same copy.
  Outcome ExportProject();
  // "Import Excel -> VRK1": project lines from a sheet saved as CSV or tab-separated text
  // replace the project file and are read as the project. A sheet that does not hold a
  // valid project changes nothing.
  Outcome ImportProject();

  // The copy of the project last handed to the spreadsheet ("" before the first).
  const std::string& ProjectCopy() const { return projectCopy_; }

 private:
  // Failed, and said, when the program is not there; done when it is.
  Outcome ProgramThere();
  Outcome Open(const std::string& file, SheetColumns columns);
  // Writes the copy of the saved project file and opens it.
  Outcome HandOverProject();

  ProgramState& state_;
  Settings& settings_;
  Prompts& prompts_;
  Shell& shell_;
  OutputChannel& reports_;
  Starter start_;
  std::string projectCopy_;
};

}  // namespace vrk1
