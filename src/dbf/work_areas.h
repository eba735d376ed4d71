#pragma once
// The engine's command layer: 33 numbered work areas, a current one, and the dBASE-like
// commands that open tables in them and move through, read, change, append, delete and
// lock their records. Every command works on the current area; a command on an empty
// area is error 215. Each command clears the last error first.
//
// Errors go through the engine's ErrorReporter (fatal at run time); commands return
// false, 0 or an empty text when the reporter lets them return. Failed locks and
// searches that find nothing are results, not errors.
//
// Borrows the engine context, which must outlive it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/field_text.h"
#include "dbf/work_area.h"

namespace vrk1::dbf {

struct UseOptions {
  bool readOnly = false;
  TableLanguage language = TableLanguage::Oem;
};

// Matching of Search; parsed from the option words "NOCASE", "EXACT", "CONTAINED".
struct SearchOptions {
  bool noCase = false;
  bool exact = false;      // the whole trimmed value equals the key
  bool contained = false;  // the key occurs anywhere in the value
  static SearchOptions Parse(std::string_view words);
};

class WorkAreas {
 public:
  static constexpr int kAreaCount = 33;
  static constexpr int kMaxAlias = 64;

  explicit WorkAreas(EngineContext& engine);
  WorkAreas(const WorkAreas&) = delete;
  WorkAreas& operator=(const WorkAreas&) = delete;

  EngineContext& Engine() const { return *engine_; }
  int Current() const { return current_; }
  WorkArea& Area(int n) { return *areas_[static_cast<size_t>(n - 1)]; }
  WorkArea& CurrentArea() { return Area(current_); }

  // 1..33 makes n current; 0 the lowest-numbered empty area.
  bool Select(int n);
  // command: file name, then " EXCLUSIVE" and " ALIAS " + alias in any order. buffer and
  // size: the caller's field-value block, or null and 0 for one the engine keeps.
  bool Use(std::string_view command, uint8_t* buffer = nullptr, size_t size = 0,
           UseOptions options = {});
  // Closes the table of the current area (indexes and memo file with it); true when the
  // area was empty.
  bool CloseArea();

  // Movement in the current order over visible records.
  bool GoTop();
  bool GoBottom();
  bool Go(uint32_t n);
  bool Skip(int64_t n);  // SKIP
  bool Eof();
  bool Bof();
  uint32_t RecNo();
  uint32_t RecCount();
  uint32_t RecSize();
  bool Deleted();

  // Fields, n 1-based.
  int FieldCount();
  std::string Field(int n);  // name, 10 characters
  int FieldNo(std::string_view name);
  char FieldType(int n);
  int FieldLen(int n);
  int FieldDec(int n);
  uint8_t* FieldAddress(int n);  // n = 0: the deleted flag
  std::string SField(int n);
  // False when field n is numeric and the current record holds a text there that reads as
  // 0 only because it is no number ("12abc"); true for every other field.
  bool FieldWellFormed(int n);

  // Records.
  bool ClearRecord();
  bool Append();
  bool Replace();
  bool DeleteRec();
  bool RecallRec();
  bool Pack();
  bool SetIgnoreDel(bool on);  // returns the previous setting
  // An empty filter shows every record. The position does not change.
  bool SetFilter(RecordFilter filter);

  // Locks of the current table; RLock and IsLocked without a number: the current record.
  bool FLock();
  bool ALock();
  bool RLock();
  bool RLock(uint32_t n);
  bool UnlockRec(int64_t n);
  bool Unlock();
  bool IsLocked();

  // Sequential commands.
  // Searches field n in the current order for the first visible record whose value (as
  // SField shows it, leading blanks removed) begins with, equals (EXACT) or contains
  // (CONTAINED) the key: from the top, or from the record after record `after` when that
  // is not 0; not found: end of file.
  bool Search(int n, std::string_view key, SearchOptions options = {}, uint32_t after = 0);
  // First visible record from the top for which condition holds; Continue: the next one.
  bool Locate(RecordFilter condition);
  bool Continue();
  // Visible records for which condition holds (all when empty), and the sum of numeric
  // field n over them; both leave the table at end of file.
  uint32_t Count(const RecordFilter& condition = {});
  // Visits the visible records from the top in the current order, each read into the
  // table's record buffer only (visit unpacks the fields it needs), until visit returns
  // false; leaves the table at end of file. Returns the number of records visited.
  uint32_t ForEachRecord(const std::function<bool(const ScannedRecord& record)>& visit);
  double Sum(int n, const RecordFilter& condition = {});
  // Appends the live records of another table, fields matched by name; memo texts are
  // copied into this table's memo file. Returns the number of records appended.
  int64_t AppendFrom(std::string_view file, bool showProgress = false);
  // The dBASE delimited text format: one record a line, fields separated by commas,
  // character fields in double quotes (a quote inside doubled), numbers with ".", dates
  // YYYYMMDD, logicals T or F; memo fields are left out. Text in the memory character set.
  int64_t AppendFromDelimited(std::string_view file, bool showProgress = false);
  int64_t CopyToDelimited(std::string_view file, bool showProgress = false);

 private:
  WorkArea* Need(const char* tag);
  bool Fail(int code, std::string detail);
  void ClearError() { engine_->errors.Clear(); }
  // Reads record n into the block; false after a report.
  bool ReadInto(WorkArea& area, uint32_t n, ReadMode mode = ReadMode::Sequential);
  // Takes up records other programs appended to a shared table.
  bool CatchUp(WorkArea& area);
  void BlankAtEof(WorkArea& area);
  void BlankValues(WorkArea& area);
  uint32_t StepFrom(WorkArea& area, uint32_t record, bool forward);
  // Every record of the area in its current order, visible or not; false after a report.
  bool RecordOrder(WorkArea& area, std::vector<uint32_t>* records);
  // From start on in the direction: 1 a visible record was read, 0 none, -1 failed.
  int SeekVisible(WorkArea& area, uint32_t start, bool forward);
  bool TopOf(WorkArea& area);
  bool BottomOf(WorkArea& area);
  bool SkipIn(WorkArea& area, int64_t n);
  bool WriteCurrent(WorkArea& area);
  bool NeedRecordLock(WorkArea& area) const;
  std::string Quoted(const WorkArea& area) const { return "\"" + area.alias_ + "\""; }
  std::string FieldTextOf(WorkArea& area, int n) const;
  // The first visible record from start on for which condition holds; candidate, when
  // given, is asked first on the record buffer alone and must hold wherever condition does.
  bool ScanFrom(WorkArea& area, uint32_t start, const RecordFilter& condition,
                const std::function<bool(const ScannedRecord&)>& candidate = {});
  int64_t AppendRows(WorkArea& area, const std::string& caption, bool showProgress,
                     const std::function<int(RecordValues&)>& next);

  EngineContext* engine_;
  std::array<std::unique_ptr<WorkArea>, kAreaCount> areas_;
  int current_ = 1;
};

}  // namespace vrk1::dbf
