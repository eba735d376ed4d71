/*
 * Keeps named printout settings as records of a .dbf table in a folder, creating the table with
 * PrintoutFields when FindIgnoringCase finds no file at the path. Choose and Store open the table
 * through the borrowed browser and close it with a ScopeExit guard, including when Open or Field
 * throws. Texts pass through the ANSI/OEM conversions, and lastRecord_ keeps the record number of
 * the last choice so the next browse starts there.
 */
#include "output/printout_table.h"

#include <cstring>
#include <stdexcept>
#include <vector>

#include "dbf/engine_files.h"
#include "dbf/table_browser.h"
#include "dbf/table_file.h"
#include "util/code_pages.h"
#include "util/number_format.h"
#include "util/platform/directory.h"
#include "util/prompts.h"
#include "util/scope_exit.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

// The fields of a new table. Scales keep four decimals, origins are whole millimetres.
const std::vector<dbf::FieldSpec>& PrintoutFields() {
  static const std::vector<dbf::FieldSpec> fields = {
      {"name", 'C', PrintoutTable::kNameLength, 0},
      {"xscale", 'N', 10, 4},
      {"yscale", 'N', 10, 4},
      {"xorigin", 'N', 6, 0},
      {"yorigin", 'N', 6, 0},
      {"landscape", 'L', 1, 0},
      {"monochrom", 'L', 1, 0},
      {"variable", 'L', 1, 0},
      {"borderline", 'L', 1, 0},
  };
  return fields;
}

// Only the first non-blank character counts: T, Y or J in either case is true, so blank or unset
// logical fields read as false.
bool IsTrue(const std::string& text) {
  const std::string trimmed = Trim(text);
  return !trimmed.empty() && std::strchr("TtYyJj", trimmed[0]) != nullptr;
}

}  // namespace

PrintoutTable::PrintoutTable(dbf::TableBrowser& table, Prompts& prompts)
    : table_(table), prompts_(prompts) {}

void PrintoutTable::Open(const std::string& folder) {
  const std::string path =
      platform::FindIgnoringCase(folder.empty() ? kFileName : folder + "/" + kFileName);
  // The table is created only when no file exists; an existing file with other fields is opened as
  // it is and fails later in Field.
  if (!platform::FileExists(path) &&
      !dbf::TableFile::Create(table_.Engine().Engine(), path, PrintoutFields())) {
    // Reached only when the engine's reporter neither raised nor ended the program.
    throw std::runtime_error(Oem("printout.dbf kann nicht angelegt werden: ") + path);
  }
  table_.OpenTable(path);
}

// Names are compared in upper case, and a missing field throws instead of returning a number, so
// ReadCurrent and WriteCurrent never use field 0.
int PrintoutTable::Field(const char* name) {
  for (int n = 1; n <= table_.FieldCount(); ++n) {
    if (Upper(table_.FieldName(n)) == Upper(name)) return n;
  }
  throw std::runtime_error(table_.FileName() + ": Feld " + Upper(name) + " fehlt");
}

PrintSetting PrintoutTable::ReadCurrent() {
  PrintSetting s;
  s.name = Trim(AnsiToOem(table_.FieldText(Field("name"))));
  s.xscale = ParseFloat(table_.FieldText(Field("xscale")));
  s.yscale = ParseFloat(table_.FieldText(Field("yscale")));
  s.xorigin = static_cast<int>(ParseInt(table_.FieldText(Field("xorigin"))));
  s.yorigin = static_cast<int>(ParseInt(table_.FieldText(Field("yorigin"))));
  s.landscape = IsTrue(table_.FieldText(Field("landscape")));
  s.monochrom = IsTrue(table_.FieldText(Field("monochrom")));
  s.variable = IsTrue(table_.FieldText(Field("variable")));
  s.borderline = IsTrue(table_.FieldText(Field("borderline")));
  return s;
}

void PrintoutTable::WriteCurrent(const PrintSetting& s) {
  // The name is cut to kNameLength before conversion, matching the width of the name field.
  table_.SetFieldText(Field("name"), OemToAnsi(s.name.substr(0, kNameLength)));
  table_.SetFieldFloat(Field("xscale"), s.xscale);
  table_.SetFieldFloat(Field("yscale"), s.yscale);
  table_.SetFieldInt(Field("xorigin"), s.xorigin);
  table_.SetFieldInt(Field("yorigin"), s.yorigin);
  table_.SetFieldBool(Field("landscape"), s.landscape);
  table_.SetFieldBool(Field("monochrom"), s.monochrom);
  table_.SetFieldBool(Field("variable"), s.variable);
  table_.SetFieldBool(Field("borderline"), s.borderline);
}

Result<PrintSetting> PrintoutTable::Choose(const std::string& folder,
                                           const std::function<bool()>& pick) {
  // The guard is set up before Open, so a table opened and then abandoned by a throw or a cancel
  // is still closed.
  const ScopeExit close([this] { table_.CloseTable(); });
  Open(folder);
  table_.SetTitles("", "Printout");
  // A remembered record beyond RecCount, for example after the file was replaced by a shorter one,
  // falls back to the first record.
  if (lastRecord_ > 0 && lastRecord_ <= table_.RecCount()) {
    table_.Go(lastRecord_);
  } else {
    table_.GoTop();
  }
  if (!pick()) return Outcome::Cancelled();
  // An empty table offers nothing to take.
  if (table_.RecCount() == 0 || table_.Eof()) return Outcome::Failed();
  PrintSetting chosen = ReadCurrent();
  // The remembered record is updated only after a successful read, so a cancelled pick keeps the
  // earlier one.
  lastRecord_ = table_.RecNo();
  return chosen;
}

Outcome PrintoutTable::Store(const std::string& folder, PrintSetting setting) {
  // The passed name is emptied so the prompt starts blank; the guard follows the prompt, so a
  // cancelled name never closes a table that was not opened.
  setting.name.clear();
  if (Outcome asked = prompts_.AskText("Name", kNameLength, setting.name); !asked) return asked;
  const ScopeExit close([this] { table_.CloseTable(); });
  Open(folder);
  table_.ClearRecord();
  WriteCurrent(setting);
  if (table_.AppendWithLock()) return Outcome::Done();
  return prompts_.Fail(table_.FileName() + Oem(" ist gesperrt (ein anderes Programm ändert sie) !  "
                                               "Bitte später noch einmal versuchen."));
}

}  // namespace vrk1
