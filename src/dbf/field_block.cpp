/*
 * Lays out the field-value block from the field definitions and copies record values into and out
 * of it. The constructor walks the fields once and records each slot's offset, kind and text
 * capacity. The deleted flag sits at offset 0 and the first slot at offset 1. The accessors then
 * address slots by 1-based field number through those tables, and Store and Load move a whole
 * RecordValues through the per-kind accessors.
 */
#include "dbf/field_block.h"

#include <algorithm>
#include <cstring>

namespace vrk1::dbf {

SlotKind SlotKindOf(const FieldDef& field) {
  switch (field.type) {
    case 'C':
      return SlotKind::Text;
    case 'D':
      return SlotKind::Date;
    case 'N':
    case 'F':
      // Decimals decide the slot: N(8,2) holds a double and N(8,0) a 64-bit integer. Any type
      // letter not listed falls to Memo.
      return field.decimals > 0 ? SlotKind::Real : SlotKind::Integer;
    case 'L':
      return SlotKind::Logical;
    default:
      return SlotKind::Memo;
  }
}

FieldBlockLayout::FieldBlockLayout(const std::vector<FieldDef>& fields) {
  for (const FieldDef& field : fields) {
    const SlotKind kind = SlotKindOf(field);
    size_t capacity = 0;
    size_t slot = 0;
    switch (kind) {
      case SlotKind::Text:
        capacity = static_cast<size_t>(field.length);
        // One byte more than the field length, for the length byte: C(10) takes 11 bytes.
        slot = capacity + 1;
        break;
      case SlotKind::Date:
        capacity = block_layout::kDateSlot - 1;
        slot = block_layout::kDateSlot;
        break;
      case SlotKind::Real:
      case SlotKind::Integer:
        slot = block_layout::kNumberSlot;
        break;
      case SlotKind::Logical:
        slot = block_layout::kLogicalSlot;
        break;
      case SlotKind::Memo:
        slot = block_layout::kMemoSlot;
        break;
    }
    // Offsets accumulate from size_, which starts at 1. Fields C(10), N(5,2) and L sit at 1, 12
    // and 20, and Size() is 21.
    offsets_.push_back(size_);
    capacities_.push_back(capacity);
    kinds_.push_back(kind);
    size_ += slot;
  }
}

std::string FieldBlockLayout::Text(const uint8_t* block, size_t n) const {
  const uint8_t* slot = block + offsets_[n - 1];
  // A length byte above the capacity, as a caller-written block could hold, is read as the
  // capacity.
  const size_t length = std::min<size_t>(slot[0], capacities_[n - 1]);
  return std::string(reinterpret_cast<const char*>(slot + 1), length);
}

void FieldBlockLayout::SetText(uint8_t* block, size_t n, std::string_view text) const {
  uint8_t* slot = block + offsets_[n - 1];
  // Longer text is cut to the capacity; bytes after the new length keep what they held.
  const size_t length = std::min(text.size(), capacities_[n - 1]);
  slot[0] = static_cast<uint8_t>(length);
  std::memcpy(slot + 1, text.data(), length);
}

double FieldBlockLayout::Real(const uint8_t* block, size_t n) const {
  double value = 0;
  // Copied with memcpy because offsets such as 12 leave the double unaligned.
  std::memcpy(&value, block + offsets_[n - 1], sizeof value);
  return value;
}

void FieldBlockLayout::SetReal(uint8_t* block, size_t n, double value) const {
  std::memcpy(block + offsets_[n - 1], &value, sizeof value);
}

int64_t FieldBlockLayout::Integer(const uint8_t* block, size_t n) const {
  // Memo slots hold only 4 bytes, so they are read as 32-bit and widened.
  if (kinds_[n - 1] == SlotKind::Memo) {
    int32_t value = 0;
    std::memcpy(&value, block + offsets_[n - 1], sizeof value);
    return value;
  }
  int64_t value = 0;
  std::memcpy(&value, block + offsets_[n - 1], sizeof value);
  return value;
}

void FieldBlockLayout::SetInteger(uint8_t* block, size_t n, int64_t value) const {
  if (kinds_[n - 1] == SlotKind::Memo) {
    const auto narrow = static_cast<int32_t>(value);
    std::memcpy(block + offsets_[n - 1], &narrow, sizeof narrow);
    return;
  }
  std::memcpy(block + offsets_[n - 1], &value, sizeof value);
}

void FieldBlockLayout::Store(const RecordValues& values, uint8_t* block) const {
  block[block_layout::kDeleted] = values.deleted ? 1 : 0;
  // Only fields present in both the layout and values are written; slots without a value keep
  // their bytes.
  for (size_t n = 1; n <= kinds_.size() && n <= values.fields.size(); ++n) {
    const FieldValue& value = values.fields[n - 1];
    switch (kinds_[n - 1]) {
      case SlotKind::Text:
      case SlotKind::Date:
        SetText(block, n, value.text);
        break;
      case SlotKind::Real:
        SetReal(block, n, value.real);
        break;
      case SlotKind::Integer:
      case SlotKind::Memo:
        SetInteger(block, n, value.integer);
        break;
      case SlotKind::Logical:
        SetLogical(block, n, value.logical);
        break;
    }
  }
}

void FieldBlockLayout::Load(const uint8_t* block, RecordValues& values) const {
  values.deleted = Deleted(block);
  // Only the member matching each slot's kind is set; the other members of a FieldValue keep what
  // they held before.
  values.fields.resize(kinds_.size());
  for (size_t n = 1; n <= kinds_.size(); ++n) {
    FieldValue& value = values.fields[n - 1];
    switch (kinds_[n - 1]) {
      case SlotKind::Text:
      case SlotKind::Date:
        value.text = Text(block, n);
        break;
      case SlotKind::Real:
        value.real = Real(block, n);
        break;
      case SlotKind::Integer:
      case SlotKind::Memo:
        value.integer = Integer(block, n);
        break;
      case SlotKind::Logical:
        value.logical = Logical(block, n);
        break;
    }
  }
}

}  // namespace vrk1::dbf
