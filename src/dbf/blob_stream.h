#pragma once
// A memo field presented as a stream (the dataset layer's blob access). The text of the
// field is loaded on opening; reads, writes and seeks work on that copy, and Commit
// appends it as a new memo entry and stores the new block number in the table's record
// buffer. The caller then writes the record (under its record lock).
//
// Borrows the table, which must outlive the stream and stay on the same record.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "dbf/table_file.h"

namespace vrk1::dbf {

class TRdBlobStream {
 public:
  enum class Origin { Begin, Current, End };

  // field is 0-based and must be a memo field; nothing after a report otherwise.
  static std::optional<TRdBlobStream> Open(TableFile& table, size_t field);

  size_t Read(void* data, size_t size);
  size_t Write(const void* data, size_t size);
  // The new position, clamped to 0..Size().
  int64_t Seek(int64_t offset, Origin origin);
  int64_t Size() const { return static_cast<int64_t>(text_.size()); }
  const std::string& Text() const { return text_; }
  // Replaces the whole text (a write of a memo field as one value).
  void Assign(std::string text);
  // Stores the text as a new entry; an empty text clears the field (block 0).
  [[nodiscard]] bool Commit();

 private:
  TRdBlobStream(TableFile& table, size_t field, std::string text)
      : table_(&table), field_(field), text_(std::move(text)) {}

  TableFile* table_;
  size_t field_;
  std::string text_;
  size_t position_ = 0;
};

}  // namespace vrk1::dbf
