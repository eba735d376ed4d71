#pragma once
// One work area of the engine: an open table with its alias, field-value block,
// position flags, filter, record-visibility rule and index hooks.
//
// The filter is a replaceable predicate over the current record (a callback now; compiled
// dBASE expressions install themselves through the same slot). Indexes plug in through
// AreaIndex: the controlling one gives the order GoTop, SKIP and GoBottom follow, and all
// of them are told about appended, rewritten and packed records.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dbf/field_block.h"
#include "dbf/table_file.h"

namespace vrk1::dbf {

class WorkArea;

// A filter: true when the record in the area's field-value block is to be visited.
using RecordFilter = std::function<bool(const WorkArea& area)>;

// An open index of a work area. Record numbers are physical; 0 means "none".
class AreaIndex {
 public:
  virtual ~AreaIndex() = default;
  virtual uint32_t First(WorkArea& area) = 0;
  virtual uint32_t Last(WorkArea& area) = 0;
  virtual uint32_t Next(WorkArea& area, uint32_t record) = 0;
  virtual uint32_t Prior(WorkArea& area, uint32_t record) = 0;
  // The records of all entries in order; false after a report.
  virtual bool RecordsInOrder(WorkArea& area, std::vector<uint32_t>* records) {
    records->clear();
    for (uint32_t r = First(area); r != 0; r = Next(area, r)) records->push_back(r);
    return true;
  }
  // Upkeep; the area's field-value block holds the record's values when called.
  virtual bool RemoveKey(WorkArea& area, uint32_t record) = 0;
  virtual bool InsertKey(WorkArea& area, uint32_t record) = 0;
  virtual bool Rebuild(WorkArea& area) = 0;
};

class WorkArea {
 public:
  explicit WorkArea(int number) : number_(number) {}
  WorkArea(const WorkArea&) = delete;
  WorkArea& operator=(const WorkArea&) = delete;

  int Number() const { return number_; }
  bool IsOpen() const { return table_.has_value(); }
  TableFile& Table() { return *table_; }
  const TableFile& Table() const { return *table_; }
  const std::string& Alias() const { return alias_; }
  bool Exclusive() const { return table_->Exclusive(); }

  // Position: record number (count + 1 at end of file), begin and end flags.
  uint32_t RecNo() const { return recNo_; }
  bool Bof() const { return bof_; }
  bool Eof() const { return eof_; }

  // The field-value block (engine-owned or the caller's).
  const FieldBlockLayout& Layout() const { return layout_; }
  uint8_t* Block() { return block_; }
  const uint8_t* Block() const { return block_; }
  bool Deleted() const { return FieldBlockLayout::Deleted(block_); }
  // Typed reads of field n (1-based) of the current record.
  std::string Text(size_t n) const { return layout_.Text(block_, n); }
  double Real(size_t n) const { return layout_.Real(block_, n); }
  int64_t Integer(size_t n) const { return layout_.Integer(block_, n); }
  bool Logical(size_t n) const { return layout_.Logical(block_, n); }

  bool IgnoreDeleted() const { return ignoreDeleted_; }
  const RecordFilter& Filter() const { return filter_; }
  // True when the current record passes the filter and the ignore-deleted rule.
  bool Visible() const;

  // Index hooks. The controlling index is one of Indexes() or null (record order).
  std::vector<std::unique_ptr<AreaIndex>>& Indexes() { return indexes_; }
  AreaIndex* ControllingIndex() const { return controlling_; }
  void SetControllingIndex(AreaIndex* index) { controlling_ = index; }

 private:
  friend class WorkAreas;

  int number_;
  std::optional<TableFile> table_;
  std::string alias_;
  FieldBlockLayout layout_;
  std::vector<uint8_t> ownBlock_;
  uint8_t* block_ = nullptr;
  RecordValues values_;  // scratch between the record buffer and the block
  uint32_t recNo_ = 0;
  bool bof_ = true;
  bool eof_ = true;
  bool ignoreDeleted_ = false;
  RecordFilter filter_;
  RecordFilter locateCondition_;  // of the last Locate, for Continue
  std::vector<std::unique_ptr<AreaIndex>> indexes_;
  AreaIndex* controlling_ = nullptr;
};

}  // namespace vrk1::dbf
