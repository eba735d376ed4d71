#pragma once
// How the keys of one index are made: from a compiled dBASE expression or from a key
// maker of the program, with the options UNIQUE, SOUNDEX, DESCENDING and NOCACHE.
//
// Stored key bytes: C keys are the text (OEM when the table language is OEM), cut or
// padded with blanks to the key length; SOUNDEX replaces the text by its soundex code and
// DESCENDING complements every byte. N, F and D keys are little-endian doubles (dates as
// day numbers); DESCENDING stores the negated value, which reverses the order and keeps
// the key a number for other readers.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "dbf/expression.h"

namespace vrk1::dbf {

struct IndexOptions {
  bool unique = false;
  bool soundex = false;
  bool descending = false;
  bool noCache = false;
};

// Removes the words " UNIQUE", " SOUNDEX", " DESCENDING" and " NOCACHE" (any case) from
// a file argument, sets them in *options and returns the trimmed file name.
std::string SplitIndexWords(std::string_view argument, IndexOptions* options);

// Gives the key text of the current record.
using KeyMaker = std::function<std::string()>;

class IndexKey {
 public:
  // type C, N, F or D; length the stored key length.
  IndexKey(std::optional<Expression> expression, KeyMaker maker, char type, int length,
           IndexOptions options, bool oem)
      : expression_(std::move(expression)),
        maker_(std::move(maker)),
        type_(type),
        length_(length),
        options_(options),
        oem_(oem) {}

  char Type() const { return type_; }
  int Length() const { return length_; }
  bool Numeric() const { return type_ != 'C'; }
  const IndexOptions& Options() const { return options_; }
  const Expression* Program() const { return expression_ ? &*expression_ : nullptr; }
  const KeyMaker& Maker() const { return maker_; }

  // The key text of the current record before cutting (C keys; for the key length of a
  // new index); false after an evaluation failure was reported.
  bool RawText(Evaluator& evaluator, const FieldSource& source, std::string* text);
  // The stored key bytes of the current record.
  bool Make(Evaluator& evaluator, const FieldSource& source, std::string* key);
  // The stored form of a C text (conversion, options, cut and padded).
  std::string StoreText(std::string_view text) const;
  // Cuts or pads a key in the table's character set to the key length and turns it for
  // DESCENDING: the last steps of StoreText.
  void Shape(std::string* key) const;
  std::string StoreNumber(double value) const;
  // A stored key turned the other way round, as DESCENDING stores it (or back): an index
  // built DESCENDING and opened without the word, which the file does not keep, holds the
  // keys so.
  std::string Reversed(std::string_view stored) const;

  // The search key of a Find text and how many of its bytes must match: C keys outside
  // exact mode compare only the given characters (a prefix); exact mode, numbers and
  // dates compare the whole key. dateFormat reads D texts (YYYYMMDD is taken as well).
  std::string SearchKey(std::string_view text, bool exact, DateFormat dateFormat,
                        size_t* compared) const;

 private:
  std::string Converted(std::string_view text) const;

  std::optional<Expression> expression_;
  KeyMaker maker_;
  char type_;
  int length_;
  IndexOptions options_;
  bool oem_;
  ExprValue value_;  // reused between records
};

// Compares stored keys: bytes for C keys, numbers for the others.
int CompareKeys(const uint8_t* a, const uint8_t* b, size_t length, bool numeric);
double KeyNumber(const uint8_t* key);

}  // namespace vrk1::dbf
