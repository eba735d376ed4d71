#pragma once
// dBASE expressions: index keys and record filters over the fields of the current record.
// AssignExpr compiles a text once into a postfix program; an Evaluator runs that program
// for every record it is given. The evaluator never sees tables: it asks a FieldSource
// for field texts, so one program serves a bare table file and a work area alike.
//
// Values: C text (memory character set), N and F doubles, L logical, D day number (days
// since 1 January of year 1 counting 1, plus 1721425; 0 for an empty date), M memo block
// number. Operator order, tightest first: unary signs, "**" and "^" (right to left),
// "*" "/", "+" "-", comparisons and "$", .NOT., .AND., .OR.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/engine_settings.h"

namespace vrk1::dbf {

// A field the compiler resolved; area is the FieldSource's own numbering (0 for a bare
// table), field the 0-based field number there.
struct FieldRef {
  int area = 0;
  int field = 0;
  char type = 'C';
  int length = 0;
};

// The number an expression reads from a field that is no character field: a date's day
// number, a logical field's 1 or 0, else the number the text stands for.
double FieldNumber(const FieldRef& field, std::string_view text);

// Where programs read their field values. Field texts are the raw record texts in the
// memory character set (a date as YYYYMMDD or blanks).
class FieldSource {
 public:
  virtual ~FieldSource() = default;
  // alias empty: the current work area. Names are matched without regard to case.
  virtual std::optional<FieldRef> FindField(std::string_view alias,
                                            std::string_view name) const = 0;
  virtual std::string_view FieldText(const FieldRef& field) const = 0;
  virtual uint32_t RecNo() const = 0;
  virtual bool Deleted() const = 0;
};

// Longest text REPLICATE, SPACE and STR build; longer results are cut there, so an
// expression cannot ask for more memory than this per value.
constexpr size_t kMaxExprText = 65535;

class Expression {
 public:
  // Result type letter: C, N, F, L, D or M.
  char Type() const { return type_; }
  // For C results: the length the compiler can see (field lengths, literal lengths, the
  // constant counts of LEFT, SUBSTR, STR ...).
  int Length() const { return length_; }
  const std::string& Text() const { return text_; }
  // The fields the program reads.
  const std::vector<FieldRef>& Fields() const { return fields_; }
  // The field, when all the program does is read one field.
  std::optional<FieldRef> OnlyField() const;

 private:
  friend class ExpressionCompiler;
  friend class Evaluator;
  struct Instr {
    uint16_t op = 0;
    uint16_t arg = 0;     // function id, comparison kind, argument count
    uint32_t index = 0;   // field slot or literal offset
    uint32_t size = 0;    // literal length
    double number = 0.0;  // numeric or logical literal
  };
  std::vector<Instr> code_;
  std::vector<FieldRef> fields_;
  std::string literals_;
  std::string text_;
  char type_ = 'C';
  int length_ = 0;
  int numberDepth_ = 0;  // deepest use of the value stacks, for the evaluator
  int textDepth_ = 0;
};

// Compiles text for the fields of source. Failures are reported (code 220, the pool
// overflow 217) with the reason, a line break and "Fehler in dBASE-Ausdruck : " + text +
// " [AssignExpr]", and give nothing.
std::optional<Expression> AssignExpr(EngineContext& engine, const FieldSource& source,
                                     std::string_view text);

// One evaluated value; reuse one object for many records to keep its text's capacity.
struct ExprValue {
  char type = 'C';
  double number = 0.0;  // N, F, D, M
  bool logical = false;
  std::string text;
};

// Runs programs. Keeps its value stacks between calls. Borrows the engine context.
class Evaluator {
 public:
  explicit Evaluator(EngineContext& engine) : engine_(&engine) {}
  // false after reporting an evaluation failure (division by zero: 358).
  [[nodiscard]] bool Evaluate(const Expression& program, const FieldSource& source, ExprValue& out);
  // The logical result of a filter program.
  [[nodiscard]] bool Test(const Expression& program, const FieldSource& source, bool* result);

 private:
  // A function call, by what it works on: numbers, dates, texts measured or turned into
  // numbers, texts cut and built; false after reporting a failure.
  bool Call(const Expression::Instr& instr, const FieldSource& source);
  bool CallNumberFunction(const Expression::Instr& instr);
  void CallDateFunction(const Expression::Instr& instr);
  void CallTextMeasure(const Expression::Instr& instr);
  void CallTextFunction(const Expression::Instr& instr);
  bool DivisionByZero();

  EngineContext* engine_;
  std::vector<double> numbers_;
  std::vector<std::string> texts_;
  size_t numberTop_ = 0;
  size_t textTop_ = 0;
  ExprValue scratch_;
};

}  // namespace vrk1::dbf
