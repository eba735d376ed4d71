// The expression compiler: tokens, names, the keyword table and a recursive-descent
// parser that emits postfix code with operators chosen by operand types.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

#include "dbf/engine_dates.h"
#include "dbf/expr_program.h"
#include "dbf/expression.h"
#include "util/code_pages.h"

namespace vrk1::dbf {
namespace {

using namespace expr;

// Bounds of the compiler's memory: the work pool holds instructions (kInstrCost pool
// bytes each) and literal texts; nesting deeper than kMaxDepth and stacks deeper than
// kMaxStack are refused.
constexpr size_t kWorkPool = 16384;
constexpr size_t kInstrCost = 16;
constexpr int kMaxDepth = 48;
constexpr int kMaxStack = 32;

// One keyword of the function table: name, the shortest accepted prefix, argument types
// ("X": the type of the following argument decides), optional trailing arguments.
struct FunctionSpec {
  const char* name;
  size_t shortest;
  Function id;
  const char* args;
  int optional;
  char result;
};

constexpr FunctionSpec kFunctions[] = {
    {"ABS", 3, kAbs, "N", 0, 'N'},           {"ASC", 3, kAsc, "C", 0, 'N'},
    {"AT", 2, kAt, "CC", 0, 'N'},            {"CDOW", 4, kCdow, "D", 0, 'C'},
    {"CHR", 3, kChr, "N", 0, 'C'},           {"CMONTH", 4, kCmonth, "D", 0, 'C'},
    {"CTOD", 4, kCtod, "C", 0, 'D'},         {"DATE", 4, kDate, "", 0, 'D'},
    {"DAY", 3, kDay, "D", 0, 'N'},           {"DELETED", 4, kDeleted, "", 0, 'L'},
    {"DOW", 3, kDow, "D", 0, 'N'},           {"DTOC", 4, kDtoc, "D", 0, 'C'},
    {"DTOS", 4, kDtos, "D", 0, 'C'},         {"IIF", 3, kIifText, "LXX", 0, 'X'},
    {"INT", 3, kInt, "N", 0, 'N'},           {"LEFT", 4, kLeft, "CN", 0, 'C'},
    {"LEN", 3, kLen, "C", 0, 'N'},           {"LOWER", 4, kLower, "C", 0, 'C'},
    {"LTRIM", 4, kLtrim, "C", 0, 'C'},       {"MAX", 3, kMax, "NN", 0, 'N'},
    {"MIN", 3, kMin, "NN", 0, 'N'},          {"MOD", 3, kMod, "NN", 0, 'N'},
    {"MONTH", 4, kMonth, "D", 0, 'N'},       {"RECNO", 4, kRecno, "", 0, 'N'},
    {"REPLICATE", 4, kReplicate, "CN", 0, 'C'}, {"RIGHT", 4, kRight, "CN", 0, 'C'},
    {"ROUND", 4, kRound, "NN", 0, 'N'},      {"RTRIM", 4, kRtrim, "C", 0, 'C'},
    {"SOUNDEX", 4, kSoundex, "C", 0, 'C'},   {"SPACE", 4, kSpace, "N", 0, 'C'},
    {"STR", 3, kStr, "NNN", 2, 'C'},         {"STUFF", 4, kStuff, "CNNC", 0, 'C'},
    {"SUBSTR", 4, kSubstr, "CNN", 1, 'C'},   {"TRIM", 4, kTrim, "C", 0, 'C'},
    {"UPPER", 4, kUpper, "C", 0, 'C'},       {"VAL", 3, kVal, "C", 0, 'N'},
    {"YEAR", 4, kYear, "D", 0, 'N'},
};

bool IsNumeric(char type) { return type == 'N' || type == 'F'; }

enum class Tok { End, Number, Text, Name, Dot, Op, Open, Close, Comma, Bad };

struct Token {
  explicit Token(Tok kind = Tok::End, std::string text = {}) : kind(kind), text(std::move(text)) {}
  Tok kind;
  std::string text;  // name (upper case), literal, operator, or dot word (".AND.")
  std::string alias;  // alias->name
  double number = 0.0;
};

// What the parser knows about a value on the stacks.
struct Operand {
  Operand(char type, int length, std::optional<double> constant = std::nullopt)
      : type(type), length(length), constant(constant) {}
  char type;
  int length;
  std::optional<double> constant;  // numeric literals, for result lengths
};

class CompileError {
 public:
  CompileError(int code, std::string reason) : code(code), reason(std::move(reason)) {}
  int code;
  std::string reason;
};

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  Token Next() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    Token token;
    if (pos_ >= text_.size()) return token;
    const char c = text_[pos_];
    if (c == '"' || c == '\'') return Literal(c);
    if (std::isdigit(static_cast<unsigned char>(c)) ||
        (c == '.' && pos_ + 1 < text_.size() &&
         std::isdigit(static_cast<unsigned char>(text_[pos_ + 1])))) {
      return Number();
    }
    if (c == '.') return DotWord();
    if (IsNameStart(c)) return Name();
    return Operator();
  }

 private:
  Token Literal(char quote) {
    const size_t close = text_.find(quote, pos_ + 1);
    if (close == std::string_view::npos) throw CompileError(220, "Syntax error");
    Token token{Tok::Text, std::string(text_.substr(pos_ + 1, close - pos_ - 1))};
    pos_ = close + 1;
    return token;
  }

  // Digits with at most one "." and an exponent after "E". A "." followed by a letter
  // starts a dot word (1.AND.), so it is left to the next token.
  Token Number() {
    size_t end = pos_;
    bool dot = false;
    while (end < text_.size()) {
      const char c = text_[end];
      if (std::isdigit(static_cast<unsigned char>(c))) {
        ++end;
      } else if (c == '.' && !dot &&
                 !(end + 1 < text_.size() &&
                   std::isalpha(static_cast<unsigned char>(text_[end + 1])))) {
        dot = true;
        ++end;
      } else {
        break;
      }
    }
    if (end < text_.size() && (text_[end] == 'E' || text_[end] == 'e')) {
      size_t exp = end + 1;
      if (exp < text_.size() && (text_[exp] == '+' || text_[exp] == '-')) ++exp;
      if (exp < text_.size() && std::isdigit(static_cast<unsigned char>(text_[exp]))) {
        end = exp;
        while (end < text_.size() && std::isdigit(static_cast<unsigned char>(text_[end]))) ++end;
      }
    }
    Token token(Tok::Number);
    const std::string digits(text_.substr(pos_, end - pos_));
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), token.number);
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) {
      throw CompileError(220, "Syntax error");
    }
    pos_ = end;
    return token;
  }

  // .T. .F. .NOT. .AND. .OR.
  Token DotWord() {
    size_t end = pos_ + 1;
    while (end < text_.size() && std::isalpha(static_cast<unsigned char>(text_[end]))) ++end;
    if (end >= text_.size() || text_[end] != '.') throw CompileError(220, "Syntax error");
    Token token{Tok::Dot, Upper(text_.substr(pos_, end + 1 - pos_))};
    pos_ = end + 1;
    return token;
  }

  Token Name() {
    size_t end = pos_;
    while (end < text_.size() && IsNameChar(text_[end])) ++end;
    Token token{Tok::Name, Upper(text_.substr(pos_, end - pos_))};
    pos_ = end;
    if (text_.substr(pos_, 2) == "->") {
      size_t start = pos_ + 2;
      end = start;
      while (end < text_.size() && IsNameChar(text_[end])) ++end;
      if (end == start) throw CompileError(220, "Syntax error");
      token.alias = token.text;
      token.text = Upper(text_.substr(start, end - start));
      pos_ = end;
    }
    return token;
  }

  Token Operator() {
    static constexpr const char* kTwo[] = {"**", "==", "<=", ">=", "<>"};
    for (const char* op : kTwo) {
      if (text_.substr(pos_, 2) == op) {
        pos_ += 2;
        return Token{Tok::Op, op};
      }
    }
    const char c = text_[pos_++];
    switch (c) {
      case '(': return Token{Tok::Open, "("};
      case ')': return Token{Tok::Close, ")"};
      case ',': return Token{Tok::Comma, ","};
      case '+': case '-': case '*': case '/': case '^': case '=': case '<': case '>':
      case '#': case '$':
        return Token{Tok::Op, std::string(1, c)};
      default:
        throw CompileError(220, "Syntax error");
    }
  }

  std::string_view text_;
  size_t pos_ = 0;
};

const FunctionSpec* FindFunction(const std::string& name) {
  for (const FunctionSpec& function : kFunctions) {
    const size_t full = std::strlen(function.name);
    if (name.size() >= function.shortest && name.size() <= full &&
        std::string_view(function.name).substr(0, name.size()) == name) {
      return &function;
    }
  }
  return nullptr;
}

}  // namespace

class ExpressionCompiler {
 public:
  ExpressionCompiler(EngineContext& engine, const FieldSource& source, std::string_view text)
      : engine_(engine), source_(source), lexer_(text) {
    program_.text_ = std::string(text);
  }

  Expression Compile() {
    Advance();
    const Operand result = ParseOr();
    if (token_.kind != Tok::End) throw CompileError(220, "Syntax error");
    program_.type_ = result.type;
    program_.length_ = result.type == 'C' ? result.length : 0;
    return std::move(program_);
  }

 private:
  void Advance() { token_ = lexer_.Next(); }
  bool IsOp(const char* op) const { return token_.kind == Tok::Op && token_.text == op; }
  bool IsDot(const char* word) const { return token_.kind == Tok::Dot && token_.text == word; }

  void Enter() {
    if (++depth_ > kMaxDepth) throw CompileError(220, "Parser_stack_overflow");
  }

  // Appends an instruction and follows the stack depths it leaves.
  void Emit(Expression::Instr instr, int numberDelta, int textDelta) {
    pool_ += kInstrCost;
    if (pool_ > kWorkPool) throw CompileError(217, Oem("Arbeitspool übergelaufen [PARSER/Allocate]"));
    numbers_ += numberDelta;
    texts_ += textDelta;
    if (texts_ > kMaxStack) throw CompileError(220, "[PARSER/SStackCheck]");
    if (numbers_ > kMaxStack) throw CompileError(220, "[PARSER/VStackCheck]");
    program_.textDepth_ = std::max(program_.textDepth_, texts_);
    program_.numberDepth_ = std::max(program_.numberDepth_, numbers_);
    program_.code_.push_back(instr);
  }

  static int Delta(char type, int count) { return type == 'C' ? 0 : count; }
  static int TextDelta(char type, int count) { return type == 'C' ? count : 0; }

  [[noreturn]] static void Mismatch(const std::string& name) {
    throw CompileError(220, "PARSER:Unvereinbare Typen in Ausdruck \"" + name);
  }

  Operand ParseOr() {
    Enter();
    Operand left = ParseAnd();
    while (IsDot(".OR.")) {
      Advance();
      const Operand right = ParseAnd();
      if (left.type != 'L' || right.type != 'L') Mismatch(".OR.");
      Emit({kOr}, -1, 0);
    }
    --depth_;
    return left;
  }

  Operand ParseAnd() {
    Operand left = ParseNot();
    while (IsDot(".AND.")) {
      Advance();
      const Operand right = ParseNot();
      if (left.type != 'L' || right.type != 'L') Mismatch(".AND.");
      Emit({kAnd}, -1, 0);
    }
    return left;
  }

  Operand ParseNot() {
    if (!IsDot(".NOT.")) return ParseComparison();
    Advance();
    Enter();
    const Operand operand = ParseNot();
    --depth_;
    if (operand.type != 'L') Mismatch(".NOT.");
    Emit({kNot}, 0, 0);
    return {'L', 1};
  }

  Operand ParseComparison() {
    const Operand left = ParseSum();
    if (token_.kind != Tok::Op) return left;
    static constexpr struct {
      const char* op;
      const char* name;
      Compare kind;
    } kComparisons[] = {{"=", "=", kEqual},       {"==", "==", kExactEqual}, {"<>", "<>", kNotEqual},
                        {"#", "<>", kNotEqual},   {"<", "<", kLess},         {">", ">", kGreater},
                        {"<=", "<=", kLessEqual}, {">=", ">=", kGreaterEqual}};
    if (token_.text == "$") {
      Advance();
      const Operand right = ParseSum();
      if (left.type != 'C' || right.type != 'C') Mismatch("$");
      Emit({kContains}, 1, -2);
      return {'L', 1};
    }
    for (const auto& comparison : kComparisons) {
      if (token_.text != comparison.op) continue;
      Advance();
      const Operand right = ParseSum();
      const bool bothNumbers = IsNumeric(left.type) && IsNumeric(right.type);
      const bool same = left.type == right.type && left.type != 'M';
      if (!bothNumbers && !same) Mismatch(comparison.name);
      if (left.type == 'L' && comparison.kind != kEqual && comparison.kind != kExactEqual &&
          comparison.kind != kNotEqual) {
        Mismatch(comparison.name);
      }
      if (left.type == 'C') {
        Emit({kCompareText, comparison.kind}, 1, -2);
      } else {
        Emit({kCompareNumber, comparison.kind}, -1, 0);
      }
      return {'L', 1};
    }
    return left;
  }

  Operand ParseSum() {
    Operand left = ParseProduct();
    while (IsOp("+") || IsOp("-")) {
      const bool plus = token_.text == "+";
      Advance();
      const Operand right = ParseProduct();
      left = Combine(left, right, plus);
    }
    return left;
  }

  Operand Combine(const Operand& left, const Operand& right, bool plus) {
    const char* name = plus ? "+" : "-";
    if (left.type == 'C' && right.type == 'C') {
      Emit({plus ? kConcat : kConcatMove}, 0, -1);
      return {'C', std::min(left.length + right.length, static_cast<int>(kMaxExprText))};
    }
    if (IsNumeric(left.type) && IsNumeric(right.type)) {
      Emit({plus ? kAdd : kSub}, -1, 0);
      return {'N', 0};
    }
    // Date arithmetic: date plus or minus days, days plus date, date minus date.
    if (left.type == 'D' && IsNumeric(right.type)) {
      Emit({plus ? kAdd : kSub}, -1, 0);
      return {'D', 8};
    }
    if (plus && IsNumeric(left.type) && right.type == 'D') {
      Emit({kAdd}, -1, 0);
      return {'D', 8};
    }
    if (!plus && left.type == 'D' && right.type == 'D') {
      Emit({kSub}, -1, 0);
      return {'N', 0};
    }
    Mismatch(name);
  }

  Operand ParseProduct() {
    Operand left = ParsePower();
    while (IsOp("*") || IsOp("/")) {
      const bool times = token_.text == "*";
      Advance();
      const Operand right = ParsePower();
      if (!IsNumeric(left.type) || !IsNumeric(right.type)) Mismatch(times ? "*" : "/");
      Emit({times ? kMul : kDiv}, -1, 0);
      left = {'N', 0};
    }
    return left;
  }

  Operand ParsePower() {
    const Operand base = ParseUnary();
    if (!IsOp("**") && !IsOp("^")) return base;
    Advance();
    Enter();
    const Operand exponent = ParsePower();
    --depth_;
    if (!IsNumeric(base.type) || !IsNumeric(exponent.type)) Mismatch("** or ^");
    Emit({kPow}, -1, 0);
    return {'N', 0};
  }

  Operand ParseUnary() {
    if (!IsOp("-") && !IsOp("+")) return ParsePrimary();
    const bool minus = token_.text == "-";
    Advance();
    Enter();
    Operand operand = ParseUnary();
    --depth_;
    if (!IsNumeric(operand.type)) Mismatch(minus ? "Unary -" : "Unary +");
    if (minus) {
      Emit({kNeg}, 0, 0);
      if (operand.constant) operand.constant = -*operand.constant;
    }
    return {'N', 0, operand.constant};
  }

  Operand ParsePrimary() {
    Token token = std::move(token_);
    Advance();
    switch (token.kind) {
      case Tok::Number: {
        Expression::Instr instr{kPushNumber};
        instr.number = token.number;
        Emit(instr, 1, 0);
        return {'N', 0, token.number};
      }
      case Tok::Text: {
        pool_ += token.text.size();
        Expression::Instr instr{kPushText};
        instr.index = static_cast<uint32_t>(program_.literals_.size());
        instr.size = static_cast<uint32_t>(token.text.size());
        program_.literals_ += token.text;
        Emit(instr, 0, 1);
        return {'C', static_cast<int>(token.text.size())};
      }
      case Tok::Dot: {
        if (token.text != ".T." && token.text != ".F.") break;
        Expression::Instr instr{kPushNumber};
        instr.number = token.text == ".T." ? 1.0 : 0.0;
        Emit(instr, 1, 0);
        return {'L', 1};
      }
      case Tok::Open: {
        const Operand inner = ParseOr();
        if (token_.kind != Tok::Close) break;
        Advance();
        return inner;
      }
      case Tok::Name:
        return NameOperand(token);
      default:
        break;
    }
    throw CompileError(220, "Syntax error");
  }

  Operand NameOperand(const Token& token) {
    if (token_.kind == Tok::Open && token.alias.empty()) {
      if (const FunctionSpec* function = FindFunction(token.text)) return Call(*function);
    }
    const std::optional<FieldRef> field = source_.FindField(token.alias, token.text);
    if (!field) throw CompileError(220, "Syntax error");
    switch (field->type) {
      case 'C': case 'N': case 'F': case 'L': case 'D': case 'M':
        break;
      default:
        throw CompileError(254, "Unbekannter Datentyp (nicht \"C\",\"N\",\"F\",\"L\",\"D\" oder "
                                "\"M\") [PARSER/PushSD]");
    }
    Expression::Instr instr{kPushField};
    instr.index = static_cast<uint32_t>(program_.fields_.size());
    program_.fields_.push_back(*field);
    Emit(instr, Delta(field->type, 1), TextDelta(field->type, 1));
    return {field->type, field->type == 'D' ? 8 : field->length};
  }

  Operand Call(const FunctionSpec& function) {
    Advance();  // "("
    Enter();
    std::vector<Operand> args;
    if (token_.kind != Tok::Close) {
      while (true) {
        args.push_back(ParseOr());
        if (token_.kind != Tok::Comma) break;
        Advance();
      }
    }
    if (token_.kind != Tok::Close) throw CompileError(220, "Syntax error");
    Advance();
    --depth_;
    const size_t most = std::strlen(function.args);
    if (args.size() > most || args.size() + function.optional < most) {
      throw CompileError(220, "Syntax error");
    }
    Function id = function.id;
    char result = function.result;
    int numbers = 0;
    int texts = 0;
    for (size_t i = 0; i < args.size(); ++i) {
      char want = function.args[i];
      if (want == 'X') want = args.back().type;  // IIF: both branches of one type
      const bool fits = want == 'N' ? IsNumeric(args[i].type) : args[i].type == want;
      if (!fits || want == 'M') {
        throw CompileError(220, "PARSER:Unvereinbare Typen in Funktion \"" +
                                    std::string(function.name));
      }
      (want == 'C' ? texts : numbers) += 1;
    }
    if (id == kIifText) {
      result = args.back().type;
      if (result != 'C') id = kIifNumber;
    }
    Expression::Instr instr{kCall, static_cast<uint16_t>(id)};
    instr.size = static_cast<uint32_t>(args.size());
    const int pushNumber = result == 'C' ? 0 : 1;
    Emit(instr, pushNumber - numbers, 1 - pushNumber - texts);
    return {result, ResultLength(id, args)};
  }

  // The length of a function's text result as far as the compiler can tell.
  int ResultLength(Function id, const std::vector<Operand>& args) const {
    auto count = [&](size_t i, int otherwise) {
      if (i >= args.size() || !args[i].constant) return otherwise;
      return static_cast<int>(std::clamp(*args[i].constant, 0.0, double{kMaxExprText}));
    };
    const int first = args.empty() ? 0 : args[0].length;
    const DateFormat format = engine_.settings.dateFormat;
    switch (id) {
      case kCdow: return static_cast<int>(DayNameOf(1, format.kind).size());
      case kCmonth: return static_cast<int>(MonthNameOf(1, format.kind).size());
      case kChr: return 1;
      case kDtoc: return static_cast<int>(EmptyDate(format).size());
      case kDtos: return 8;
      case kIifText: return std::max(args[1].length, args[2].length);
      case kLeft: case kRight: return std::min(first, count(1, first));
      case kLower: case kUpper: case kLtrim: case kRtrim: case kTrim: return first;
      case kReplicate:
        return static_cast<int>(std::min<int64_t>(int64_t{first} * count(1, 1), kMaxExprText));
      case kSoundex: return 4;
      case kSpace: return count(0, 0);
      case kStr: return count(1, 10);
      case kStuff: return std::max(0, first - count(2, 0)) + args[3].length;
      case kSubstr: {
        const int rest = std::max(0, first - std::max(0, count(1, 1) - 1));
        return std::min(rest, count(2, rest));
      }
      default: return 0;
    }
  }

  EngineContext& engine_;
  const FieldSource& source_;
  Lexer lexer_;
  Token token_;
  Expression program_;
  size_t pool_ = 0;
  int depth_ = 0;
  int numbers_ = 0;
  int texts_ = 0;
};

std::optional<Expression> AssignExpr(EngineContext& engine, const FieldSource& source,
                                     std::string_view text) {
  try {
    return ExpressionCompiler(engine, source, text).Compile();
  } catch (const CompileError& error) {
    engine.errors.Report(error.code, error.reason + "\r\n" + "Fehler in dBASE-Ausdruck : " +
                                         std::string(text) + " [AssignExpr]");
    return std::nullopt;
  }
}

}  // namespace vrk1::dbf
