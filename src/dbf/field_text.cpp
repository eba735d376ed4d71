/*
 * Formats typed field values as display text and lets a scan read one field at a time.
 * ScannedRecord::FieldText has the table unpack the requested field into a reused scratch value.
 * It then passes that value, with the field's definition and kind, to FieldDisplayText.
 */
#include "dbf/field_text.h"

#include <algorithm>
#include <charconv>

namespace vrk1::dbf {
namespace {

// Right-justifies text in width characters; a text too wide gives width "*".
std::string RightJustified(std::string_view text, int width) {
  // A negative width counts as 0. "123" in width 5 gives "  123", and in width 2 gives "**".
  const auto w = static_cast<size_t>(std::max(width, 0));
  if (text.size() > w) return std::string(w, '*');
  std::string out(w - text.size(), ' ');
  out += text;
  return out;
}

}  // namespace

std::string FieldDisplayText(const FieldDef& def, SlotKind kind, const FieldValue& value,
                             const EngineSettings& settings) {
  char text[640];
  switch (kind) {
    case SlotKind::Text:
    case SlotKind::Date:
      return value.text;
    case SlotKind::Real: {
      // Fixed notation with the field's decimals, then the separator swap: 3.14159 in N(6,2) with
      // a comma separator gives "  3,14".
      const auto result = std::to_chars(text, text + sizeof text, value.real,
                                        std::chars_format::fixed, def.decimals);
      if (result.ec != std::errc()) return std::string(static_cast<size_t>(def.length), '*');
      std::replace(text, result.ptr, '.', settings.decimalSeparator);
      return RightJustified(std::string_view(text, static_cast<size_t>(result.ptr - text)),
                            def.length);
    }
    case SlotKind::Integer: {
      // An int64 takes at most 20 characters, so the 640-byte buffer always suffices.
      const auto result = std::to_chars(text, text + sizeof text, value.integer);
      return RightJustified(std::string_view(text, static_cast<size_t>(result.ptr - text)),
                            def.length);
    }
    case SlotKind::Logical:
      return std::string(1, value.logical ? settings.logicalTrue : settings.logicalFalse);
    case SlotKind::Memo:
      return value.integer != 0 ? "Memo" : "memo";
  }
  return {};
}

std::string ScannedRecord::FieldText(int n) const {
  // Field numbers outside 1..FieldCount() give an empty text.
  if (n < 1 || n > FieldCount()) return {};
  const auto field = static_cast<size_t>(n - 1);
  const FieldDef& def = table_.Fields()[field];
  table_.UnpackField(field, value_);
  const SlotKind kind = SlotKindOf(def);
  // The field-value block keeps a date text in its slot's capacity; show the same.
  if (kind == SlotKind::Date)
    value_.text.resize(std::min<size_t>(value_.text.size(), block_layout::kDateSlot - 1));
  return FieldDisplayText(def, kind, value_, settings_);
}

}  // namespace vrk1::dbf
