// Work areas: the sequential commands (Search, Locate, Continue, Count, Sum) and bulk
// copying between tables and delimited text files.
#include <charconv>
#include <cstring>
#include <numeric>
#include <optional>

#include "dbf/work_areas.h"
#include "util/code_pages.h"
#include "util/platform/file_writer.h"
#include "util/platform/line_reader.h"
#include "util/platform/vector_registers.h"
#include "util/strings.h"

namespace vrk1::dbf {
namespace {

// A value from its stored form (as the table file and delimited files hold it).
void AssignStored(FieldValue& value, const FieldDef& def, std::string_view stored,
                  DateFormat format) {
  // The kind comes from the target field's definition, so the same stored text is read differently
  // by each kind of field.
  switch (SlotKindOf(def)) {
    case SlotKind::Text:
      // Text longer than the field is cut to def.length. Shorter text is kept as it is.
      value.text.assign(stored.substr(0, static_cast<size_t>(def.length)));
      break;
    case SlotKind::Date: {
      // Blanks are trimmed and the text is padded back to 8 with blanks, so an empty stored date
      // reaches FormatDate as eight blanks.
      std::string ymd(TrimView(stored));
      ymd.resize(8, ' ');
      value.text = FormatDate(ymd, format);
      break;
    }
    case SlotKind::Real:
      value.real = ParseReal(stored);
      break;
    case SlotKind::Integer:
      value.integer = ParseInteger(stored);
      break;
    case SlotKind::Logical: {
      const std::string_view t = TrimLeftView(stored);
      // Only a first non-blank character T, t, Y or y gives true. Empty, all-blank or any other
      // text gives false.
      value.logical = !t.empty() && (t[0] == 'T' || t[0] == 't' || t[0] == 'Y' || t[0] == 'y');
      break;
    }
    case SlotKind::Memo:
      // A memo value is left as the caller set it; AppendFrom copies memo blocks itself.
      break;
  }
}

// One line of a delimited file split into fields; quoted fields lose their quotes (a
// doubled quote inside stands for one), unquoted ones their surrounding blanks.
std::vector<std::string> SplitDelimited(std::string_view line) {
  // Examples: "a""b",3 gives a"b and 3; a, gives a and an empty second field; an empty line gives
  // one empty field.
  std::vector<std::string> fields;
  size_t i = 0;
  for (;;) {
    std::string field;
    while (i < line.size() && line[i] == ' ') ++i;
    if (i < line.size() && line[i] == '"') {
      ++i;
      // A quote that is never closed takes the rest of the line as the field.
      while (i < line.size()) {
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          // Anything after the closing quote up to the next comma is skipped, so "ab"cd,1 gives ab
          // and 1.
          ++i;
          break;
        }
        field += line[i++];
      }
      while (i < line.size() && line[i] != ',') ++i;
    } else {
      // The last field has no comma, so find returns npos and min clips the end to the line's
      // length.
      const size_t end = std::min(line.find(',', i), line.size());
      field.assign(TrimRightView(line.substr(i, end - i)));
      i = end;
    }
    fields.push_back(std::move(field));
    // i stands on a comma or past the end here. Each comma opens one more field, so a trailing
    // comma adds an empty last field.
    if (i >= line.size()) break;
    ++i;  // the comma
  }
  return fields;
}

}  // namespace

SearchOptions SearchOptions::Parse(std::string_view words) {
  const std::string upper = Upper(words);
  SearchOptions options;
  // Each word is found as a substring of the uppercased text, so any case works. When CONTAINED
  // and EXACT are both set, CONTAINED decides because Search tests it first.
  options.noCase = upper.find("NOCASE") != std::string::npos;
  options.exact = upper.find("EXACT") != std::string::npos;
  options.contained = upper.find("CONTAINED") != std::string::npos;
  return options;
}

bool WorkAreas::ScanFrom(WorkArea& area, uint32_t start, const RecordFilter& condition,
                         const std::function<bool(const ScannedRecord&)>& candidate) {
  // record views the table's record buffer, so every ReadRecord below changes what candidate sees
  // without making a new object.
  const ScannedRecord record(*area.table_, engine_->settings);
  // StepFrom returns 0 after the last record in the current order, which ends the loop.
  for (uint32_t r = start; r != 0; r = StepFrom(area, r, true)) {
    if (candidate) {
      // Records the buffer alone rules out are never unpacked whole.
      if (!area.table_->ReadRecord(r, ReadMode::Sequential)) return false;
      if (!candidate(record)) continue;
    }
    // Only records that pass candidate are unpacked into the field-value block that Visible and
    // condition read.
    if (!ReadInto(area, r)) return false;
    if (area.Visible() && (!condition || condition(area))) {
      area.bof_ = area.eof_ = false;
      return true;
    }
  }
  // When nothing is found, the area ends at end of file with a blank block, not on the last record
  // checked.
  area.bof_ = false;
  BlankAtEof(area);
  return false;
}

bool WorkAreas::Search(int n, std::string_view key, SearchOptions options, uint32_t after) {
  WorkArea* area = Need("Search");
  if (area == nullptr) return false;
  // n counts fields from 1.
  if (n < 1 || n > static_cast<int>(area->table_->Fields().size())) {
    return Fail(code::kBadParameter, "Feld Nr. " + std::to_string(n) + " [Search]");
  }
  // With NOCASE both key and value are uppercased. The key keeps its blanks; only the value loses
  // its leading blanks. Example: value "  Miller", key "mil": "  MILLER" trims to "MILLER", whose
  // first 3 characters equal "MIL".
  const std::string wanted = options.noCase ? Upper(key) : std::string(key);
  const auto matchesText = [&wanted, options](std::string_view value) {
    std::string upper;
    // The assignment makes value view the local upper, which lives until the lambda returns.
    if (options.noCase) value = upper = Upper(value);
    const std::string_view v = TrimLeftView(value);
    if (options.contained) return v.find(wanted) != std::string_view::npos;
    if (options.exact) return TrimRightView(v) == TrimRightView(TrimLeftView(wanted));
    return v.substr(0, wanted.size()) == wanted;
  };
  const auto matches = [this, n, &matchesText](const WorkArea& a) {
    return matchesText(FieldTextOf(const_cast<WorkArea&>(a), n));
  };
  // A character field's stored bytes are its text; the others are made texts first.
  const bool stored = area->layout_.Kind(static_cast<size_t>(n)) == SlotKind::Text;
  // Non-text fields are formatted from the buffer the same way SField shows them, so candidate
  // holds wherever matches does, as ScanFrom requires.
  const auto candidate = [n, stored, &matchesText](const ScannedRecord& record) {
    return stored ? matchesText(record.StoredText(n)) : matchesText(record.FieldText(n));
  };
  // When after is 0, StepFrom starts at the first record in the current order; otherwise the scan
  // starts at the record that follows after.
  return ScanFrom(*area, StepFrom(*area, after, true), matches, candidate);
}

bool WorkAreas::Locate(RecordFilter condition) {
  WorkArea* area = Need("Locate");
  if (area == nullptr) return false;
  // The condition is kept in the area so that Continue can repeat it. The next Locate replaces it,
  // and USE and CloseArea clear it.
  area->locateCondition_ = std::move(condition);
  return ScanFrom(*area, StepFrom(*area, 0, true), area->locateCondition_);
}

bool WorkAreas::Continue() {
  WorkArea* area = Need("Continue");
  // Continue finds nothing without an earlier Locate, or once a scan has reached end of file.
  if (area == nullptr || !area->locateCondition_ || area->eof_) return false;
  return ScanFrom(*area, StepFrom(*area, area->recNo_, true), area->locateCondition_);
}

uint32_t WorkAreas::Count(const RecordFilter& condition) {
  WorkArea* area = Need("Count");
  if (area == nullptr) return 0;
  uint32_t count = 0;
  // Each pass starts after the record found last, so each matching visible record counts once and
  // the loop stops at end of file.
  for (bool found = ScanFrom(*area, StepFrom(*area, 0, true), condition); found;
       found = ScanFrom(*area, StepFrom(*area, area->recNo_, true), condition)) {
    ++count;
  }
  return count;
}

bool WorkAreas::RecordOrder(WorkArea& area, std::vector<uint32_t>* records) {
  // Without a controlling index the order is the file order, e.g. 3 records give 1, 2, 3.
  if (area.controlling_ != nullptr) return area.controlling_->RecordsInOrder(area, records);
  records->resize(area.table_->RecordCount());
  std::iota(records->begin(), records->end(), 1u);
  return true;
}

uint32_t WorkAreas::ForEachRecord(const std::function<bool(const ScannedRecord&)>& visit) {
  // Records this far ahead in an index order are fetched while the current one is read.
  constexpr size_t kFetchedAhead = 8;
  WorkArea* area = Need("ForEachRecord");
  platform::CleanVectorRegisters();
  std::vector<uint32_t> order;
  // The record count is refreshed first, so records appended elsewhere to a shared table are
  // included.
  if (area == nullptr || !CatchUp(*area) || !RecordOrder(*area, &order)) return 0;
  TableFile& table = *area->table_;
  const bool jumps = area->controlling_ != nullptr;
  const ScannedRecord record(table, engine_->settings);
  uint32_t visited = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    // Example: with 20 records in index order, position 0 prefetches position 8. The last 8
    // positions prefetch nothing.
    if (jumps && i + kFetchedAhead < order.size()) table.Prefetch(order[i + kFetchedAhead]);
    const uint32_t r = order[i];
    // A filter reads the field-value block; without one only the deletion flag decides.
    if (area->filter_) {
      if (!ReadInto(*area, r)) return visited;
      if (!area->Visible()) continue;
    } else {
      if (!table.ReadRecord(r, ReadMode::Sequential)) return visited;
      // recNo_ follows the record although the block is not refilled; visit reads its fields
      // through record instead.
      area->recNo_ = r;
      // Without a filter, the deletion byte in the buffer is tested directly, which is the same
      // test Visible makes when ignoreDeleted_ is on.
      if (area->ignoreDeleted_ && table.Buffer()[0] == layout::kDeleted) continue;
    }
    ++visited;
    // The record on which visit returns false is counted too.
    if (!visit(record)) break;
  }
  area->bof_ = false;
  BlankAtEof(*area);
  return visited;
}

double WorkAreas::Sum(int n, const RecordFilter& condition) {
  WorkArea* area = Need("Sum");
  if (area == nullptr) return 0;
  if (n < 1 || n > static_cast<int>(area->table_->Fields().size())) {
    Fail(code::kBadParameter, "Feld Nr. " + std::to_string(n) + " [Sum]");
    return 0;
  }
  // Layout slots are numbered like fields, from 1; slot 0 is the deletion flag, as FieldAddress
  // shows.
  const auto slot = static_cast<size_t>(n);
  const SlotKind kind = area->layout_.Kind(slot);
  double sum = 0;
  for (bool found = ScanFrom(*area, StepFrom(*area, 0, true), condition); found;
       found = ScanFrom(*area, StepFrom(*area, area->recNo_, true), condition)) {
    // Only real and integer fields add to the sum. For any other kind the scan still runs to end
    // of file and the result is 0.
    if (kind == SlotKind::Real) sum += area->Real(slot);
    if (kind == SlotKind::Integer) sum += static_cast<double>(area->Integer(slot));
  }
  return sum;
}

int64_t WorkAreas::AppendRows(WorkArea& area, const std::string& caption, bool showProgress,
                              const std::function<int(RecordValues&)>& next) {
  TableFile& table = *area.table_;
  // A lock is taken only on a shared table that holds no lock yet, and it is released at the end
  // only when it was taken here.
  const bool takeLock = table.LocksActive() && table.Locks() == LockState::None;
  // Without the lock the first Append reports what is missing.
  const bool locked = takeLock && table.ALock();
  std::optional<ProgressPopup> progress;
  if (showProgress) progress.emplace(engine_->popups, caption);
  int64_t appended = 0;
  bool ok = true;
  for (;;) {
    // Each row starts from a blank record, so any field that next leaves untouched is stored blank
    // and does not carry over from the row before.
    BlankValues(area);
    area.values_.deleted = false;
    const int got = next(area.values_);
    // next returns 1 for a row, 0 at the normal end and a negative value on failure. A failure
    // makes the result -1, and this function removes none of the rows already appended.
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    area.layout_.Store(area.values_, area.block_);
    if (!Append()) {
      ok = false;
      break;
    }
    ++appended;
    if (progress) progress->Step();
  }
  // Unlock is called before the && test, so it runs even after a failure.
  if (locked) ok = table.Unlock() && ok;
  return ok ? appended : -1;
}

int64_t WorkAreas::AppendFrom(std::string_view file, bool showProgress) {
  WorkArea* area = Need("AppendFrom");
  if (area == nullptr) return -1;
  std::optional<TableFile> source = TableFile::Open(*engine_, file, OpenOptions{false, true});
  if (!source) return -1;
  TableFile& target = *area->table_;
  // A table that would grow beyond what dBASE allows gets none of the records.
  uint64_t coming = 0;
  // Deleted source records are counted out first, so RoomFor judges only the live records before
  // any record is appended.
  for (uint32_t r = 1; r <= source->RecordCount(); ++r) {
    bool deleted = false;
    if (!source->ReadDeletedMark(r, &deleted)) return -1;
    if (!deleted) ++coming;
  }
  if (!target.RoomFor(coming)) return -1;
  const std::vector<FieldDef>& fields = target.Fields();
  std::vector<int> from(fields.size(), 0);  // source field number per target field
  // A target field with no source field of its name keeps 0 here and is left blank.
  for (size_t i = 0; i < fields.size(); ++i) from[i] = source->FieldNo(fields[i].name);
  const DateFormat format = engine_->settings.dateFormat;
  RecordValues sourceValues;
  uint32_t record = 0;
  return AppendRows(*area, "Appending...", showProgress, [&](RecordValues& values) {
    for (;;) {
      // record is captured by reference, so each call resumes after the source record it took last
      // and skips deleted ones.
      if (++record > source->RecordCount()) return 0;
      if (!source->ReadRecord(record, ReadMode::Sequential)) return -1;
      if (source->Buffer()[0] != layout::kDeleted) break;
    }
    source->Unpack(sourceValues);
    for (size_t i = 0; i < fields.size(); ++i) {
      if (from[i] == 0) continue;
      const auto j = static_cast<size_t>(from[i] - 1);
      const FieldDef& def = source->Fields()[j];
      const SlotKind kind = SlotKindOf(def);
      // Memo texts move only from one memo field to another. A memo paired with any other kind
      // leaves the target blank.
      if (kind == SlotKind::Memo || SlotKindOf(fields[i]) == SlotKind::Memo) {
        if (kind != SlotKindOf(fields[i])) continue;
        // The source memo text is copied into the target's memo file, and the target field gets
        // the block number that the copy returns.
        std::optional<int64_t> block = source->CopyMemo(sourceValues.fields[j].integer, target);
        if (!block) return -1;
        values.fields[i].integer = *block;
      } else if (kind == SlotKindOf(fields[i]) && kind != SlotKind::Text) {
        values.fields[i] = sourceValues.fields[j];
      } else {
        // Text fields and mixed kinds go through the stored text. For example, a numeric field
        // stored as "  12.50" going into a character field of length 4 gives "  12".
        AssignStored(values.fields[i], fields[i], source->FieldText(j), format);
        if (kind == SlotKind::Date && SlotKindOf(fields[i]) == SlotKind::Text) {
          // A date going into a character field takes the date as it is displayed, not its stored
          // YYYYMMDD form.
          values.fields[i].text = sourceValues.fields[j].text;
        }
      }
    }
    return 1;
  });
}

int64_t WorkAreas::AppendFromDelimited(std::string_view file, bool showProgress) {
  WorkArea* area = Need("AppendFromDelimited");
  if (area == nullptr) return -1;
  platform::LineReader in;
  if (const int error = in.Open(std::string(file)); error != 0) {
    Fail(DosCodeFromErrno(error, false), "Datei:  " + std::string(file) + " [AppendFrom]");
    return -1;
  }
  const std::vector<FieldDef>& fields = area->table_->Fields();
  const DateFormat format = engine_->settings.dateFormat;
  std::string line;
  // The lines that make records; blank lines and the end marker make none.
  const auto nextLine = [&] {
    for (;;) {
      if (!in.ReadLine(line)) return false;
      // A line ending in CR LF loses the CR, so it reads the same as a line ending in LF only.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line != "\x1A") return true;
    }
  };
  // A table that would grow beyond what dBASE allows gets none of the records.
  uint64_t coming = 0;
  while (nextLine()) ++coming;
  // The file is read once to count the record lines, then opened again from its start to append
  // the rows.
  if (!area->table_->RoomFor(coming)) return -1;
  if (const int error = in.Open(std::string(file)); error != 0) {
    Fail(DosCodeFromErrno(error, false), "Datei:  " + std::string(file) + " [AppendFrom]");
    return -1;
  }
  return AppendRows(*area, "Appending...", showProgress, [&](RecordValues& values) {
    if (!nextLine()) return 0;
    const std::vector<std::string> texts = SplitDelimited(line);
    size_t t = 0;
    // Texts are used in order for the non-memo fields. Extra texts are ignored, and fields after
    // the last text stay blank.
    for (size_t i = 0; i < fields.size() && t < texts.size(); ++i) {
      if (SlotKindOf(fields[i]) == SlotKind::Memo) continue;
      AssignStored(values.fields[i], fields[i], texts[t++], format);
    }
    return 1;
  });
}

int64_t WorkAreas::CopyToDelimited(std::string_view file, bool showProgress) {
  WorkArea* area = Need("CopyToDelimited");
  if (area == nullptr) return -1;
  // An export: whole or not at all, and a link in its place is replaced, not followed.
  platform::FileWriter out;
  if (const int error = out.Open(std::string(file), platform::FileWriter::Mode::Replace);
      error != 0) {
    Fail(DosCodeFromErrno(error, true), "Datei:  " + std::string(file) + " [CopyTo]");
    return -1;
  }
  // The current record is remembered so the area can return to it. At end of file nothing is kept,
  // and the area stays at end of file.
  const uint32_t home = area->eof_ ? 0 : area->recNo_;
  const std::vector<FieldDef>& fields = area->table_->Fields();
  std::optional<ProgressPopup> progress;
  if (showProgress) progress.emplace(engine_->popups, "Copying...");
  int64_t copied = 0;
  std::string line;
  // An empty condition takes every visible record in the current order; ScanFrom reads each one
  // into both the buffer and the block.
  for (bool found = ScanFrom(*area, StepFrom(*area, 0, true), {}); found;
       found = ScanFrom(*area, StepFrom(*area, area->recNo_, true), {})) {
    line.clear();
    // Fields come from the raw record buffer at their offsets, except logicals, which use the
    // unpacked value.
    const std::string& record = area->table_->Buffer();
    bool firstField = true;  // a blank number or date leads a line with nothing
    for (size_t i = 0; i < fields.size(); ++i) {
      const FieldDef& def = fields[i];
      const SlotKind kind = SlotKindOf(def);
      if (kind == SlotKind::Memo) continue;
      if (!firstField) line += ',';
      firstField = false;
      const std::string_view stored(record.data() + def.offset, static_cast<size_t>(def.length));
      if (kind == SlotKind::Text) {
        // Example: a stored value say "hi" followed by blanks is written as "say ""hi""" with the
        // blanks dropped.
        line += '"';
        for (char c : TrimRightView(stored)) {
          if (c == '"') line += '"';
          line += c;
        }
        line += '"';
      } else if (kind == SlotKind::Logical) {
        // Slots count from 1, so field index i is slot i + 1.
        line += area->Logical(i + 1) ? 'T' : 'F';
      } else {
        line += TrimView(stored);
      }
    }
    line += "\r\n";
    out.Write(line);
    ++copied;
    if (progress) progress->Step();
  }
  // When the commit fails, the result is -1 and the area stays at end of file.
  if (out.Commit(platform::FileWriter::Sync::No) != 0) {
    Fail(code::kWriteError, "Datei:  " + std::string(file) + " [CopyTo]");
    return -1;
  }
  if (home != 0) {
    // The remembered record is read back, so the area ends on the record where it began.
    if (!ReadInto(*area, home, ReadMode::Fresh)) return -1;
    area->bof_ = area->eof_ = false;
  }
  return copied;
}

}  // namespace vrk1::dbf
