#pragma once
// Indexes and expression filters of work areas: the engine commands IndexOn, SetIndexTo,
// Set_Order_To, Find, FindExact, Reindex, IndexInfo and Set_Filter_To on the current work
// area. Up to 16 .ndx indexes per area; the controlling one sets the order of GoTop, SKIP
// and GoBottom, and every open index is kept current on Append, Replace and Pack.
//
// Errors go through the engine's ErrorReporter like every engine command; Find's "not
// found" is a result.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dbf/expression.h"
#include "dbf/ndx_file.h"
#include "dbf/work_areas.h"

namespace vrk1::dbf {

constexpr int kMaxAreaIndexes = 16;

// The fields of one work area for expressions; alias->field reaches the other open
// areas (aliases compared on their first 10 characters). Borrows the work areas.
class AreaFieldSource final : public FieldSource {
 public:
  AreaFieldSource(WorkAreas& areas, int area) : areas_(&areas), area_(area) {}
  std::optional<FieldRef> FindField(std::string_view alias, std::string_view name) const override;
  std::string_view FieldText(const FieldRef& field) const override;
  uint32_t RecNo() const override;
  bool Deleted() const override;

 private:
  WorkAreas* areas_;
  int area_;
};

// An open .ndx file as an index of a work area.
class NdxAreaIndex final : public AreaIndex {
 public:
  NdxAreaIndex(NdxFile file, std::unique_ptr<AreaFieldSource> fields)
      : fields_(std::move(fields)), file_(std::move(file)) {}
  // Writes the table's record count into the header.
  ~NdxAreaIndex() override;

  NdxFile& File() { return file_; }
  uint32_t First(WorkArea& area) override;
  uint32_t Last(WorkArea& area) override;
  uint32_t Next(WorkArea& area, uint32_t record) override;
  uint32_t Prior(WorkArea& area, uint32_t record) override;
  bool RecordsInOrder(WorkArea& area, std::vector<uint32_t>* records) override;
  bool RemoveKey(WorkArea& area, uint32_t record) override;
  bool InsertKey(WorkArea& area, uint32_t record) override;
  bool Rebuild(WorkArea& area) override;

 private:
  // Puts the index on the entry of record (the table buffer holds it or is read).
  bool PositionOn(WorkArea& area, uint32_t record);

  std::unique_ptr<AreaFieldSource> fields_;  // the index reads keys through it
  NdxFile file_;
  uint32_t recordCount_ = 0;  // for the header when the index is closed
};

// Builds the index file and opens it as the controlling index ("Index_On"). The file
// argument may end with UNIQUE, SOUNDEX, DESCENDING, NOCACHE; uniqueSetting is the
// engine's unique setting. A shared table is file-locked for the build (225 when that
// fails). Positions on the first record in the new order.
bool IndexOn(WorkAreas& areas, std::string_view expression, std::string_view file,
             bool uniqueSetting = false);
bool IndexOnCB(WorkAreas& areas, std::string_view file, KeyMaker maker);
// Only builds the index file of the current area ("MakeIndex"); opens nothing.
bool MakeIndex(WorkAreas& areas, std::string_view expression, std::string_view file,
               bool uniqueSetting = false);
// Opens an index and adds it to the area's list; the first one opened controls the order.
bool SetIndexTo(WorkAreas& areas, std::string_view file);
// Opens index n (1..16) with a key maker.
bool SetIndexToCB(WorkAreas& areas, std::string_view file, int n, KeyMaker maker);
// Opens index n (1..16) by a long file name; names of any length are the only kind here.
bool SetIndexToLFN(WorkAreas& areas, std::string_view file, int n);
// Closes every index of the current area (record order).
bool CloseIndexes(WorkAreas& areas);
// Index n (1..number open) controls the order; 0: record-number order.
bool SetOrderTo(WorkAreas& areas, int n);
// Searches the controlling index; true when found (the record is current). Not found:
// end of file. Outside exact mode a C key finds the first key beginning with it.
bool Find(WorkAreas& areas, std::string_view key);
bool FindExact(WorkAreas& areas, std::string_view key);
// Rebuilds every open index of the current area.
bool Reindex(WorkAreas& areas);
// "NDX" and the header of open index n; empty after a report.
std::string IndexInfo(WorkAreas& areas, int n);
// A dBASE filter expression (result L) for the current area; an empty text removes the
// filter. A text that does not compile sets no filter.
bool SetFilterTo(WorkAreas& areas, std::string_view expression);
// The filter of an expression for area, for callers that keep their own filter slot.
std::optional<RecordFilter> CompileFilter(WorkAreas& areas, int area, std::string_view expression);

}  // namespace vrk1::dbf
