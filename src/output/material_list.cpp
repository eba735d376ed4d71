#include <array>
#include <string_view>

#include "material/material_database.h"
#include "material/material_tables.h"
#include "output/column_report.h"
#include "output/data_sheet.h"
#include "util/strings.h"

namespace vrk1 {

namespace {

// The walk reads every material into a record of its own, so the current one is kept.
class ListWalk {
 public:
  ListWalk(MaterialDatabase& database, CommandFlags& flags) : database_(database), flags_(flags) {}

  template <typename Visit>
  void Run(Visit visit) {
    if (!database_.OpenMaterialTable(table_kind::kBase, false)) return;
    BaseRecord row;
    database_.Table().ForEachRecord([&](const dbf::ScannedRecord& record) {
      ReadBaseRecord(record, row, BaseFields::Listed);
      visit(row);
      return !flags_.AbortFlag;
    });
    database_.CloseMaterialTable();
  }

 private:
  MaterialDatabase& database_;
  CommandFlags& flags_;
};

}  // namespace

bool PrintMaterialList(OutputChannel& channel, MaterialDatabase& database, int target) {
  CommandFlags& flags = channel.Flags();
  channel.OutputOpen(target, "VRK1LIST.TXT");
  if (flags.AbortFlag) return false;
  channel.OutputSetRepeatHeader(false);
  if (!channel.OpenOutputFile()) {
    channel.OutputSetRepeatHeader(true);
    return false;
  }
  ColumnReport report(channel, {{"Ident Nr.", 11},
                                {"Bezeichnung", 20},
                                {"Wkst Nr.", 10},
                                {"Typ", 4},
                                {" Rm", 0},
                                {" Re", 0},
                                {"Info 1", 0}});
  report.SetRuleAfterRows(false);
  channel.Ask().BeginWait();
  ListWalk(database, flags).Run([&report](const BaseRecord& base) {
    const std::string group = PadLeft(std::to_string(base.groupNo), 2);
    const std::string rm = PadLeft(std::to_string(base.rm), 4);
    const std::string re = PadLeft(std::to_string(base.re), 4);
    const std::string info = PadRight(base.info1, 21);
    const std::array<std::string_view, 7> row = {
        base.identCode, base.name, base.materialNo, group, rm, re, info};
    report.AddRow(row);
  });
  channel.Ask().EndWait();
  report.Finish();
  const bool delivered = channel.OutputClose();
  channel.OutputSetRepeatHeader(true);
  return delivered;
}

}  // namespace vrk1
