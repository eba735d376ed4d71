#pragma once
// The core of the table browser: the one dataset through which the program reaches its
// tables, with the operations the database layer calls (open, position, fields, the
// lock-and-write commands, indexes and Find) and the browser's own search with its three
// variants. The window (ui/table_browser_window.h) shows this object's dataset; the database layer
// uses it whether the window is visible or not.
//
// Owns its TRdDbf dataset; borrows the work areas, which must outlive it. Engine errors
// behave as everywhere in the engine (fatal at run time); failed locks, keys not found
// and a search without a match are results.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/dataset.h"
#include "dbf/index_file_builds.h"

namespace vrk1::dbf {

// How the browser is shown: browse mode (read-only, deleted rows hidden) or edit mode.
enum class BrowserMode { Browse = 1, Edit = 2 };

// The three search variants: the text as typed, with a blank inserted at the first change
// between a digit and a non-digit ("M8" -> "M 8"), and with its first blank removed when
// it stands between a digit and a non-digit ("M 8" -> "M8"). A variant that would repeat
// an earlier one or has nothing to change is empty.
std::array<std::optional<std::string>, 3> SearchVariants(std::string_view text);

class TableBrowser {
 public:
  static constexpr int kSearchTextLength = 50;

  explicit TableBrowser(WorkAreas& engine);
  TableBrowser(const TableBrowser&) = delete;
  TableBrowser& operator=(const TableBrowser&) = delete;

  TRdDbf& Dataset() { return dbf_; }
  WorkAreas& Engine() { return engine_; }

  // Opens the table file (shared, writable, OEM); closes a table still open first.
  void OpenTable(const std::string& file);
  void CloseTable();
  bool IsOpen() const { return dbf_.Active(); }
  // The name of the open (or last opened) file.
  const std::string& FileName() const { return fileName_; }

  void SetTitles(std::string title1, std::string title2);
  const std::string& Title1() const { return title1_; }
  const std::string& Title2() const { return title2_; }

  // Position.
  void Go(int64_t n);
  void GoTop();
  void Skip(int64_t n);
  bool Eof();
  uint32_t RecNo();
  uint32_t RecCount();
  bool Deleted();

  // Record buffer and the writes under their locks; false when the lock cannot be had
  // (nothing is written then).
  void ClearRecord();
  bool ReplaceWithLock();
  bool AppendWithLock();
  bool DeleteWithLock();
  bool Pack();
  // The file commands of the browser's File menu, under the file lock; the number of
  // records appended or copied, -1 when the file lock cannot be had.
  int64_t AppendFrom(const std::string& file);
  int64_t AppendFromDelimited(const std::string& file);
  int64_t CopyToDelimited(const std::string& file);

  // Fields, n 1-based. FieldName is empty when n exceeds the count.
  int FieldCount();
  std::string FieldName(int n);
  char FieldType(int n);
  int FieldLength(int n);
  std::string FieldText(int n);
  // False when numeric field n of the current record holds no number (it reads as 0).
  bool FieldWellFormed(int n);
  void SetFieldText(int n, std::string_view text);
  void SetFieldInt(int n, int64_t value);
  void SetFieldFloat(int n, double value);
  void SetFieldBool(int n, bool value);

  // Visits every visible record in the current order without moving the dataset through
  // them (visit reads the fields it needs); afterwards the first record is current.
  uint32_t ForEachRecord(const std::function<bool(const ScannedRecord& record)>& visit);

  // A stretch of the visible records in the current order, as a window over a large table
  // reads it: up to count records following record (record 0: from the first), or up to
  // count records preceding it (record 0: up to the last), in order. record itself need
  // not be visible. Each record is one step of the order; the position is left on the
  // last record read.
  std::vector<uint32_t> VisibleAfter(uint32_t record, size_t count);
  std::vector<uint32_t> VisibleBefore(uint32_t record, size_t count);

  // A dBASE filter expression (empty: every record); moves to the first visible record.
  void SetFilter(std::string expression);

  // Indexes (.ndx). BuildIndex makes the index of a key expression under the file name
  // and opens it as the controlling order; the file is one of the program's private
  // indexes in its run folder, which a crash takes with it, so the build does not wait
  // for the disk (what keeps one beyond the run does). OpenIndex closes the open indexes and opens
  // that one as the order. Find searches the
  // controlling order for the key (a key shorter than the field matches the fields that
  // begin with it) and, when that fails, the key with every "." made ","; the found flag
  // of the last attempt is kept.
  bool BuildIndex(std::string_view expression, const std::string& file);
  // The private indexes of other tables (none of them open here), two at a time, each on
  // an engine of its own; a failure is reported as BuildIndex reports it.
  bool BuildIndexes(const std::vector<IndexFileBuild>& builds);
  bool OpenIndex(const std::string& file);
  // Closes the open indexes: the records follow in their order in the file, which a walk
  // over all of them reads front to back.
  bool UseRecordOrder();
  // True when the index file is there and was made for the open table as it is now: its
  // stored table name and record count match. Anything else is to be built again.
  bool IndexExists(const std::string& file);
  // True when a walk of the index file's tree, in the open table, finds every page sound
  // and a key for every record (see NdxFile::RecordNumbers); false for a damaged file,
  // which is a result here, not an engine error. Reads every leaf once.
  bool IndexComplete(const std::string& file);
  bool Find(std::string_view key);
  bool LastFound() const { return lastFound_; }

  // Searches field n for a value that, leading blanks removed, begins with the text: from
  // the first record, or from the record after the current one. Not found: the position
  // is unchanged.
  bool SearchField(int n, std::string_view text, bool fromTop);
  // The browser's search: asks for nothing, tries the variants of the text from the top;
  // SearchNext continues from the current record with the variant that last succeeded and
  // the later ones. False when none finds a record ("<text> nicht gefunden").
  bool Search(int field, std::string_view text);
  bool SearchNext(int field);
  const std::string& SearchText() const { return searchText_; }

 private:
  enum class VariantState { NotTried, Found, Exhausted };
  bool FindOnce(std::string_view key);
  // The records of VisibleAfter, or of VisibleBefore nearest first.
  std::vector<uint32_t> Stretch(uint32_t record, size_t count, bool forward);
  int64_t UnderFileLock(const std::function<int64_t()>& command);
  TRdField& FieldObject(int n);

  WorkAreas& engine_;
  TRdDbf dbf_;
  std::string fileName_;
  std::string title1_;
  std::string title2_;
  std::string searchText_;
  std::array<VariantState, 3> variants_{};
  bool lastFound_ = false;
};

}  // namespace vrk1::dbf
