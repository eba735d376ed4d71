#include "dbf/ndx_key.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "dbf/byte_order.h"
#include "dbf/engine_dates.h"
#include "dbf/expr_program.h"
#include "dbf/ndx_layout.h"
#include "dbf/record_codec.h"
#include "util/code_pages.h"
#include "util/platform/oem_letters.h"
#include "util/strings.h"

namespace vrk1::dbf {
namespace {

bool EndsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size() + 1) return false;
  const std::string_view tail = text.substr(text.size() - word.size());
  if (text[text.size() - word.size() - 1] != ' ') return false;
  return std::equal(tail.begin(), tail.end(), word.begin(), [](char a, char b) {
    return OemUpperByte(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
  });
}

}  // namespace

std::string SplitIndexWords(std::string_view argument, IndexOptions* options) {
  struct Word {
    const char* text;
    bool IndexOptions::*flag;
  };
  static constexpr Word kWords[] = {{"UNIQUE", &IndexOptions::unique},
                                    {"SOUNDEX", &IndexOptions::soundex},
                                    {"DESCENDING", &IndexOptions::descending},
                                    {"NOCACHE", &IndexOptions::noCache}};
  while (!argument.empty() && argument.back() == ' ') argument.remove_suffix(1);
  for (bool found = true; found;) {
    found = false;
    for (const Word& word : kWords) {
      if (EndsWithWord(argument, word.text)) {
        options->*word.flag = true;
        argument = argument.substr(0, argument.size() - std::strlen(word.text));
        while (!argument.empty() && argument.back() == ' ') argument.remove_suffix(1);
        found = true;
      }
    }
  }
  return std::string(TrimView(argument));
}

std::string IndexKey::Converted(std::string_view text) const {
  std::string out = options_.soundex ? expr::Soundex(text) : std::string(text);
  if (oem_) out = AnsiToOem(out);
  return out;
}

std::string IndexKey::StoreText(std::string_view text) const {
  std::string key = Converted(text);
  Shape(&key);
  return key;
}

void IndexKey::Shape(std::string* key) const {
  key->resize(static_cast<size_t>(length_), ' ');
  if (options_.descending) {
    for (char& c : *key) c = static_cast<char>(~c);
  }
}

std::string IndexKey::StoreNumber(double value) const {
  if (std::isnan(value) || value == 0.0) value = 0.0;  // one zero, no NaN in the order
  if (options_.descending) value = -value;
  if (value == 0.0) value = 0.0;
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  std::string key(8, '\0');
  PutLe64(reinterpret_cast<uint8_t*>(key.data()), bits);
  return key;
}

std::string IndexKey::Reversed(std::string_view stored) const {
  std::string key(stored);
  if (Numeric()) {
    double value = -KeyNumber(reinterpret_cast<const uint8_t*>(key.data()));
    if (value == 0.0) value = 0.0;  // one zero, as StoreNumber keeps it
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    PutLe64(reinterpret_cast<uint8_t*>(key.data()), bits);
  } else {
    for (char& c : key) c = static_cast<char>(~c);
  }
  return key;
}

bool IndexKey::RawText(Evaluator& evaluator, const FieldSource& source, std::string* text) {
  if (!expression_) {
    *text = maker_();
  } else {
    if (!evaluator.Evaluate(*expression_, source, value_)) return false;
    text->swap(value_.text);
  }
  if (options_.soundex) *text = expr::Soundex(*text);
  return true;
}

bool IndexKey::Make(Evaluator& evaluator, const FieldSource& source, std::string* key) {
  if (!expression_) {
    *key = StoreText(maker_());
    return true;
  }
  if (!evaluator.Evaluate(*expression_, source, value_)) return false;
  *key = type_ == 'C' ? StoreText(value_.text) : StoreNumber(value_.number);
  return true;
}

std::string IndexKey::SearchKey(std::string_view text, bool exact, DateFormat dateFormat,
                                size_t* compared) const {
  if (type_ != 'C') {
    *compared = static_cast<size_t>(length_);
    if (type_ != 'D') return StoreNumber(ParseReal(text));
    const std::string_view trimmed = TrimView(text);
    const bool ymd = trimmed.size() == 8 && std::all_of(trimmed.begin(), trimmed.end(), [](char c) {
                       return std::isdigit(static_cast<unsigned char>(c));
                     });
    return StoreNumber(ymd ? expr::DayNumberOfYmd(trimmed)
                           : expr::DayNumberOfText(trimmed, dateFormat));
  }
  std::string key = Converted(text.substr(0, ndx::kMaxKeyLength));
  if (key.size() > static_cast<size_t>(length_) || exact) key.resize(length_, ' ');
  *compared = key.size();
  if (options_.descending) {
    for (char& c : key) c = static_cast<char>(~c);
  }
  return key;
}

double KeyNumber(const uint8_t* key) {
  const uint64_t bits = GetLe64(key);
  double value = 0.0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

int CompareKeys(const uint8_t* a, const uint8_t* b, size_t length, bool numeric) {
  if (!numeric) return std::memcmp(a, b, length);
  const double x = KeyNumber(a);
  const double y = KeyNumber(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace vrk1::dbf
