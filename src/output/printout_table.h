#pragma once
// The named settings of the diagram printout in the table "printout.dbf" of the data
// folder: created when missing, a record picked in the table browser, a record appended.
// The record last chosen is remembered for the run.
//
// Borrows the table browser (the program's one dataset), prompts and flags, which outlive
// it. Every operation opens the table and closes it before it returns; engine errors
// travel up as exceptions, with the table closed.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "graphics/print_setting.h"
#include "util/outcome.h"

namespace vrk1 {

class Prompts;
namespace dbf {
class TableBrowser;
}

class PrintoutTable {
 public:
  static constexpr const char* kFileName = "printout.dbf";
  static constexpr int kNameLength = 25;

  PrintoutTable(dbf::TableBrowser& table, Prompts& prompts);

  // "Datenbank": opens the table in folder (creating it), positions it on the record last
  // chosen and lets pick show it; pick returns true when the user chose the current
  // record. Cancelled, or failed when the table holds no setting.
  Result<PrintSetting> Choose(const std::string& folder, const std::function<bool()>& pick);
  // "Übernehmen Datenbank": asks for the name and appends the setting under it. Not done
  // when the name prompt was cancelled or the record could not be written.
  Outcome Store(const std::string& folder, PrintSetting setting);

  uint32_t LastRecord() const { return lastRecord_; }

 private:
  // Opens folder/printout.dbf, creating it with its fields first when it is not there.
  void Open(const std::string& folder);
  PrintSetting ReadCurrent();
  void WriteCurrent(const PrintSetting& setting);
  // Field number of a field name; a table without it is refused with a message.
  int Field(const char* name);

  dbf::TableBrowser& table_;
  Prompts& prompts_;
  uint32_t lastRecord_ = 0;  // the record last chosen, 0 = none yet
};

}  // namespace vrk1
