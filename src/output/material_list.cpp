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
  explicit ListWalk(MaterialDatabase& database) : database_(database) {}

  template <typename Visit>
  Outcome Run(Visit visit) {
    if (Outcome opened = database_.OpenMaterialTable(table_kind::kBase, false); !opened) {
      return opened;
    }
    BaseRecord row;
    database_.Table().ForEachRecord([&](const dbf::ScannedRecord& record) {
      ReadBaseRecord(record, row, BaseFields::Listed);
      visit(row);
      return true;
    });
    database_.CloseMaterialTable();
    return Outcome::Done();
  }

 private:
  MaterialDatabase& database_;
};

}  // namespace

Outcome PrintMaterialList(OutputChannel& channel, MaterialDatabase& database, ReportTarget target) {
  channel.OutputOpen(target, "VRK1LIST.TXT");
  if (!channel.Job()) return channel.Job();
  channel.OutputSetRepeatHeader(false);
  if (Outcome opened = channel.OpenOutputFile(); !opened) {
    channel.OutputSetRepeatHeader(true);
    return opened;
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
  Outcome listed = ListWalk(database).Run([&report](const BaseRecord& base) {
    const std::string group = PadLeft(std::to_string(base.groupNo), 2);
    const std::string rm = PadLeft(std::to_string(base.rm), 4);
    const std::string re = PadLeft(std::to_string(base.re), 4);
    const std::string info = PadRight(base.info1, 21);
    const std::array<std::string_view, 7> row = {
        base.identCode, base.name, base.materialNo, group, rm, re, info};
    report.AddRow(row);
  });
  channel.Ask().EndWait();
  if (!listed) {
    // The half list is discarded with the job.
    (void)channel.OutputClose();
    channel.OutputSetRepeatHeader(true);
    return listed;
  }
  report.Finish();
  Outcome delivered = channel.OutputClose();
  channel.OutputSetRepeatHeader(true);
  return delivered;
}

}  // namespace vrk1
