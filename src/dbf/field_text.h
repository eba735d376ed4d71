#pragma once
// Field values as text, the way SField shows them: character and date fields as held,
// numbers right-justified in the field's width with its decimals and the engine's
// decimal separator ("*" across the width when they do not fit), logicals as the
// engine's letters, memo fields as "Memo" (with an entry) or "memo".
//
// ScannedRecord is the record a scan visits: it lives in the table's record buffer and
// its fields are unpacked one at a time, only those asked for.
#include <cstdint>
#include <string>

#include "dbf/engine_settings.h"
#include "dbf/field_block.h"
#include "dbf/table_file.h"

namespace vrk1::dbf {

// The text of a value of the field; kind says which member of value holds it.
std::string FieldDisplayText(const FieldDef& def, SlotKind kind, const FieldValue& value,
                             const EngineSettings& settings);

// Borrows the table and the settings, which must outlive it; valid until the table's
// record buffer changes.
class ScannedRecord {
 public:
  ScannedRecord(const TableFile& table, const EngineSettings& settings)
      : table_(table), settings_(settings) {}

  uint32_t RecNo() const { return table_.RecNo(); }
  int FieldCount() const { return static_cast<int>(table_.Fields().size()); }
  // Field n (1-based) as SField would show it; empty outside the fields.
  std::string FieldText(int n) const;
  // How field n (1-based, within the fields) is held, and its bytes as the record
  // buffer holds them (memory set, blanks kept; for C fields the value itself).
  SlotKind Kind(int n) const { return SlotKindOf(table_.Fields()[static_cast<size_t>(n - 1)]); }
  std::string_view StoredText(int n) const { return table_.FieldText(static_cast<size_t>(n - 1)); }

 private:
  const TableFile& table_;
  const EngineSettings& settings_;
  mutable FieldValue value_;  // scratch, keeps its capacity from field to field
};

}  // namespace vrk1::dbf
