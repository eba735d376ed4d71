#include "dbf/record_codec.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "dbf/byte_order.h"
#include "util/strings.h"

namespace vrk1::dbf {
namespace {

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Right-justifies text in width bytes; a text too wide fills the field with "*".
void PutRight(std::string_view text, char* out, size_t width) {
  if (text.size() > width) {
    std::memset(out, '*', width);
    return;
  }
  std::memset(out, ' ', width - text.size());
  std::memcpy(out + width - text.size(), text.data(), text.size());
}

// The 1 to 8 bytes of text in the low bytes of a word, first character lowest, without a
// loop: overlapping loads, which the same field width always takes the same way.
uint64_t LoadUpTo8(std::string_view text) {
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  const size_t n = text.size();
  if (n >= 4) return GetLe32(p) | (uint64_t{GetLe32(p + n - 4)} << (8 * (n - 4)));
  return uint64_t{p[0]} | (uint64_t{p[n / 2]} << (8 * (n / 2))) |
         (uint64_t{p[n - 1]} << (8 * (n - 1)));
}

// A whole number right-aligned in at most 8 characters, as numeric fields without
// decimals hold it: blanks, then digits. Read without branching on the digits, whose count
// varies from record to record: a filter over a numeric field reads one per record, and
// mispredicted loop ends would cost more than the rest of the filter. False for any other
// text, which the general reading below then takes.
bool ReadRightAlignedWhole(std::string_view text, uint64_t* value) {
  constexpr uint64_t kBlanks = 0x2020202020202020;
  const auto shift = static_cast<unsigned>(8 * (8 - text.size()));  // 0..56
  // Right-aligned in the word, the free low bytes as more leading blanks.
  uint64_t word = (LoadUpTo8(text) << shift) | (kBlanks & ((uint64_t{1} << shift) - 1));
  const uint64_t notBlank = word ^ kBlanks;
  if (notBlank == 0) return false;
  // Leading blanks become zeros; then every byte must be a digit.
  const auto leading = static_cast<unsigned>(std::countr_zero(notBlank) / 8);  // 0..7
  word ^= 0x1010101010101010 & ((uint64_t{1} << (8 * leading)) - 1);
  if (((word & 0xF0F0F0F0F0F0F0F0) | (((word + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0) >> 4)) !=
      0x3333333333333333) {
    return false;
  }
  word = (word & 0x0F0F0F0F0F0F0F0F) * 2561 >> 8;
  word = (word & 0x00FF00FF00FF00FF) * 6553601 >> 16;
  *value = (word & 0x0000FFFF0000FFFF) * 42949672960001 >> 32;
  return true;
}

// Blanks and NUL bytes around a number: some programs fill numeric fields with NULs.
std::string_view TrimFill(std::string_view text) {
  const size_t first = text.find_first_not_of(std::string_view(" \0", 2));
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(std::string_view(" \0", 2)) - first + 1);
}

// The whole text (blanks and NULs around it allowed) as a number, or false; a prefix that
// reads is no number.
bool ReadWholeNumber(std::string_view text, int64_t* value) {
  text = TrimFill(text);
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, *value);
  return result.ec == std::errc() && result.ptr == end;
}
bool ReadGeneralReal(std::string_view text, double* value) {
  text = TrimFill(text);
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, *value);
  return result.ec == std::errc() && result.ptr == end && std::isfinite(*value);
}

}  // namespace

double ParseReal(std::string_view text) {
  if (uint64_t whole = 0;
      !text.empty() && text.size() <= 8 && ReadRightAlignedWhole(text, &whole)) {
    return static_cast<double>(whole);
  }
  text = TrimView(text);
  if (text.empty()) return 0.0;
  // Plain decimal texts, as tables hold them: the digits as an integer divided by a
  // power of ten is the correctly rounded value while both are exact doubles.
  bool negative = false;
  size_t i = 0;
  if (text[0] == '-' || text[0] == '+') {
    negative = text[0] == '-';
    i = 1;
  }
  uint64_t mantissa = 0;
  int digits = 0;
  int fraction = -1;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
      ++digits;
      if (fraction >= 0) ++fraction;
    } else if (c == '.' && fraction < 0) {
      fraction = 0;
    } else {
      break;
    }
  }
  if (i == text.size() && digits > 0 && digits <= 15) {
    // Whole numbers skip the division by one: it would only lengthen the dependency chain.
    const double value = fraction <= 0 ? static_cast<double>(mantissa)
                                       : static_cast<double>(mantissa) / kPowersOfTen[fraction];
    return negative ? -value : value;
  }
  double value = 0.0;
  return ReadGeneralReal(text, &value) ? value : 0.0;
}

int64_t ParseInteger(std::string_view text) {
  int64_t value = 0;
  return ReadWholeNumber(text, &value) ? value : 0;
}

bool WellFormedNumber(std::string_view stored, bool whole) {
  stored = TrimFill(stored);
  if (stored.empty()) return true;
  int64_t integer = 0;
  double real = 0.0;
  return whole ? ReadWholeNumber(stored, &integer) : ReadGeneralReal(stored, &real);
}

void RecordCodec::UnpackField(const char* record, size_t field, FieldValue& value) const {
  const FieldDef& def = (*fields_)[field];
  const std::string_view raw(record + def.offset, static_cast<size_t>(def.length));
  switch (def.type) {
    case 'C':
      value.text.assign(raw);
      break;
    case 'D':
      value.text = FormatDate(raw, dateFormat_);
      break;
    case 'N':
    case 'F':
      if (def.decimals > 0) {
        value.real = ParseReal(raw);
      } else {
        value.integer = ParseInteger(raw);
      }
      break;
    case 'L':
      value.logical =
          !raw.empty() && (raw[0] == 'T' || raw[0] == 'Y' || raw[0] == 't' || raw[0] == 'y');
      break;
    default:  // M and the types read as M
      value.integer = ParseInteger(raw);
      break;
  }
}

void RecordCodec::Unpack(const char* record, RecordValues& values) const {
  const size_t count = fields_->size();
  values.deleted = record[0] == '*';
  values.fields.resize(count);
  for (size_t i = 0; i < count; ++i) UnpackField(record, i, values.fields[i]);
}

void RecordCodec::PackField(const FieldValue& value, size_t field, char* record) const {
  const FieldDef& def = (*fields_)[field];
  char* out = record + def.offset;
  const auto width = static_cast<size_t>(def.length);
  char text[640];  // the widest double with 255 decimals fits
  switch (def.type) {
    case 'C': {
      const size_t n = std::min(width, value.text.size());
      std::memcpy(out, value.text.data(), n);
      std::memset(out + n, ' ', width - n);
      break;
    }
    case 'D': {
      const std::string ymd = DateToYmd(value.text, dateFormat_);
      const size_t n = std::min(width, ymd.size());
      std::memcpy(out, ymd.data(), n);
      std::memset(out + n, ' ', width - n);
      break;
    }
    case 'N':
    case 'F': {
      std::to_chars_result result{};
      if (def.decimals > 0) {
        if (!std::isfinite(value.real)) {
          std::memset(out, '*', width);
          break;
        }
        result = std::to_chars(text, text + sizeof text, value.real, std::chars_format::fixed,
                               def.decimals);
      } else {
        result = std::to_chars(text, text + sizeof text, value.integer);
      }
      if (result.ec != std::errc()) {
        std::memset(out, '*', width);
        break;
      }
      PutRight(std::string_view(text, static_cast<size_t>(result.ptr - text)), out, width);
      break;
    }
    case 'L':
      if (width > 0) {
        out[0] = value.logical ? 'T' : 'F';
        std::memset(out + 1, ' ', width - 1);
      }
      break;
    default: {  // memo block number; 0 means no memo and is stored as blanks
      if (value.integer == 0) {
        std::memset(out, ' ', width);
        break;
      }
      const auto result = std::to_chars(text, text + sizeof text, value.integer);
      PutRight(std::string_view(text, static_cast<size_t>(result.ptr - text)), out, width);
      break;
    }
  }
}

void RecordCodec::Pack(const RecordValues& values, char* record) const {
  record[0] = values.deleted ? '*' : ' ';
  const size_t count = std::min(fields_->size(), values.fields.size());
  for (size_t i = 0; i < count; ++i) PackField(values.fields[i], i, record);
}

}  // namespace vrk1::dbf
