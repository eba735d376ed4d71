#pragma once
// The field-value block: the current record of a work area unpacked into typed slots, in
// field order behind the deleted flag. Callers of Use may supply their own block of
// exactly Size() bytes and read or write the slots directly (FieldAddress).
//
//   offset 0                 deleted flag (1 byte, 1 = flagged)
//   then per field, in field order:
//   C                        length byte + characters           field length + 1
//   D                        length byte + date text            11
//   N, F with decimals       IEEE double                        8
//   N, F without decimals    signed 64-bit integer              8
//   L                        boolean (1 byte)                   1
//   M (B, G, P)              signed 32-bit memo block number    4
//
// Numbers take 8 bytes so that every value a numeric field can hold (up to 20 digits)
// survives a read and rewrite unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/record_codec.h"
#include "dbf/table_header.h"

namespace vrk1::dbf {

namespace block_layout {
constexpr size_t kDeleted = 0;
constexpr size_t kDateSlot = 11;
constexpr size_t kNumberSlot = 8;
constexpr size_t kLogicalSlot = 1;
constexpr size_t kMemoSlot = 4;
}  // namespace block_layout

enum class SlotKind { Text, Date, Real, Integer, Logical, Memo };

SlotKind SlotKindOf(const FieldDef& field);

class FieldBlockLayout {
 public:
  FieldBlockLayout() = default;
  explicit FieldBlockLayout(const std::vector<FieldDef>& fields);

  size_t Size() const { return size_; }
  size_t FieldCount() const { return kinds_.size(); }
  // n = 0: the deleted flag; n = 1..FieldCount(): the field's slot.
  size_t Offset(size_t n) const { return n == 0 ? block_layout::kDeleted : offsets_[n - 1]; }
  SlotKind Kind(size_t n) const { return kinds_[n - 1]; }

  void Store(const RecordValues& values, uint8_t* block) const;
  void Load(const uint8_t* block, RecordValues& values) const;

  // Slot access, n 1-based. Text slots (C, D) keep at most the slot's capacity.
  static bool Deleted(const uint8_t* block) { return block[block_layout::kDeleted] != 0; }
  std::string Text(const uint8_t* block, size_t n) const;
  void SetText(uint8_t* block, size_t n, std::string_view text) const;
  double Real(const uint8_t* block, size_t n) const;
  void SetReal(uint8_t* block, size_t n, double value) const;
  int64_t Integer(const uint8_t* block, size_t n) const;  // integer and memo slots
  void SetInteger(uint8_t* block, size_t n, int64_t value) const;
  bool Logical(const uint8_t* block, size_t n) const { return block[offsets_[n - 1]] != 0; }
  void SetLogical(uint8_t* block, size_t n, bool value) const {
    block[offsets_[n - 1]] = value ? 1 : 0;
  }

 private:
  std::vector<size_t> offsets_;
  std::vector<size_t> capacities_;  // characters of text slots
  std::vector<SlotKind> kinds_;
  size_t size_ = 1;
};

}  // namespace vrk1::dbf
