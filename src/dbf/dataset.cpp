// The general dataset and the table-bound dataset: opening and closing, record-level
// navigation, field objects, Locate and Lookup.
#include "dbf/dataset.h"

#include "util/code_pages.h"

namespace vrk1::dbf {

TRdPrimDataset::~TRdPrimDataset() {
  // Zero means never opened or already closed, so there is no work area to give back.
  if (area_ == 0) return;
  // A dataset that goes away gives its work area back; failures stay quiet here.
  const ScopedReporting quiet(engine_->Engine().errors, false);
  if (engine_->Select(area_)) (void)engine_->CloseArea();
}

WorkArea& TRdPrimDataset::Use(const char* command) {
  // Reports first so the engine's error state records the misuse, then throws so the caller cannot
  // go on with no area.
  if (area_ == 0) {
    const std::string detail =
        Oem("Datenbank ist nicht offen") + " [" + name_ + "." + command + "]";
    engine_->Engine().errors.Report(code::kBadExecution, detail);
    throw EDatasetError(detail);
  }
  engine_->Select(area_);
  return engine_->Area(area_);
}

void TRdPrimDataset::Raise(int code) {
  ErrorReporter& errors = engine_->Engine().errors;
  std::string text;
  // A pending engine error adds its detail; with none pending only the number is shown, for
  // example "Dataset error: 1403".
  if (code == rdi::kMissingFileName) {
    text = "Missing DbfFilename property";
  } else if (errors.ErrorPending()) {
    text = CodeText(code) + "\r\n" + errors.FetchErrorDetail();
  } else {
    text = std::to_string(code);
  }
  throw EDatasetError("Dataset error: " + text);
}

int TRdPrimDataset::Check(int result) {
  // Begin and end of file are normal navigation results and pass through unchanged; only other
  // codes throw.
  if (result != rdi::kOk && result != rdi::kBof && result != rdi::kEof) Raise(result);
  return result;
}

namespace {
// The result of a failed engine command: its error code, or 254 when none was left.
int Failed(WorkAreas& engine) {
  const int code = engine.Engine().errors.LastError();
  // Keeps a failed command from reading as success when the engine left no error code.
  return code != 0 ? code : code::kInternal;
}
}  // namespace

void TRdPrimDataset::SetActive(bool active) {
  if (active == Active()) return;
  if (active) {
    // OpenCursor must bind the work area before First, because First selects that area.
    OpenCursor();
    state_ = DatasetState::Browse;
    First();
  } else {
    CloseCursor();
    // Cleared only after CloseCursor, which still needs the area number to select it.
    area_ = 0;
    state_ = DatasetState::Inactive;
    bof_ = eof_ = true;
  }
}

void TRdPrimDataset::CloseCursor() {
  engine_->Select(area_);
  (void)engine_->CloseArea();
}

void TRdPrimDataset::Refresh() {
  const WorkArea& area = engine_->Area(area_);
  bof_ = area.Bof();
  eof_ = area.Eof();
  state_ = DatasetState::Browse;
  if (OnDataChange) OnDataChange(*this);
}

void TRdPrimDataset::First() {
  // Set-to-begin marks the next read as reading the top record, so this reads record one instead
  // of skipping past it. eof_ is set only when the table shows no record.
  Check(RdiSetToBegin());
  const int result = Check(RdiGetNextRecord());
  bof_ = true;
  eof_ = result == rdi::kEof;
  state_ = DatasetState::Browse;
  if (OnDataChange) OnDataChange(*this);
}

void TRdPrimDataset::Last() {
  // Mirrors First: set-to-end makes the following prior read stay on the bottom record.
  Check(RdiSetToEnd());
  const int result = Check(RdiGetPriorRecord());
  eof_ = true;
  bof_ = result == rdi::kBof;
  state_ = DatasetState::Browse;
  if (OnDataChange) OnDataChange(*this);
}

void TRdPrimDataset::Next() {
  // At the end Bof is left as it was and the position stays on the last record, as
  // RdiGetNextRecord steps back onto it.
  if (Check(RdiGetNextRecord()) == rdi::kEof) {
    eof_ = true;
  } else {
    bof_ = eof_ = false;
  }
  state_ = DatasetState::Browse;
  if (OnDataChange) OnDataChange(*this);
}

void TRdPrimDataset::Prior() {
  if (Check(RdiGetPriorRecord()) == rdi::kBof) {
    bof_ = true;
  } else {
    bof_ = eof_ = false;
  }
  state_ = DatasetState::Browse;
  if (OnDataChange) OnDataChange(*this);
}

int TRdPrimDataset::MoveBy(int distance) {
  int moved = 0;
  // Counts only moves that landed on a record. For example, from record 3 of 5, MoveBy(5) reaches
  // 4 and 5, then the third Next hits Eof and ends the loop, returning 2.
  for (; distance > 0 && !eof_; --distance) {
    Next();
    if (!eof_) ++moved;
  }
  for (; distance < 0 && !bof_; ++distance) {
    Prior();
    if (!bof_) --moved;
  }
  return moved;
}

uint32_t TRdPrimDataset::RecNo() {
  return Use("RecNo").RecNo();
}

uint32_t TRdPrimDataset::RecordCount() {
  uint32_t count = 0;
  // Succeeds only when the engine's last error code is 0; any other code raises in Check.
  Check(RdiGetRecordCount(count));
  return count;
}

void TRdPrimDataset::GotoBookmark(uint32_t bookmark) {
  // An out-of-range bookmark returns Eof, which Check lets through, so it is raised here
  // explicitly.
  if (Check(RdiSetToBookmark(bookmark)) != rdi::kOk) Raise(rdi::kEof);
  Refresh();
}

int TRdPrimDataset::RdiSetToBegin() {
  Use("RdiSetToBegin");
  if (!engine_->GoTop()) return Failed(*engine_);
  // The next read must not skip, and a stale prior flag from an earlier set-to-end is dropped.
  nextReadsCurrent_ = true;
  priorReadsCurrent_ = false;
  return rdi::kOk;
}

int TRdPrimDataset::RdiSetToEnd() {
  Use("RdiSetToEnd");
  if (!engine_->GoBottom()) return Failed(*engine_);
  priorReadsCurrent_ = true;
  nextReadsCurrent_ = false;
  return rdi::kOk;
}

int TRdPrimDataset::RdiGetRecordCount(uint32_t& count) {
  Use("RdiGetRecordCount");
  count = engine_->RecCount();
  return engine_->Engine().errors.LastError();
}

int TRdPrimDataset::RdiForceReread() {
  Use("RdiForceReread");
  return engine_->Skip(0) ? rdi::kOk : Failed(*engine_);
}

int TRdPrimDataset::RdiInitRecord() {
  Use("RdiInitRecord");
  return engine_->ClearRecord() ? rdi::kOk : Failed(*engine_);
}

int TRdPrimDataset::RdiGetRecord() {
  return Use("RdiGetRecord").Eof() ? rdi::kEof : rdi::kOk;
}

int TRdPrimDataset::RdiGetNextRecord() {
  const WorkArea& area = Use("RdiGetNextRecord");
  priorReadsCurrent_ = false;
  // The first next after set-to-begin reports the current record. Every other call skips forward,
  // and when it runs off the end it steps back, so the area stays on the last record while the
  // result is Eof.
  if (nextReadsCurrent_) {
    nextReadsCurrent_ = false;
    return area.Eof() ? rdi::kEof : rdi::kOk;
  }
  if (area.Eof()) return rdi::kEof;
  if (!engine_->Skip(1)) return Failed(*engine_);
  if (!area.Eof()) return rdi::kOk;
  // Past the last record: back onto it.
  return engine_->Skip(-1) ? rdi::kEof : Failed(*engine_);
}

int TRdPrimDataset::RdiGetPriorRecord() {
  const WorkArea& area = Use("RdiGetPriorRecord");
  nextReadsCurrent_ = false;
  if (priorReadsCurrent_) {
    priorReadsCurrent_ = false;
    return area.Eof() ? rdi::kBof : rdi::kOk;
  }
  // On an empty table there is nothing to step back onto, so Bof is returned without moving.
  if (area.Table().RecordCount() == 0) return rdi::kBof;
  if (!engine_->Skip(-1)) return Failed(*engine_);
  return area.Bof() ? rdi::kBof : rdi::kOk;
}

int TRdPrimDataset::RdiSetToBookmark(uint32_t bookmark) {
  Use("RdiSetToBookmark");
  // Bookmarks are record numbers from 1 to RecCount; 0 or anything beyond gives Eof without
  // moving.
  if (bookmark < 1 || bookmark > engine_->RecCount()) return rdi::kEof;
  return engine_->Go(bookmark) ? rdi::kOk : Failed(*engine_);
}

// --- TRdDataSet ---------------------------------------------------------------------

void TRdDataSet::BuildFields() {
  fields_.clear();
  props_.clear();
  const WorkArea& area = Use("Fields");
  // Field objects take 1-based field numbers, matching the engine's field numbering.
  int n = 0;
  for (const FieldDef& def : area.Table().Fields()) {
    ++n;
    TDbfFieldProps props{def.name, def.type, def.length, def.decimals};
    // The properties are copied here before being moved into the field object, so props_ and
    // fields_ stay in the same order.
    props_.push_back(props);
    switch (SlotKindOf(def)) {
      case SlotKind::Text:
        fields_.push_back(std::make_unique<TRdStringField>(*this, n, std::move(props)));
        break;
      case SlotKind::Date:
        fields_.push_back(std::make_unique<TRdDateField>(*this, n, std::move(props)));
        break;
      case SlotKind::Real:
        fields_.push_back(std::make_unique<TRdFloatField>(*this, n, std::move(props)));
        break;
      case SlotKind::Integer:
        fields_.push_back(std::make_unique<TRdIntegerField>(*this, n, std::move(props)));
        break;
      case SlotKind::Logical:
        fields_.push_back(std::make_unique<TRdBooleanField>(*this, n, std::move(props)));
        break;
      case SlotKind::Memo:
        fields_.push_back(std::make_unique<TRdMemoField>(*this, n, std::move(props)));
        break;
    }
  }
}

void TRdDataSet::CloseCursor() {
  // The field objects are dropped before the area closes, so none outlives the area it reads.
  fields_.clear();
  props_.clear();
  TRdPrimDataset::CloseCursor();
}

const std::vector<std::unique_ptr<TRdField>>& TRdDataSet::Fields() const {
  if (!Active()) throw EDatasetError(Name() + ".DbfFields undefined. Set Active to TRUE");
  return fields_;
}

const std::vector<TDbfFieldProps>& TRdDataSet::FieldProps() const {
  if (!Active()) throw EDatasetError(Name() + ".DbfFields undefined. Set Active to TRUE");
  return props_;
}

void TRdDataSet::SetHideDeletedRecs(bool hide) {
  // Kept while inactive so the setting exists before opening; an open dataset applies it at once
  // and refreshes.
  hideDeleted_ = hide;
  if (!Active()) return;
  ApplyHideDeleted();
  Refresh();
}

void TRdDataSet::ApplyHideDeleted() {
  Use("HideDeletedRecs");
  (void)Engine().SetIgnoreDel(hideDeleted_);
}

void TRdDataSet::CheckCanModify(const char* command) {
  if (!CanModify()) {
    throw EDatasetError("Dataset error: " + CodeText(code::kBadExecution) + "[" + Name() + "." +
                        command + "]");
  }
}

void TRdDataSet::LeaveInvisibleRecord() {
  const WorkArea& area = Use("LeaveInvisibleRecord");
  // Nothing to do at end of file, with no record, or when the record is still visible.
  if (area.Eof() || area.RecNo() == 0 || area.Visible()) return;
  WorkAreas& engine = Engine();
  (void)engine.Unlock();
  const uint32_t left = area.RecNo();
  (void)engine.Skip(1);
  // No visible record follows, so it returns to the left record and steps back to the previous
  // visible one.
  if (area.Eof()) {
    (void)engine.Go(left);
    (void)engine.Skip(-1);
  }
}

bool TRdDataSet::SearchKeeping(const std::function<bool()>& search) {
  const WorkArea& area = Use("Search");
  WorkAreas& engine = Engine();
  const uint32_t home = area.RecNo();
  const bool wasEof = area.Eof();
  if (search()) return true;
  // On a record before the search it goes back to that record. At end of file it goes to the
  // bottom and skips past it, restoring Eof. Record 0 leaves the position as the search left it.
  if (home > 0 && !wasEof) {
    (void)engine.Go(home);
  } else if (home > 0 && engine.GoBottom() && !area.Eof()) {
    (void)engine.Skip(1);
  }
  return false;
}

int TRdDataSet::RdiLocate(std::string_view fieldName, std::string_view value,
                          SearchOptions options) {
  const WorkArea& area = Use("RdiLocate");
  const int n = area.Table().FieldNo(fieldName);
  // Field number 0 means the name is unknown; this reports Eof without searching.
  if (n == 0) return rdi::kEof;
  return SearchKeeping([&] { return Engine().Search(n, value, options); }) ? rdi::kOk : rdi::kEof;
}

int TRdDataSet::RdiLookup(std::string_view keyField, std::string_view value,
                          std::string_view resultField, SearchOptions options,
                          std::string& result) {
  const WorkArea& area = Use("RdiLookup");
  const int key = area.Table().FieldNo(keyField);
  const int wanted = area.Table().FieldNo(resultField);
  if (key == 0 || wanted == 0) return rdi::kEof;
  bool found = false;
  (void)SearchKeeping([&] {
    found = Engine().Search(key, value, options);
    if (found) result = Engine().SField(wanted);
    // Returning false makes SearchKeeping restore the position even after a match, once the result
    // is read.
    return false;  // always back to where it was
  });
  return found ? rdi::kOk : rdi::kEof;
}

bool TRdDataSet::Locate(std::string_view fieldName, std::string_view value, SearchOptions options) {
  const bool found = Check(RdiLocate(fieldName, value, options)) == rdi::kOk;
  // Only a match moves the dataset, so the flags are refreshed and OnDataChange fires only then.
  if (found) Refresh();
  return found;
}

std::optional<std::string> TRdDataSet::Lookup(std::string_view keyField, std::string_view value,
                                              std::string_view resultField, SearchOptions options) {
  std::string result;
  // An unknown field or no match gives nullopt; other engine failures raise in Check.
  if (Check(RdiLookup(keyField, value, resultField, options, result)) != rdi::kOk) {
    return std::nullopt;
  }
  return result;
}

}  // namespace vrk1::dbf
