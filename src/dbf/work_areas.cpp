// Work areas: selecting, opening and closing, movement and field information.
#include "dbf/work_areas.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "dbf/engine_files.h"
#include "util/code_pages.h"
#include "util/strings.h"

namespace vrk1::dbf {
namespace {

// Right-justifies text in width characters; a text too wide gives width "*".
std::string RightJustified(std::string_view text, int width) {
  // A negative width counts as 0. Example: "12" in width 5 gives "   12", and "123456" in width 5
  // gives "*****".
  const auto w = static_cast<size_t>(std::max(width, 0));
  if (text.size() > w) return std::string(w, '*');
  return std::string(w - text.size(), ' ') + std::string(text);
}

struct ParsedUse {
  std::string name;
  std::string alias;
  bool exclusive = false;
};

// "name [EXCLUSIVE] [ALIAS alias]", option words in any case and order.
ParsedUse ParseUse(std::string_view command) {
  ParsedUse use;
  std::string rest(command);
  const std::string upper = Upper(rest);
  // " ALIAS " needs a blank on both sides, so it cannot open the command. The alias is the next
  // word without blanks. Example: "cust alias c1 exclusive" gives alias c1, and the rest is "cust
  // exclusive".
  const size_t aliasAt = upper.find(" ALIAS ");
  if (aliasAt != std::string::npos) {
    size_t begin = aliasAt + 7;
    while (begin < rest.size() && rest[begin] == ' ') ++begin;
    size_t end = begin;
    while (end < rest.size() && rest[end] != ' ') ++end;
    use.alias = rest.substr(begin, end - begin);
    // The erase runs from the blank before ALIAS to the end of the alias word.
    rest.erase(aliasAt, end - aliasAt);
  }
  // The text is uppercased again because the erase has shifted the positions.
  const std::string upperRest = Upper(rest);
  const size_t exclusiveAt = upperRest.find(" EXCLUSIVE");
  if (exclusiveAt != std::string::npos) {
    use.exclusive = true;
    // 10 is the length of " EXCLUSIVE". Only its first occurrence is removed.
    rest.erase(exclusiveAt, 10);
  }
  use.name = Trim(rest);
  return use;
}

}  // namespace

bool WorkArea::Visible() const {
  // Deleted records are hidden only while ignoreDeleted_ is on. After that, the filter, if there
  // is one, decides.
  if (ignoreDeleted_ && Deleted()) return false;
  return !filter_ || filter_(*this);
}

WorkAreas::WorkAreas(EngineContext& engine) : engine_(&engine) {
  // Area n is stored at index n - 1. Each area exists whether or not a table is open in it.
  for (int n = 1; n <= kAreaCount; ++n)
    areas_[static_cast<size_t>(n - 1)] = std::make_unique<WorkArea>(n);
}

bool WorkAreas::Fail(int code, std::string detail) {
  // Fail always returns false, so callers can return its result directly.
  engine_->errors.Report(code, std::move(detail));
  return false;
}

WorkArea* WorkAreas::Need(const char* tag) {
  // Clearing first makes the error state describe only this command.
  ClearError();
  WorkArea& area = CurrentArea();
  if (area.IsOpen()) return &area;
  Fail(code::kNoTableOpen, Oem("Keine Datenbank (bzw.kein Arbeitsbereich) geöffnet. [") + tag +
                               "]  WorkArea = " + std::to_string(current_));
  return nullptr;
}

bool WorkAreas::Select(int n) {
  ClearError();
  // 0 is accepted: it picks the lowest-numbered empty area below.
  if (n < 0 || n > kAreaCount) {
    return Fail(code::kBadParameter,
                Oem("Ungültiger Arbeitsbereich = [Select(") + std::to_string(n) + ")]");
  }
  if (n > 0) {
    current_ = n;
    return true;
  }
  for (int i = 1; i <= kAreaCount; ++i) {
    if (!Area(i).IsOpen()) {
      current_ = i;
      return true;
    }
  }
  return Fail(code::kBadParameter, "Kein Arbeitsbereich frei [Select(0)]");
}

bool WorkAreas::Use(std::string_view command, uint8_t* buffer, size_t size, UseOptions options) {
  ClearError();
  // Buffer and size must both be given or both be absent; one without the other is refused.
  if ((buffer == nullptr) != (size == 0)) {
    return Fail(code::kBadParameter, Oem("Puffer ist NIL oder Größe ist Null beim Öffnen von ") +
                                         std::string(command) + " [USE]");
  }
  ParsedUse use = ParseUse(command);
  WorkArea& area = CurrentArea();
  // The current table is closed before the alias and file checks, so a USE that fails leaves the
  // area empty.
  if (area.IsOpen() && !CloseArea()) return false;
  // The default alias is the file's base name in upper case. Either kind of alias is cut to
  // kMaxAlias characters.
  std::string alias = use.alias.empty() ? Upper(BaseName(use.name)) : use.alias;
  alias = alias.substr(0, kMaxAlias);
  for (int n = 1; n <= kAreaCount; ++n) {
    const WorkArea& other = Area(n);
    // Aliases are compared in upper case, so two aliases that differ only in case clash.
    if (other.IsOpen() && Upper(other.alias_) == Upper(alias)) {
      return Fail(code::kBadParameter, "Alias-Name \"" + alias + "\" bereits benutzt.");
    }
  }
  std::optional<TableFile> table = TableFile::Open(
      *engine_, use.name, OpenOptions{use.exclusive, options.readOnly, options.language});
  if (!table) return false;
  FieldBlockLayout layout(table->Fields());
  // A caller's block must match the layout size exactly. The engine's own block is sized to fit
  // below.
  if (buffer != nullptr && size != layout.Size()) {
    return Fail(code::kBadBufferSize, Oem("Ungleiche Puffer- und Datensatzgröße der Datenbank: ") +
                                          table->FileName() +
                                          " [USE()] Record Size=" + std::to_string(layout.Size()) +
                                          ", Buffer Size=" + std::to_string(size));
  }
  // The area changes only after the open and every check have succeeded.
  area.table_.emplace(std::move(*table));
  area.table_->SetAreaNumber(area.number_);
  area.alias_ = std::move(alias);
  area.layout_ = std::move(layout);
  if (buffer != nullptr) {
    area.ownBlock_.clear();
    area.block_ = buffer;
  } else {
    area.ownBlock_.assign(area.layout_.Size(), 0);
    area.block_ = area.ownBlock_.data();
  }
  // The block starts zeroed whichever side owns it. TopOf then fills it from the first visible
  // record or blanks it.
  std::memset(area.block_, 0, area.layout_.Size());
  area.ignoreDeleted_ = false;
  area.filter_ = {};
  area.locateCondition_ = {};
  // A new table starts with no indexes, no filter, no Locate condition and deleted records shown.
  area.indexes_.clear();
  area.controlling_ = nullptr;
  return TopOf(area);
}

bool WorkAreas::CloseArea() {
  ClearError();
  WorkArea& area = CurrentArea();
  if (!area.IsOpen()) return true;
  // The area is emptied before Close's result is returned, so it is empty even when Close fails.
  area.controlling_ = nullptr;
  area.indexes_.clear();
  const bool ok = area.table_->Close();
  area.table_.reset();
  area.alias_.clear();
  area.ownBlock_.clear();
  area.block_ = nullptr;
  area.filter_ = {};
  area.locateCondition_ = {};
  area.recNo_ = 0;
  // An empty area reports record 0 with both begin and end of file set.
  area.bof_ = area.eof_ = true;
  return ok;
}

// --- Reading and stepping -----------------------------------------------------------

bool WorkAreas::ReadInto(WorkArea& area, uint32_t n, ReadMode mode) {
  // The record goes from the table into values_ and then into the block, so both match recNo_.
  if (!area.table_->ReadRecord(n, mode)) return false;
  area.table_->Unpack(area.values_);
  area.layout_.Store(area.values_, area.block_);
  area.recNo_ = n;
  return true;
}

void WorkAreas::BlankValues(WorkArea& area) {
  // A blank record buffer unpacks to each field's empty value, which is then stored into the
  // block.
  area.table_->BlankBuffer();
  area.table_->Unpack(area.values_);
  area.layout_.Store(area.values_, area.block_);
}

void WorkAreas::BlankAtEof(WorkArea& area) {
  const uint32_t count = area.table_->RecordCount();
  // At end of file RecNo is one past the last record, e.g. 10 records give 11; an empty table
  // gives 0.
  area.recNo_ = count == 0 ? 0 : count + 1;
  area.eof_ = true;
  BlankValues(area);
}

uint32_t WorkAreas::StepFrom(WorkArea& area, uint32_t record, bool forward) {
  const uint32_t count = area.table_->RecordCount();
  // 0 means no record. As input it means before the first record (forward) or after the last
  // (backward); as output it means the order has run out.
  if (count == 0) return 0;
  AreaIndex* index = area.controlling_;
  if (forward) {
    if (record == 0) return index != nullptr ? index->First(area) : 1;
    if (index != nullptr) return index->Next(area, record);
    // In file order with 5 records, forward from 5 gives 0 and forward from 0 gives 1.
    return record < count ? record + 1 : 0;
  }
  // Backward from 0 or from past the count starts at the last record, so stepping back from end of
  // file reaches the bottom.
  if (record == 0 || record > count) return index != nullptr ? index->Last(area) : count;
  if (index != nullptr) return index->Prior(area, record);
  return record - 1;
}

int WorkAreas::SeekVisible(WorkArea& area, uint32_t start, bool forward) {
  for (uint32_t r = start; r != 0; r = StepFrom(area, r, forward)) {
    // Hidden records are still read into the block, so on 0 the block holds the last record tried
    // until the caller blanks it.
    if (!ReadInto(area, r)) return -1;
    if (area.Visible()) return 1;
  }
  return 0;
}

bool WorkAreas::TopOf(WorkArea& area) {
  const int found = SeekVisible(area, StepFrom(area, 0, true), true);
  if (found < 0) return false;
  // With no visible record, bof is set and BlankAtEof sets eof, so both are true.
  area.bof_ = found == 0;
  area.eof_ = false;
  if (found == 0) BlankAtEof(area);
  return true;
}

bool WorkAreas::BottomOf(WorkArea& area) {
  const int found = SeekVisible(area, StepFrom(area, 0, false), false);
  if (found < 0) return false;
  // As in TopOf: with no visible record the area is at both begin and end of file.
  area.bof_ = found == 0;
  area.eof_ = false;
  if (found == 0) BlankAtEof(area);
  return true;
}

bool WorkAreas::SkipIn(WorkArea& area, int64_t n) {
  const uint32_t count = area.table_->RecordCount();
  // SKIP 0 reads the current record again from the file. At end of file or on an empty table it
  // blanks the block.
  if (n == 0) {
    if (count == 0 || area.eof_) {
      BlankValues(area);
      return true;
    }
    return ReadInto(area, area.recNo_, ReadMode::Fresh);
  }
  // Moving forward from end of file is an error while the table has records.
  if (n > 0 && area.eof_ && count > 0) {
    return Fail(code::kOutOfRange, "Datenbank " + Quoted(area) + " ist hinter EOF. [SKIP]");
  }
  if (count == 0) {
    area.bof_ = area.eof_ = true;
    return Fail(code::kOutOfRange, "Datenbank " + Quoted(area) + " ist leer. [SKIP]");
  }
  const bool forward = n > 0;
  // For negative n, -(n+1)+1 avoids negating the lowest int64 value. Example: n = -3 gives 2 + 1 =
  // 3 steps.
  uint64_t remaining = forward ? static_cast<uint64_t>(n) : static_cast<uint64_t>(-(n + 1)) + 1;
  // From end of file, current 0 makes the first backward step land on the last record.
  uint32_t current = area.eof_ ? 0 : area.recNo_;
  while (remaining > 0) {
    const uint32_t next = StepFrom(area, current, forward);
    if (next == 0) {
      // Running past the end going forward leaves the area at end of file without an error.
      if (forward) {
        area.bof_ = false;
        BlankAtEof(area);
        return true;
      }
      // Ran out backward: begin of file, on the first visible record.
      const int found = SeekVisible(area, StepFrom(area, 0, true), true);
      if (found < 0) return false;
      area.bof_ = true;
      area.eof_ = false;
      if (found == 0) BlankAtEof(area);
      return true;
    }
    if (!ReadInto(area, next)) return false;
    current = next;
    // Only visible records use up the count; hidden records are passed over.
    if (area.Visible()) --remaining;
  }
  area.bof_ = area.eof_ = false;
  return true;
}

bool WorkAreas::CatchUp(WorkArea& area) {
  // The record count is read again only when locks are active, since only then can other programs
  // have appended records.
  return !area.table_->LocksActive() || area.table_->RefreshRecordCount();
}

bool WorkAreas::GoTop() {
  WorkArea* area = Need("GoTop");
  return area != nullptr && CatchUp(*area) && TopOf(*area);
}

bool WorkAreas::GoBottom() {
  WorkArea* area = Need("GoBottom");
  return area != nullptr && CatchUp(*area) && BottomOf(*area);
}

bool WorkAreas::Go(uint32_t n) {
  WorkArea* area = Need("Go");
  if (area == nullptr) return false;
  // A refresh is needed only for a record number beyond the known count.
  if (n > area->table_->RecordCount() && !CatchUp(*area)) return false;
  if (!ReadInto(*area, n, ReadMode::Fresh)) return false;
  // Go does not check visibility, so a deleted or filtered-out record can become current.
  area->bof_ = area->eof_ = false;
  return true;
}

bool WorkAreas::Skip(int64_t n) {
  WorkArea* area = Need("SKIP");
  return area != nullptr && SkipIn(*area, n);
}

bool WorkAreas::Eof() {
  WorkArea* area = Need("EOF");
  // With no table open, Eof and Bof report true after the error.
  return area == nullptr || area->eof_;
}

bool WorkAreas::Bof() {
  WorkArea* area = Need("BOF");
  return area == nullptr || area->bof_;
}

uint32_t WorkAreas::RecNo() {
  WorkArea* area = Need("RecNo");
  return area != nullptr ? area->recNo_ : 0;
}

uint32_t WorkAreas::RecCount() {
  WorkArea* area = Need("RecCount");
  if (area == nullptr || !CatchUp(*area)) return 0;
  return area->table_->RecordCount();
}

uint32_t WorkAreas::RecSize() {
  WorkArea* area = Need("RecSize");
  return area != nullptr ? area->table_->RecordLength() : 0;
}

bool WorkAreas::Deleted() {
  WorkArea* area = Need("Deleted");
  return area != nullptr && area->Deleted();
}

// --- Fields ---------------------------------------------------------------------------

int WorkAreas::FieldCount() {
  WorkArea* area = Need("FieldCount");
  return area != nullptr ? static_cast<int>(area->table_->Fields().size()) : 0;
}

std::string WorkAreas::Field(int n) {
  WorkArea* area = Need("Field");
  if (area == nullptr || n < 1 || n > static_cast<int>(area->table_->Fields().size())) return {};
  return area->table_->Fields()[static_cast<size_t>(n - 1)].name;
}

int WorkAreas::FieldNo(std::string_view name) {
  WorkArea* area = Need("FieldNo");
  return area != nullptr ? area->table_->FieldNo(name) : 0;
}

char WorkAreas::FieldType(int n) {
  WorkArea* area = Need("FieldType");
  if (area == nullptr || n < 1 || n > static_cast<int>(area->table_->Fields().size())) return ' ';
  return area->table_->Fields()[static_cast<size_t>(n - 1)].type;
}

int WorkAreas::FieldLen(int n) {
  WorkArea* area = Need("FieldLen");
  if (area == nullptr || n < 1 || n > static_cast<int>(area->table_->Fields().size())) return 0;
  return area->table_->Fields()[static_cast<size_t>(n - 1)].length;
}

int WorkAreas::FieldDec(int n) {
  WorkArea* area = Need("FieldDec");
  if (area == nullptr || n < 1 || n > static_cast<int>(area->table_->Fields().size())) return 0;
  return area->table_->Fields()[static_cast<size_t>(n - 1)].decimals;
}

uint8_t* WorkAreas::FieldAddress(int n) {
  WorkArea* area = Need("FieldAddress");
  // n = 0 is valid and gives the deletion flag's offset. The range is checked against the layout's
  // slot count.
  if (area == nullptr || n < 0 || n > static_cast<int>(area->layout_.FieldCount())) return nullptr;
  return area->block_ + area->layout_.Offset(static_cast<size_t>(n));
}

std::string WorkAreas::FieldTextOf(WorkArea& area, int n) const {
  // Callers keep n within 1..field count. The slot number equals n because slot 0 is the deletion
  // flag.
  const FieldDef& def = area.table_->Fields()[static_cast<size_t>(n - 1)];
  const auto slot = static_cast<size_t>(n);
  char text[640];
  switch (area.layout_.Kind(slot)) {
    case SlotKind::Text:
    case SlotKind::Date:
      return area.Text(slot);
    case SlotKind::Real: {
      // Example: 3.5 with 2 decimals and length 6 gives "3.50", then "3,50" when the separator is
      // a comma, then "  3,50" after justifying. A failed conversion gives length stars.
      const auto result = std::to_chars(text, text + sizeof text, area.Real(slot),
                                        std::chars_format::fixed, def.decimals);
      if (result.ec != std::errc()) return std::string(static_cast<size_t>(def.length), '*');
      std::string number(text, result.ptr);
      std::replace(number.begin(), number.end(), '.', engine_->settings.decimalSeparator);
      return RightJustified(number, def.length);
    }
    case SlotKind::Integer: {
      // A value wider than the field becomes stars through RightJustified.
      const auto result = std::to_chars(text, text + sizeof text, area.Integer(slot));
      return RightJustified(std::string_view(text, static_cast<size_t>(result.ptr - text)),
                            def.length);
    }
    case SlotKind::Logical:
      return std::string(
          1, area.Logical(slot) ? engine_->settings.logicalTrue : engine_->settings.logicalFalse);
    case SlotKind::Memo:
      // "Memo" in capitals means the field holds a nonzero block number; lower case means the memo
      // is empty.
      return area.Integer(slot) != 0 ? "Memo" : "memo";
  }
  return {};
}

std::string WorkAreas::SField(int n) {
  WorkArea* area = Need("SField");
  if (area == nullptr || n < 1 || n > static_cast<int>(area->table_->Fields().size())) return {};
  return FieldTextOf(*area, n);
}

bool WorkAreas::FieldWellFormed(int n) {
  WorkArea* area = Need("SField");
  if (area == nullptr || n < 1 || n > static_cast<int>(area->table_->Fields().size())) return true;
  const FieldDef& def = area->table_->Fields()[static_cast<size_t>(n - 1)];
  // Only N and F fields are checked. Every other type counts as well formed.
  if (def.type != 'N' && def.type != 'F') return true;
  // The record buffer holds the stored bytes of the record last read.
  if (area->table_->RecNo() != area->recNo_) return true;
  return WellFormedNumber(area->table_->FieldText(static_cast<size_t>(n - 1)), def.decimals == 0);
}

}  // namespace vrk1::dbf
