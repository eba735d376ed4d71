#pragma once
// Conversion between the fixed-width text of a record and typed field values.
// Integers of numeric fields are 64-bit and reals doubles, so wide fields survive a
// rewrite unchanged.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/engine_dates.h"
#include "dbf/table_header.h"

namespace vrk1::dbf {

// The value slot of one field. Which member holds the value depends on the type:
// C text (field length, blanks kept); D text in the engine's date format; N and F with
// decimals real, without integer; L logical; M (B, G, P) integer = memo block number.
struct FieldValue {
  std::string text;
  int64_t integer = 0;
  double real = 0.0;
  bool logical = false;
};

// The current record unpacked: the deleted flag and one slot per field in field order.
// Reusing one object for many records keeps string capacity and avoids allocations.
struct RecordValues {
  bool deleted = false;
  std::vector<FieldValue> fields;
};

// Parses the numeric text of a field (blanks around it allowed); 0 when it does not
// convert as a whole: "12abc", "1,100" and, for whole numbers, "1.5e3" are malformed, not
// their first digits. Exposed for the layers above, which read field texts the same way.
double ParseReal(std::string_view text);
int64_t ParseInteger(std::string_view text);
// Whether a numeric field's stored text reads as what it holds: blanks, or a whole number
// (whole set) or a decimal number. A malformed text reads as 0.
bool WellFormedNumber(std::string_view stored, bool whole);

// Borrows the field list, which must outlive the codec (TableFile::Codec() makes one
// per call; it is two words).
class RecordCodec {
 public:
  RecordCodec(const std::vector<FieldDef>& fields, DateFormat dateFormat)
      : fields_(&fields), dateFormat_(dateFormat) {}

  // record: record length bytes in the memory character set.
  void Unpack(const char* record, RecordValues& values) const;
  void UnpackField(const char* record, size_t field, FieldValue& value) const;
  void Pack(const RecordValues& values, char* record) const;
  void PackField(const FieldValue& value, size_t field, char* record) const;

 private:
  const std::vector<FieldDef>* fields_;
  DateFormat dateFormat_;
};

}  // namespace vrk1::dbf
