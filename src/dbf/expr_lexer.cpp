// The lexer of dBASE expressions (expr_lexer.h).
#include "dbf/expr_lexer.h"

#include <charconv>

#include "dbf/engine_errors.h"
#include "util/platform/oem_letters.h"

namespace vrk1::dbf::expr {
namespace {

// Code page 850 classes: a name may hold umlauts, and reads the same under any locale.
bool IsLetter(char c) {
  // The byte is widened through unsigned char, so code page 850 letters above 127 reach
  // IsOemLetter as 128..255 rather than as negative values.
  return IsOemLetter(static_cast<unsigned char>(c));
}
bool IsDigit(char c) {
  return IsOemDigit(static_cast<unsigned char>(c));
}
bool IsNameStart(char c) {
  return IsLetter(c) || c == '_';
}
bool IsNameChar(char c) {
  return IsLetter(c) || IsDigit(c) || c == '_';
}

}  // namespace

// Skips blanks and tabs, then picks the reader by the first character. At the end of the text,
// including an empty or all-blank text, it returns a Tok::End token with empty text.
Token Lexer::Next() {
  while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  Token token;
  if (pos_ >= text_.size()) return token;
  const char c = text_[pos_];
  if (c == '"' || c == '\'') return Literal(c);
  // A dot followed by a digit starts a number, so ".5" reads as 0.5 while ".AND." goes to DotWord.
  if (IsDigit(c) || (c == '.' && pos_ + 1 < text_.size() && IsDigit(text_[pos_ + 1]))) {
    return Number();
  }
  if (c == '.') return DotWord();
  if (IsNameStart(c)) return Name();
  return Operator();
}

Token Lexer::Literal(char quote) {
  // The literal runs to the next character equal to the opening quote, with no escapes, so 'say
  // "hi"' keeps its double quotes. A missing closing quote raises CompileError.
  const size_t close = text_.find(quote, pos_ + 1);
  if (close == std::string_view::npos) throw CompileError(code::kBadParameter, "Syntax error");
  Token token{Tok::Text, std::string(text_.substr(pos_ + 1, close - pos_ - 1))};
  pos_ = close + 1;
  return token;
}

// Digits with at most one "." and an exponent after "E". A "." followed by a letter
// starts a dot word (1.AND.), so it is left to the next token.
Token Lexer::Number() {
  size_t end = pos_;
  bool dot = false;
  while (end < text_.size()) {
    const char c = text_[end];
    if (IsDigit(c)) {
      ++end;
    } else if (c == '.' && !dot && !(end + 1 < text_.size() && IsLetter(text_[end + 1]))) {
      dot = true;
      ++end;
    } else {
      break;
    }
  }
  // An E counts only when digits follow it, after an optional sign. "2E+3" reads as 2000, while in
  // "2E" the E is left to start a name.
  if (end < text_.size() && (text_[end] == 'E' || text_[end] == 'e')) {
    size_t exp = end + 1;
    if (exp < text_.size() && (text_[exp] == '+' || text_[exp] == '-')) ++exp;
    if (exp < text_.size() && IsDigit(text_[exp])) {
      end = exp;
      while (end < text_.size() && IsDigit(text_[end])) ++end;
    }
  }
  Token token(Tok::Number);
  const std::string digits(text_.substr(pos_, end - pos_));
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), token.number);
  // The whole digit text must parse; a value outside double range such as "1E999" also raises
  // CompileError.
  if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) {
    throw CompileError(code::kBadParameter, "Syntax error");
  }
  pos_ = end;
  return token;
}

// .T. .F. .NOT. .AND. .OR.
Token Lexer::DotWord() {
  // Letters after the opening dot run up to a closing dot, which is required. The token keeps both
  // dots and is upper-cased, so ".and." becomes ".AND.".
  size_t end = pos_ + 1;
  while (end < text_.size() && IsLetter(text_[end])) ++end;
  if (end >= text_.size() || text_[end] != '.')
    throw CompileError(code::kBadParameter, "Syntax error");
  Token token{Tok::Dot, OemUpper(text_.substr(pos_, end + 1 - pos_))};
  pos_ = end + 1;
  return token;
}

Token Lexer::Name() {
  size_t end = pos_;
  while (end < text_.size() && IsNameChar(text_[end])) ++end;
  Token token{Tok::Name, OemUpper(text_.substr(pos_, end - pos_))};
  pos_ = end;
  // The arrow must follow the first name directly, with no blanks. "a->b" yields alias "A" and
  // text "B"; an arrow with no name after it raises CompileError.
  if (text_.substr(pos_, 2) == "->") {
    size_t start = pos_ + 2;
    end = start;
    while (end < text_.size() && IsNameChar(text_[end])) ++end;
    if (end == start) throw CompileError(code::kBadParameter, "Syntax error");
    token.alias = token.text;
    token.text = OemUpper(text_.substr(start, end - start));
    pos_ = end;
  }
  return token;
}

Token Lexer::Operator() {
  // Two-character operators are tried first, so "<=" or "**" is not split into two one-character
  // tokens.
  static constexpr const char* kTwo[] = {"**", "==", "<=", ">=", "<>"};
  for (const char* op : kTwo) {
    if (text_.substr(pos_, 2) == op) {
      pos_ += 2;
      return Token{Tok::Op, op};
    }
  }
  const char c = text_[pos_++];
  switch (c) {
    case '(':
      return Token{Tok::Open, "("};
    case ')':
      return Token{Tok::Close, ")"};
    case ',':
      return Token{Tok::Comma, ","};
    case '+':
    case '-':
    case '*':
    case '/':
    case '^':
    case '=':
    case '<':
    case '>':
    case '#':
    case '$':
      return Token{Tok::Op, std::string(1, c)};
    // Any other character, such as '!' or '&', is not part of an expression.
    default:
      throw CompileError(code::kBadParameter, "Syntax error");
  }
}

}  // namespace vrk1::dbf::expr
