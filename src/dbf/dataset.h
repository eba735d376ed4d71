#pragma once
// The dataset layer: a work area presented as a dataset with field objects, navigation,
// editing and events, as the table browser window uses it.
//
//   TRdPrimDataset   general dataset: active state, record-level navigation (the Rdi
//                    operations with their results 0, 1402 at begin, 1403 at end of
//                    file), bookmarks; failures of record access become EDatasetError
//                    ("Dataset error: ...").
//   TRdDataSet       binds a work area to a table file: DbfFileName, DbfFields,
//                    HideDeletedRecs, ShowProgress, TableLanguage, field objects,
//                    BeforeRestore / AfterRestore, Locate and Lookup.
//   TRdCDataSet      the record-level commands the application uses, ReadOnly.
//   TRdFileDataSet   opening with CreateIfNotFound, Exclusive, AutoFixRecCount; the lock
//                    wrappers around insert, delete, restore and post with their events.
//   TRdDbf           the dataset the browser window owns.
//
// Every command first selects the dataset's own work area, so several datasets may be
// open at once. A command on a dataset that is not open reports code 1103 (fatal at run
// time). Borrows the WorkAreas engine, which must outlive every dataset.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/dataset_fields.h"
#include "dbf/work_areas.h"

namespace vrk1::dbf {

// The general exception of the dataset layer; the message begins with "Dataset error: "
// for failed record access.
class EDatasetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace rdi {
constexpr int kOk = 0;
constexpr int kBof = 1402;
constexpr int kEof = 1403;
constexpr int kMissingFileName = code::kMissingFileName;
}  // namespace rdi

enum class DatasetState { Inactive, Browse, Edit, Insert };
enum class TCreateIndex { ciNotFound, ciAlways, ciVerifyHeader, ciNever };

class TRdPrimDataset {
 public:
  using Notify = std::function<void(TRdPrimDataset& sender)>;

  TRdPrimDataset(WorkAreas& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}
  // Closes the work area when still open.
  virtual ~TRdPrimDataset();
  TRdPrimDataset(const TRdPrimDataset&) = delete;
  TRdPrimDataset& operator=(const TRdPrimDataset&) = delete;

  const std::string& Name() const { return name_; }
  WorkAreas& Engine() const { return *engine_; }
  bool Active() const { return area_ != 0; }
  void SetActive(bool active);
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }
  DatasetState State() const { return state_; }
  int WorkAreaNumber() const { return area_; }

  // Navigation as the user interface sees it: Next at the last record sets Eof and stays
  // there, Prior at the first sets Bof.
  void First();
  void Last();
  void Next();
  void Prior();
  int MoveBy(int distance);  // returns the distance moved
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  uint32_t RecNo();
  // Makes the dataset's work area the engine's current one, for the engine commands that
  // act on the current area (index builds, exports).
  void SelectArea() { Use("SelectArea"); }
  uint32_t RecordCount();
  // Bookmarks are record numbers.
  uint32_t Bookmark() { return RecNo(); }
  void GotoBookmark(uint32_t bookmark);

  // Record-level operations; each returns 0, rdi::kBof or rdi::kEof.
  int RdiSetToBegin();
  int RdiSetToEnd();
  int RdiGetRecordCount(uint32_t& count);
  int RdiForceReread();
  int RdiInitRecord();
  int RdiGetRecord();
  int RdiGetNextRecord();
  int RdiGetPriorRecord();
  int RdiSetToBookmark(uint32_t bookmark);

  // Called after every change of position or of the record's values.
  Notify OnDataChange;

 protected:
  // Selects the dataset's work area; code 1103 when the dataset is not open.
  WorkArea& Use(const char* command);
  // Raises EDatasetError for results other than 0, 1402 and 1403.
  int Check(int result);
  [[noreturn]] void Raise(int code);
  // The dataset follows the work area's position.
  void Refresh();
  void SetState(DatasetState state) { state_ = state; }
  virtual void OpenCursor() = 0;
  virtual void CloseCursor();
  void Bind(int area) { area_ = area; }

 private:
  friend class TRdField;
  WorkAreas* engine_;
  std::string name_;
  int area_ = 0;
  DatasetState state_ = DatasetState::Inactive;
  bool bof_ = true;
  bool eof_ = true;
  bool nextReadsCurrent_ = false;   // the first Rdi next after set-to-begin
  bool priorReadsCurrent_ = false;  // the first Rdi prior after set-to-end
};

class TRdDataSet : public TRdPrimDataset {
 public:
  using TRdPrimDataset::TRdPrimDataset;

  std::string DbfFileName;
  // One text per field: name, type letter, length and decimal count, separated by
  // exactly three commas ("NAME,C,20,0").
  std::vector<std::string> DbfFields;
  bool ShowProgress = true;
  TableLanguage Language = TableLanguage::Oem;
  Notify BeforeRestore;
  Notify AfterRestore;

  bool HideDeletedRecs() const { return hideDeleted_; }
  void SetHideDeletedRecs(bool hide);

  // Field objects of the open dataset; requesting them before opening raises
  // name + ".DbfFields undefined. Set Active to TRUE".
  const std::vector<std::unique_ptr<TRdField>>& Fields() const;
  const std::vector<TDbfFieldProps>& FieldProps() const;

  // Moves to the first record whose field value matches (SearchOptions); false (and the
  // position unchanged) when none does.
  bool Locate(std::string_view fieldName, std::string_view value, SearchOptions options = {});
  // The text of resultField in the first record matching; the position is unchanged.
  std::optional<std::string> Lookup(std::string_view keyField, std::string_view value,
                                    std::string_view resultField, SearchOptions options = {});
  int RdiLocate(std::string_view fieldName, std::string_view value, SearchOptions options);
  int RdiLookup(std::string_view keyField, std::string_view value, std::string_view resultField,
                SearchOptions options, std::string& result);

  virtual bool CanModify() const { return Active(); }

 protected:
  void BuildFields();
  void CloseCursor() override;
  void ApplyHideDeleted();
  // After a change: when the current record is no longer visible, release the locks and
  // move to the next visible record (or the one before when none follows).
  void LeaveInvisibleRecord();
  // Raises EDatasetError when the dataset cannot be modified.
  void CheckCanModify(const char* command);
  // Runs search on the work area and returns to the position it had when it fails.
  bool SearchKeeping(const std::function<bool()>& search);

 private:
  friend class TRdField;
  std::vector<std::unique_ptr<TRdField>> fields_;
  std::vector<TDbfFieldProps> props_;
  bool hideDeleted_ = false;
};

class TRdCDataSet : public TRdDataSet {
 public:
  using TRdDataSet::TRdDataSet;

  bool ReadOnly = false;
  bool CanModify() const override { return Active() && !ReadOnly; }

  bool AppendRec();
  bool ReplaceRec();
  bool DeleteRec();
  bool Pack();
  // Edit state with blank field values.
  void ClearRecord();
  void Go(uint32_t n);
  void Skip(int64_t n);
  // Sequential search on the field; the position is unchanged when nothing matches.
  bool Search(std::string_view fieldName, std::string_view key, SearchOptions options = {});
  // A filter with its text (the text only describes it until dBASE expressions compile);
  // an empty filter shows every record. Moves to the first visible record.
  void SetFilterTo(std::string text, RecordFilter filter);
  // A dBASE filter expression; an empty text removes the filter, a text that does not
  // compile is reported and sets none.
  void SetFilterTo(std::string expression);
  const std::string& FilterText() const { return filterText_; }

  // Indexes of the dataset's work area (work_area_index.h); each refreshes the dataset.
  bool IndexOn(std::string_view expression, std::string_view file);
  bool SetIndexTo(std::string_view file);
  bool Find(std::string_view key);
  bool FindExact(std::string_view key);
  bool Filtered() const { return filtered_; }

  std::string Field(int n);
  int FieldCount();
  int FieldLen(int n);
  std::string SField(int n);

  bool RLock();
  bool ALock();
  bool FLock();
  bool UnLock();

  int64_t AppendFromDelimited(std::string_view file);
  int64_t CopyToDelimited(std::string_view file);

 private:
  std::string filterText_;
  bool filtered_ = false;
};

class TRdFileDataSet : public TRdCDataSet {
 public:
  using LockFailed = std::function<void(TRdFileDataSet& sender, bool& retry)>;
  using BeforeMakeIndex =
      std::function<void(TRdFileDataSet& sender, const std::string& indexFile, bool& canMake)>;
  using AfterMakeIndex = std::function<void(TRdFileDataSet& sender, const std::string& indexFile)>;

  using TRdCDataSet::TRdCDataSet;

  bool AutoFixRecCount = false;
  bool CreateIfNotFound = false;
  bool Exclusive = false;
  // Index entries "order,file,expression" and what to rebuild on opening; taken up by
  // the index files.
  TCreateIndex CreateIndex = TCreateIndex::ciNotFound;
  std::vector<std::string> IndexList;
  BeforeMakeIndex OnBeforeMakeIndex;
  AfterMakeIndex OnAfterMakeIndex;
  LockFailed OnALockFailedOnInsert;
  LockFailed OnRLockFailedOnDelete;
  LockFailed OnRLockFailedOnPost;
  LockFailed OnRLockFailedOnRestore;

  // Dataset editing: Append starts a new record (Insert state, blank values), Edit the
  // current one; Post writes through the lock wrappers, Cancel drops the changes.
  void Append();
  void Edit();
  void Post();
  void Cancel();
  void Delete();
  void Restore();  // recalls a record flagged deleted

  // Lock, run the engine command, unlock; false when the dataset cannot be modified or a
  // lock-failed handler declined the retry. Without a handler a failed lock raises
  // EDatasetError "Sperren fehlgeschlagen [Insert|Delete|Restore|Post]".
  bool s_AppendWithLock();
  bool s_DeleteWithLock();
  bool s_RestoreWithLock();
  bool s_ReplaceWithLock();

 protected:
  void OpenCursor() override;

 private:
  bool CreateTable(const std::string& path);
  // Rebuilds (as CreateIndex says, with the make-index events) and opens IndexList.
  void OpenIndexList();
  bool WithLock(const char* command, const char* operation, bool append, const LockFailed& onFailed,
                const std::function<bool()>& change);
  uint32_t insertFrom_ = 0;  // the record Append left, for Cancel
};

// The dataset of the table browser window: HideDeletedRecs off, OEM tables, writable,
// indexes rebuilt when missing, shared.
class TRdDbf final : public TRdFileDataSet {
 public:
  using TRdFileDataSet::TRdFileDataSet;
};

}  // namespace vrk1::dbf
