/*
 * Loads the memo text of one field into memory when opened and serves reads, writes and seeks on
 * that copy through a single position. Commit stores the copy as a memo entry and writes its block
 * number into the table's record buffer.
 */
#include "dbf/blob_stream.h"

#include <algorithm>
#include <cstring>

namespace vrk1::dbf {

std::optional<TRdBlobStream> TRdBlobStream::Open(TableFile& table, size_t field) {
  if (field >= table.Fields().size() || table.Fields()[field].type != 'M') {
    table.Engine().errors.Report(code::kMemoBadOperation, " No Memo Field [ReadBlobStream]");
    return std::nullopt;
  }
  FieldValue value;
  table.UnpackField(field, value);
  std::optional<std::string> text = table.ReadMemo(value.integer);
  if (!text) return std::nullopt;
  return TRdBlobStream(table, field, std::move(*text));
}

size_t TRdBlobStream::Read(void* data, size_t size) {
  // Position never passes the end, because Seek clamps and Write grows the text. So this count is
  // never negative: with 10 bytes at position 7, a request for 5 copies 3, and at the end it
  // copies 0.
  const size_t n = std::min(size, text_.size() - position_);
  std::memcpy(data, text_.data() + position_, n);
  position_ += n;
  return n;
}

size_t TRdBlobStream::Write(const void* data, size_t size) {
  // Writing past the end grows the text to exactly the last byte written. Since position is at
  // most the size, no gap is ever left.
  if (position_ + size > text_.size()) text_.resize(position_ + size);
  std::memcpy(text_.data() + position_, data, size);
  position_ += size;
  return size;
}

int64_t TRdBlobStream::Seek(int64_t offset, Origin origin) {
  int64_t base = 0;
  if (origin == Origin::Current) base = static_cast<int64_t>(position_);
  if (origin == Origin::End) base = Size();
  // Targets outside the text are clamped: on 10 bytes, Seek(-3, Begin) gives 0 and Seek(5, End)
  // gives 10.
  position_ = static_cast<size_t>(std::clamp<int64_t>(base + offset, 0, Size()));
  return static_cast<int64_t>(position_);
}

void TRdBlobStream::Assign(std::string text) {
  text_ = std::move(text);
  position_ = 0;
}

bool TRdBlobStream::Commit() {
  FieldValue value;
  // An empty text appends nothing and stores block 0.
  if (text_.empty()) {
    value.integer = 0;
  } else {
    std::optional<int64_t> block = table_->AppendMemo(text_);
    if (!block) return false;
    value.integer = *block;
  }
  table_->PackField(value, field_);
  return true;
}

}  // namespace vrk1::dbf
