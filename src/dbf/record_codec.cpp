#include "dbf/record_codec.h"

#include <charconv>
#include <cmath>
#include <cstring>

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

}  // namespace

double ParseReal(std::string_view text) {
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
  const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
  const auto result = std::from_chars(begin, text.data() + text.size(), value);
  return result.ec == std::errc() && std::isfinite(value) ? value : 0.0;
}

int64_t ParseInteger(std::string_view text) {
  text = TrimView(text);
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  int64_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0;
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
