#pragma once
// The tokens of dBASE expressions: numbers, quoted texts, names (alias->name), dot words
// (.T. .F. .NOT. .AND. .OR.), operators and punctuation. The lexer reads the text it is
// given, which must outlive it; a text it cannot read raises CompileError.
#include <cstddef>
#include <string>
#include <string_view>

namespace vrk1::dbf::expr {

// A failure of the compiler: the engine's error code and the reason text.
class CompileError {
 public:
  CompileError(int code, std::string reason) : code(code), reason(std::move(reason)) {}
  int code;
  std::string reason;
};

enum class Tok { End, Number, Text, Name, Dot, Op, Open, Close, Comma };

struct Token {
  explicit Token(Tok kind = Tok::End, std::string text = {}) : kind(kind), text(std::move(text)) {}
  Tok kind;
  std::string text;   // name (upper case), literal, operator, or dot word (".AND.")
  std::string alias;  // alias->name
  double number = 0.0;
};

class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  // The next token; Tok::End at the end of the text.
  Token Next();

 private:
  Token Literal(char quote);
  Token Number();
  Token DotWord();
  Token Name();
  Token Operator();

  std::string_view text_;
  size_t pos_ = 0;  // where the next token starts (blanks before it skipped)
};

}  // namespace vrk1::dbf::expr
