#include "dbf/table_browser.h"

#include <algorithm>
#include <cctype>

#include "dbf/index_prefix_search.h"
#include "util/scope_exit.h"

namespace vrk1::dbf {

namespace {

bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// "M8" -> "M 8": a blank at the first change between a digit and a non-digit.
std::optional<std::string> WithBlankAtChange(std::string_view text) {
  for (size_t i = 1; i < text.size(); ++i) {
    const char before = text[i - 1];
    const char after = text[i];
    if (before == ' ' || after == ' ') continue;
    if (IsDigit(before) != IsDigit(after)) {
      return std::string(text.substr(0, i)) + " " + std::string(text.substr(i));
    }
  }
  return std::nullopt;
}

// "M 8" -> "M8": the first blank goes when a digit stands on one side and a non-digit on
// the other.
std::optional<std::string> WithoutBlankAtChange(std::string_view text) {
  const size_t blank = text.find(' ');
  if (blank == std::string_view::npos || blank == 0 || blank + 1 >= text.size()) {
    return std::nullopt;
  }
  const char before = text[blank - 1];
  const char after = text[blank + 1];
  if (before == ' ' || after == ' ' || IsDigit(before) == IsDigit(after)) return std::nullopt;
  return std::string(text.substr(0, blank)) + std::string(text.substr(blank + 1));
}

}  // namespace

std::array<std::optional<std::string>, 3> SearchVariants(std::string_view text) {
  return {std::string(text), WithBlankAtChange(text), WithoutBlankAtChange(text)};
}

TableBrowser::TableBrowser(WorkAreas& engine) : engine_(engine), dbf_(engine, "rddbf") {
  dbf_.SetHideDeletedRecs(false);
  dbf_.Language = TableLanguage::Oem;
  dbf_.ReadOnly = false;
  dbf_.CreateIndex = TCreateIndex::ciNotFound;
  dbf_.Exclusive = false;
  dbf_.ShowProgress = false;
}

void TableBrowser::OpenTable(const std::string& file) {
  CloseTable();
  fileName_ = file;
  dbf_.DbfFileName = file;
  dbf_.SetActive(true);
}

void TableBrowser::CloseTable() {
  dbf_.SetActive(false);
}

void TableBrowser::SetTitles(std::string title1, std::string title2) {
  title1_ = std::move(title1);
  title2_ = std::move(title2);
}

// A number outside the table means record 1, as the dataset's Go has it.
void TableBrowser::Go(int64_t n) {
  const uint32_t count = RecCount();
  if (count == 0) {
    dbf_.First();
    return;
  }
  if (n < 1 || n > count) n = 1;
  dbf_.Go(static_cast<uint32_t>(n));
}

void TableBrowser::GoTop() {
  dbf_.First();
}
void TableBrowser::Skip(int64_t n) {
  dbf_.Skip(n);
}
bool TableBrowser::Eof() {
  return dbf_.Eof();
}
uint32_t TableBrowser::RecNo() {
  return dbf_.RecNo();
}
uint32_t TableBrowser::RecCount() {
  return dbf_.RecordCount();
}

bool TableBrowser::Deleted() {
  dbf_.SelectArea();
  return engine_.Deleted();
}

void TableBrowser::ClearRecord() {
  dbf_.ClearRecord();
}

// The record lock is tested: writing without it would be the engine's fatal 1200 for a
// shared table, and a lock held by another program is an everyday result.
bool TableBrowser::ReplaceWithLock() {
  if (!dbf_.RLock()) return false;
  const bool replaced = dbf_.ReplaceRec();
  return dbf_.UnLock() && replaced;
}

bool TableBrowser::AppendWithLock() {
  if (!dbf_.ALock()) return false;
  const bool appended = dbf_.AppendRec();
  return dbf_.UnLock() && appended;
}

bool TableBrowser::DeleteWithLock() {
  if (!dbf_.RLock()) return false;
  const bool deleted = dbf_.DeleteRec();
  return dbf_.UnLock() && deleted;
}

bool TableBrowser::Pack() {
  return dbf_.Pack();
}

int64_t TableBrowser::UnderFileLock(const std::function<int64_t()>& command) {
  if (!dbf_.FLock()) return -1;
  int64_t done = 0;
  {
    const ScopeExit unlock([this] { (void)dbf_.UnLock(); });
    done = command();
  }
  dbf_.First();
  return done;
}

int64_t TableBrowser::AppendFrom(const std::string& file) {
  return UnderFileLock([&] {
    dbf_.SelectArea();
    return engine_.AppendFrom(file);
  });
}

int64_t TableBrowser::AppendFromDelimited(const std::string& file) {
  return UnderFileLock([&] { return dbf_.AppendFromDelimited(file); });
}

int64_t TableBrowser::CopyToDelimited(const std::string& file) {
  return UnderFileLock([&] { return dbf_.CopyToDelimited(file); });
}

uint32_t TableBrowser::ForEachRecord(const std::function<bool(const ScannedRecord&)>& visit) {
  dbf_.SelectArea();
  const uint32_t visited = engine_.ForEachRecord(visit);
  dbf_.First();
  return visited;
}

std::vector<uint32_t> TableBrowser::VisibleAfter(uint32_t record, size_t count) {
  return Stretch(record, count, true);
}

std::vector<uint32_t> TableBrowser::VisibleBefore(uint32_t record, size_t count) {
  std::vector<uint32_t> records = Stretch(record, count, false);
  std::reverse(records.begin(), records.end());
  return records;
}

std::vector<uint32_t> TableBrowser::Stretch(uint32_t record, size_t count, bool forward) {
  std::vector<uint32_t> records;
  if (count == 0 || RecCount() == 0) return records;
  const auto step = [this, forward] { forward ? dbf_.Next() : dbf_.Prior(); };
  if (record == 0 || record > RecCount()) {
    forward ? dbf_.First() : dbf_.Last();
  } else {
    dbf_.Go(record);
    step();
  }
  for (; records.size() < count && !(forward ? dbf_.Eof() : dbf_.Bof()); step()) {
    records.push_back(dbf_.RecNo());
  }
  return records;
}

void TableBrowser::SetFilter(std::string expression) {
  dbf_.SetFilterTo(std::move(expression));
}

int TableBrowser::FieldCount() {
  return dbf_.FieldCount();
}

std::string TableBrowser::FieldName(int n) {
  if (n < 1 || n > FieldCount()) return {};
  return dbf_.Field(n);
}

char TableBrowser::FieldType(int n) {
  if (n < 1 || n > FieldCount()) return ' ';
  return dbf_.FieldProps()[static_cast<size_t>(n - 1)].type;
}

int TableBrowser::FieldLength(int n) {
  if (n < 1 || n > FieldCount()) return 0;
  return dbf_.FieldLen(n);
}

std::string TableBrowser::FieldText(int n) {
  return dbf_.SField(n);
}

bool TableBrowser::FieldWellFormed(int n) {
  dbf_.SelectArea();
  return engine_.FieldWellFormed(n);
}

TRdField& TableBrowser::FieldObject(int n) {
  const auto& fields = dbf_.Fields();
  if (n < 1 || n > static_cast<int>(fields.size())) {
    throw EDatasetError("Feld " + std::to_string(n) + " nicht vorhanden");
  }
  return *fields[static_cast<size_t>(n - 1)];
}

void TableBrowser::SetFieldText(int n, std::string_view text) {
  FieldObject(n).SetAsString(text);
}
void TableBrowser::SetFieldInt(int n, int64_t value) {
  FieldObject(n).SetAsInteger(value);
}
void TableBrowser::SetFieldFloat(int n, double value) {
  FieldObject(n).SetAsFloat(value);
}
void TableBrowser::SetFieldBool(int n, bool value) {
  FieldObject(n).SetAsBoolean(value);
}

bool TableBrowser::Find(std::string_view key) {
  lastFound_ = FindOnce(key);
  if (!lastFound_ && key.find('.') != std::string_view::npos) {
    std::string commas(key);
    for (char& c : commas) {
      if (c == '.') c = ',';
    }
    lastFound_ = FindOnce(commas);
  }
  return lastFound_;
}

bool TableBrowser::SearchField(int n, std::string_view text, bool fromTop) {
  if (n < 1 || n > FieldCount()) return false;
  const uint32_t start = dbf_.RecNo();  // makes the dataset's work area current
  const bool startInTable = start >= 1 && start <= RecCount();
  if (!fromTop && !startInTable) return false;
  const uint32_t after = fromTop ? 0 : start;
  std::optional<uint32_t> found = SeekFieldPrefix(engine_, n, text, after);
  if (!found) found = engine_.Search(n, text, {}, after) ? engine_.RecNo() : 0;
  if (*found != 0) {
    dbf_.Go(*found);
  } else if (startInTable) {
    dbf_.Go(start);
  }
  return *found != 0;
}

bool TableBrowser::Search(int field, std::string_view text) {
  searchText_ = std::string(text.substr(0, kSearchTextLength));
  variants_.fill(VariantState::NotTried);
  const auto variants = SearchVariants(searchText_);
  for (size_t i = 0; i < variants.size(); ++i) {
    if (!variants[i]) {
      variants_[i] = VariantState::Exhausted;
      continue;
    }
    if (SearchField(field, *variants[i], true)) {
      variants_[i] = VariantState::Found;
      return true;
    }
    variants_[i] = VariantState::Exhausted;
  }
  return false;
}

bool TableBrowser::SearchNext(int field) {
  const auto variants = SearchVariants(searchText_);
  for (size_t i = 0; i < variants.size(); ++i) {
    if (variants_[i] == VariantState::Exhausted || !variants[i]) continue;
    if (SearchField(field, *variants[i], false)) {
      variants_[i] = VariantState::Found;
      return true;
    }
    variants_[i] = VariantState::Exhausted;
  }
  return false;
}

}  // namespace vrk1::dbf
