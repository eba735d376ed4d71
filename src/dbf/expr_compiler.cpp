// The expression compiler: the keyword table and a recursive-descent parser that emits
// postfix code with operators chosen by operand types.
#include <algorithm>
#include <cstring>

#include "dbf/engine_dates.h"
#include "dbf/expr_lexer.h"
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
// Each Emit charges 16 pool bytes before it appends, so without literals at most 1024 instructions
// fit in kWorkPool (16384 / 16). Literal text bytes are charged to the same pool, so long literals
// leave room for fewer instructions.
constexpr size_t kInstrCost = 16;
// Checked by Enter, which runs once per nested ParseOr, .NOT., power operand, unary sign and
// function call; the 49th open level throws.
constexpr int kMaxDepth = 48;
// Bounds the depth of each value stack as Emit tracks it after every instruction; more than 32 on
// either stack refuses the expression.
constexpr int kMaxStack = 32;

// One keyword of the function table: name, the shortest accepted prefix, argument types
// ("X": the type of the following argument decides), optional trailing arguments.
struct FunctionSpec {
  const char* name;
  // Fewest characters a written name must have to match, so "SUBS" matches SUBSTR, but "SUB"
  // matches nothing.
  size_t shortest;
  Function id;
  // One letter per argument; its length is the most arguments the call accepts.
  const char* args;
  // How many trailing arguments may be left out: STR ("NNN", 2) accepts 1 to 3 arguments and
  // SUBSTR ("CNN", 1) accepts 2 or 3.
  int optional;
  // 'X' is decided in Call from the type of IIF's last argument.
  char result;
};

// FindFunction scans this table in order and returns the first entry that matches.
constexpr FunctionSpec kFunctions[] = {
    {"ABS", 3, kAbs, "N", 0, 'N'},
    {"ASC", 3, kAsc, "C", 0, 'N'},
    {"AT", 2, kAt, "CC", 0, 'N'},
    {"CDOW", 4, kCdow, "D", 0, 'C'},
    {"CHR", 3, kChr, "N", 0, 'C'},
    {"CMONTH", 4, kCmonth, "D", 0, 'C'},
    {"CTOD", 4, kCtod, "C", 0, 'D'},
    {"DATE", 4, kDate, "", 0, 'D'},
    {"DAY", 3, kDay, "D", 0, 'N'},
    {"DELETED", 4, kDeleted, "", 0, 'L'},
    {"DOW", 3, kDow, "D", 0, 'N'},
    {"DTOC", 4, kDtoc, "D", 0, 'C'},
    {"DTOS", 4, kDtos, "D", 0, 'C'},
    {"IIF", 3, kIifText, "LXX", 0, 'X'},
    {"INT", 3, kInt, "N", 0, 'N'},
    {"LEFT", 4, kLeft, "CN", 0, 'C'},
    {"LEN", 3, kLen, "C", 0, 'N'},
    {"LOWER", 4, kLower, "C", 0, 'C'},
    {"LTRIM", 4, kLtrim, "C", 0, 'C'},
    {"MAX", 3, kMax, "NN", 0, 'N'},
    {"MIN", 3, kMin, "NN", 0, 'N'},
    {"MOD", 3, kMod, "NN", 0, 'N'},
    {"MONTH", 4, kMonth, "D", 0, 'N'},
    {"RECNO", 4, kRecno, "", 0, 'N'},
    {"REPLICATE", 4, kReplicate, "CN", 0, 'C'},
    {"RIGHT", 4, kRight, "CN", 0, 'C'},
    {"ROUND", 4, kRound, "NN", 0, 'N'},
    {"RTRIM", 4, kRtrim, "C", 0, 'C'},
    {"SOUNDEX", 4, kSoundex, "C", 0, 'C'},
    {"SPACE", 4, kSpace, "N", 0, 'C'},
    {"STR", 3, kStr, "NNN", 2, 'C'},
    {"STUFF", 4, kStuff, "CNNC", 0, 'C'},
    {"SUBSTR", 4, kSubstr, "CNN", 1, 'C'},
    {"TRIM", 4, kTrim, "C", 0, 'C'},
    {"UPPER", 4, kUpper, "C", 0, 'C'},
    {"VAL", 3, kVal, "C", 0, 'N'},
    {"YEAR", 4, kYear, "D", 0, 'N'},
};

bool IsNumeric(char type) {
  // 'F' fields are accepted wherever the compiler needs a number.
  return type == 'N' || type == 'F';
}

// What the parser knows about a value on the stacks.
struct Operand {
  Operand(char type, int length, std::optional<double> constant = std::nullopt)
      : type(type), length(length), constant(constant) {}
  char type;
  // For 'C' the predicted text length, 8 for dates, and 0 for computed numbers.
  int length;
  // Only number literals and unary signs applied to them carry a constant; any other operator's
  // result drops it.
  std::optional<double> constant;  // numeric literals, for result lengths
};

// The name matches when it is a prefix of the full keyword and at least `shortest` characters
// long, by exact byte comparison. Null means no keyword matches, and NameOperand then treats the
// name as a field.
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

// Used once per expression: the constructor stores the text, and Compile parses it and moves the
// finished program out, so the instance can't be reused.
class ExpressionCompiler {
 public:
  ExpressionCompiler(EngineContext& engine, const FieldSource& source, std::string_view text)
      : engine_(engine), source_(source), lexer_(text) {
    program_.text_ = std::string(text);
  }

  // Reads the first token into the lookahead, then parses at the lowest precedence. Any token left
  // over, as in "A B", is a syntax error.
  Expression Compile() {
    Advance();
    const Operand result = ParseOr();
    if (token_.kind != Tok::End) throw CompileError(code::kBadParameter, "Syntax error");
    program_.type_ = result.type;
    // Only text results keep a length; every other result type records 0.
    program_.length_ = result.type == 'C' ? result.length : 0;
    return std::move(program_);
  }

 private:
  // token_ is the single lookahead token that every Parse method inspects before it consumes
  // anything.
  void Advance() { token_ = lexer_.Next(); }
  bool IsOp(const char* op) const { return token_.kind == Tok::Op && token_.text == op; }
  bool IsDot(const char* word) const { return token_.kind == Tok::Dot && token_.text == word; }

  // Each caller lowers depth_ again once its nested parse returns. After an exception depth_ stays
  // raised, but the compiler is then discarded.
  void Enter() {
    if (++depth_ > kMaxDepth) throw CompileError(code::kBadParameter, "Parser_stack_overflow");
  }

  // Appends an instruction and follows the stack depths it leaves.
  void Emit(Expression::Instr instr, int numberDelta, int textDelta) {
    pool_ += kInstrCost;
    if (pool_ > kWorkPool)
      throw CompileError(code::kNoMemory, Oem("Arbeitspool übergelaufen [PARSER/Allocate]"));
    // Logical, date and numeric values all live on the number stack, and only texts live on the
    // text stack.
    numbers_ += numberDelta;
    texts_ += textDelta;
    if (texts_ > kMaxStack) throw CompileError(code::kBadParameter, "[PARSER/SStackCheck]");
    if (numbers_ > kMaxStack) throw CompileError(code::kBadParameter, "[PARSER/VStackCheck]");
    // The peak depths let the evaluator size both stacks once before it runs the code.
    program_.textDepth_ = std::max(program_.textDepth_, texts_);
    program_.numberDepth_ = std::max(program_.numberDepth_, numbers_);
    program_.code_.push_back(instr);
  }

  // Delta and TextDelta route a value by type: 'C' goes to the text stack, and every other type
  // goes to the number stack.
  static int Delta(char type, int count) { return type == 'C' ? 0 : count; }
  static int TextDelta(char type, int count) { return type == 'C' ? count : 0; }

  // Marked noreturn so that Combine can end with Mismatch and needs no return value there.
  [[noreturn]] static void Mismatch(const std::string& name) {
    throw CompileError(code::kBadParameter, "PARSER:Unvereinbare Typen in Ausdruck \"" + name);
  }

  // Lowest precedence. It is re-entered for parentheses and function arguments, so it counts
  // nesting through Enter.
  Operand ParseOr() {
    Enter();
    Operand left = ParseAnd();
    while (IsDot(".OR.")) {
      Advance();
      const Operand right = ParseAnd();
      if (left.type != 'L' || right.type != 'L') Mismatch(".OR.");
      // Two logicals are popped and one is pushed, so the number stack shrinks by one.
      Emit({kOr}, -1, 0);
    }
    --depth_;
    return left;
  }

  // .AND. binds tighter than .OR., and the loop makes chains left-associative.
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
    // Recursion lets ".NOT. .NOT. x" work, with each level counted against kMaxDepth.
    const Operand operand = ParseNot();
    --depth_;
    if (operand.type != 'L') Mismatch(".NOT.");
    Emit({kNot}, 0, 0);
    return {'L', 1};
  }

  Operand ParseComparison() {
    const Operand left = ParseSum();
    // Only one comparison is taken per level, so "a < b < c" leaves the second "<" unread, and
    // Compile reports a syntax error unless parentheses split it.
    if (token_.kind != Tok::Op) return left;
    static constexpr struct {
      const char* op;
      const char* name;
      Compare kind;
    } kComparisons[] = {{"=", "=", kEqual},       {"==", "==", kExactEqual},
                        {"<>", "<>", kNotEqual},  {"#", "<>", kNotEqual},
                        {"<", "<", kLess},        {">", ">", kGreater},
                        {"<=", "<=", kLessEqual}, {">=", ">=", kGreaterEqual}};
    if (token_.text == "$") {
      Advance();
      const Operand right = ParseSum();
      if (left.type != 'C' || right.type != 'C') Mismatch("$");
      // "$" pops two texts and pushes a logical on the number stack.
      Emit({kContains}, 1, -2);
      return {'L', 1};
    }
    for (const auto& comparison : kComparisons) {
      if (token_.text != comparison.op) continue;
      Advance();
      const Operand right = ParseSum();
      // N and F may be mixed; otherwise both sides need the same type, and a memo never compares.
      const bool bothNumbers = IsNumeric(left.type) && IsNumeric(right.type);
      const bool same = left.type == right.type && left.type != 'M';
      if (!bothNumbers && !same) Mismatch(comparison.name);
      // Logicals allow only =, == and <> (or #); ordering comparisons on them are refused.
      if (left.type == 'L' && comparison.kind != kEqual && comparison.kind != kExactEqual &&
          comparison.kind != kNotEqual) {
        Mismatch(comparison.name);
      }
      if (left.type == 'C') {
        // A text comparison pops two texts and pushes a logical number. A numeric, date or logical
        // comparison turns two numbers into one.
        Emit({kCompareText, comparison.kind}, 1, -2);
      } else {
        Emit({kCompareNumber, comparison.kind}, -1, 0);
      }
      return {'L', 1};
    }
    // Any other operator token is left for the caller.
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
      // "-" on texts emits kConcatMove, which the evaluator runs by moving the left text's
      // trailing blanks behind the right one: "AB  " - "C" gives "ABC  ". The predicted length is
      // the sum, capped at kMaxExprText.
      Emit({plus ? kConcat : kConcatMove}, 0, -1);
      return {'C', std::min(left.length + right.length, static_cast<int>(kMaxExprText))};
    }
    if (IsNumeric(left.type) && IsNumeric(right.type)) {
      Emit({plus ? kAdd : kSub}, -1, 0);
      return {'N', 0};
    }
    // Date arithmetic: date plus or minus days, days plus date, date minus date.
    if (left.type == 'D' && IsNumeric(right.type)) {
      // Dates are day numbers, so date plus or minus days stays a date.
      Emit({plus ? kAdd : kSub}, -1, 0);
      return {'D', 8};
    }
    if (plus && IsNumeric(left.type) && right.type == 'D') {
      Emit({kAdd}, -1, 0);
      return {'D', 8};
    }
    if (!plus && left.type == 'D' && right.type == 'D') {
      Emit({kSub}, -1, 0);
      // A date minus a date is the count of days between them.
      return {'N', 0};
    }
    // Every other pair, such as text + number, is refused.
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
      // The product has no constant, so a later length estimate can't use it.
      left = {'N', 0};
    }
    return left;
  }

  Operand ParsePower() {
    // The base comes from ParseUnary, so "-2**2" is (-2)**2 = 4.
    const Operand base = ParseUnary();
    if (!IsOp("**") && !IsOp("^")) return base;
    Advance();
    Enter();
    // Recursing for the exponent makes powers right-associative: 2**3**2 is 2**(3**2) = 512.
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
      // Keeps the negated literal so that SPACE(-3) can still predict a length (clamped to 0).
      if (operand.constant) operand.constant = -*operand.constant;
    }
    return {'N', 0, operand.constant};
  }

  Operand ParsePrimary() {
    // The token is taken before Advance, so token_ already holds the lookahead after this operand.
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
        // Literal bytes count against the work pool. All literals share one string, and each
        // instruction keeps its offset and size there.
        pool_ += token.text.size();
        Expression::Instr instr{kPushText};
        instr.index = static_cast<uint32_t>(program_.literals_.size());
        instr.size = static_cast<uint32_t>(token.text.size());
        program_.literals_ += token.text;
        Emit(instr, 0, 1);
        return {'C', static_cast<int>(token.text.size())};
      }
      case Tok::Dot: {
        // Other dotted words, such as .AND. in operand position, fall through to the syntax error.
        if (token.text != ".T." && token.text != ".F.") break;
        Expression::Instr instr{kPushNumber};
        // Logical literals are stored as 1.0 and 0.0 on the number stack.
        instr.number = token.text == ".T." ? 1.0 : 0.0;
        Emit(instr, 1, 0);
        return {'L', 1};
      }
      case Tok::Open: {
        const Operand inner = ParseOr();
        // A missing ")" breaks out of the switch to the syntax error.
        if (token_.kind != Tok::Close) break;
        Advance();
        return inner;
      }
      case Tok::Name:
        return NameOperand(token);
      default:
        break;
    }
    throw CompileError(code::kBadParameter, "Syntax error");
  }

  Operand NameOperand(const Token& token) {
    // A name is looked up as a function only when "(" follows and it has no alias. Otherwise, or
    // when no keyword matches, it must be a field.
    if (token_.kind == Tok::Open && token.alias.empty()) {
      if (const FunctionSpec* function = FindFunction(token.text)) return Call(*function);
    }
    const std::optional<FieldRef> field = source_.FindField(token.alias, token.text);
    if (!field) throw CompileError(code::kBadParameter, "Syntax error");
    switch (field->type) {
      case 'C':
      case 'N':
      case 'F':
      case 'L':
      case 'D':
      case 'M':
        break;
      default:
        throw CompileError(code::kInternal,
                           "Unbekannter Datentyp (nicht \"C\",\"N\",\"F\",\"L\",\"D\" oder "
                           "\"M\") [PARSER/PushSD]");
    }
    Expression::Instr instr{kPushField};
    // Each reference appends its own field entry, so "A+A" stores two.
    instr.index = static_cast<uint32_t>(program_.fields_.size());
    program_.fields_.push_back(*field);
    Emit(instr, Delta(field->type, 1), TextDelta(field->type, 1));
    // Date fields always predict length 8, whatever the field length says.
    return {field->type, field->type == 'D' ? 8 : field->length};
  }

  Operand Call(const FunctionSpec& function) {
    // NameOperand checked that the current token is "(".
    Advance();  // "("
    Enter();
    std::vector<Operand> args;
    if (token_.kind != Tok::Close) {
      while (true) {
        // Each argument is a full expression, so it may hold comparisons and .OR.
        args.push_back(ParseOr());
        if (token_.kind != Tok::Comma) break;
        Advance();
      }
    }
    if (token_.kind != Tok::Close) throw CompileError(code::kBadParameter, "Syntax error");
    Advance();
    --depth_;
    const size_t most = std::strlen(function.args);
    // Rejects too many arguments and fewer than the required ones. A function with "" args accepts
    // only "()".
    if (args.size() > most || args.size() + function.optional < most) {
      throw CompileError(code::kBadParameter, "Syntax error");
    }
    Function id = function.id;
    char result = function.result;
    int numbers = 0;
    int texts = 0;
    for (size_t i = 0; i < args.size(); ++i) {
      char want = function.args[i];
      // For IIF, arguments 1 and 2 must both match the type of the last argument, and a memo is
      // refused.
      if (want == 'X') want = args.back().type;  // IIF: both branches of one type
      const bool fits = want == 'N' ? IsNumeric(args[i].type) : args[i].type == want;
      if (!fits || want == 'M') {
        throw CompileError(code::kBadParameter,
                           "PARSER:Unvereinbare Typen in Funktion \"" + std::string(function.name));
      }
      (want == 'C' ? texts : numbers) += 1;
    }
    if (id == kIifText) {
      result = args.back().type;
      // Numeric, logical and date branches use the number-stack variant of IIF.
      if (result != 'C') id = kIifNumber;
    }
    Expression::Instr instr{kCall, static_cast<uint16_t>(id)};
    instr.size = static_cast<uint32_t>(args.size());
    const int pushNumber = result == 'C' ? 0 : 1;
    // Pops every argument and pushes one result on its stack. For LEFT(t, n) that is number delta
    // 0 - 1 = -1 and text delta 1 - 0 - 1 = 0.
    Emit(instr, pushNumber - numbers, 1 - pushNumber - texts);
    return {result, ResultLength(id, args)};
  }

  // The length of a function's text result as far as the compiler can tell.
  int ResultLength(Function id, const std::vector<Operand>& args) const {
    // Uses argument i when it is a literal, clamped to 0..kMaxExprText; otherwise, or when the
    // argument is absent, uses the fallback.
    auto count = [&](size_t i, int otherwise) {
      if (i >= args.size() || !args[i].constant) return otherwise;
      return static_cast<int>(std::clamp(*args[i].constant, 0.0, double{kMaxExprText}));
    };
    const int first = args.empty() ? 0 : args[0].length;
    const DateFormat format = engine_.settings.dateFormat;
    switch (id) {
      case kCdow:
        // Uses the length of name number 1 in the configured format.
        return static_cast<int>(DayNameOf(1, format.kind).size());
      case kCmonth:
        return static_cast<int>(MonthNameOf(1, format.kind).size());
      case kChr:
        return 1;
      case kDtoc:
        // Uses the width of an empty date in the current format.
        return static_cast<int>(EmptyDate(format).size());
      case kDtos:
        return 8;
      case kIifText:
        return std::max(args[1].length, args[2].length);
      case kLeft:
      case kRight:
        // LEFT of a 10-character field with literal 3 gives 3. A computed count keeps the full 10.
        return std::min(first, count(1, first));
      case kLower:
      case kUpper:
      case kLtrim:
      case kRtrim:
      case kTrim:
        return first;
      case kReplicate:
        // Multiplies in 64 bits before the cap: REPLICATE of a 2-character text with literal 3
        // gives 6.
        return static_cast<int>(std::min<int64_t>(int64_t{first} * count(1, 1), kMaxExprText));
      case kSoundex:
        return 4;
      case kSpace:
        return count(0, 0);
      case kStr:
        return count(1, 10);
      case kStuff:
        // STUFF of a 10-character text removing a literal 3 and inserting 2 characters gives 10 -
        // 3 + 2 = 9.
        return std::max(0, first - count(2, 0)) + args[3].length;
      case kSubstr: {
        // SUBSTR(10 characters, 3, 4): the rest is 10 - 2 = 8, and min(8, 4) gives 4. Without a
        // length, count(2, rest) gives the rest.
        const int rest = std::max(0, first - std::max(0, count(1, 1) - 1));
        return std::min(rest, count(2, rest));
      }
      default:
        // Functions with non-text results report 0.
        return 0;
    }
  }

  EngineContext& engine_;
  const FieldSource& source_;
  Lexer lexer_;
  Token token_;
  Expression program_;
  // Bytes charged so far against kWorkPool.
  size_t pool_ = 0;
  int depth_ = 0;
  // Current simulated depths of the two stacks, updated by every Emit.
  int numbers_ = 0;
  int texts_ = 0;
};

std::optional<Expression> AssignExpr(EngineContext& engine, const FieldSource& source,
                                     std::string_view text) {
  // Only CompileError is caught and reported together with the expression text; the caller
  // receives nullopt.
  try {
    return ExpressionCompiler(engine, source, text).Compile();
  } catch (const CompileError& error) {
    engine.errors.Report(error.code, error.reason + "\r\n" + "Fehler in dBASE-Ausdruck : " +
                                         std::string(text) + " [AssignExpr]");
    return std::nullopt;
  }
}

}  // namespace vrk1::dbf
