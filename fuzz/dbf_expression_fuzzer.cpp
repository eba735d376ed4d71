// Compiles arbitrary text as a dBASE expression over a record of every field type and
// evaluates what compiles. Failures must be reported errors, never crashes, hangs or
// unbounded memory.
#include <cstdint>
#include <string>

#include "dbf/engine_errors.h"
#include "dbf/engine_settings.h"
#include "dbf/expression.h"

namespace {

using namespace vrk1::dbf;

// NAME C(10), QTY N(6), PRICE N(8,2), OK L, BORN D, NOTE M.
class FixedRecord final : public FieldSource {
 public:
  std::optional<FieldRef> FindField(std::string_view alias, std::string_view name) const override {
    if (!alias.empty() && alias != "T") return std::nullopt;
    static constexpr struct {
      const char* name;
      char type;
      int length;
    } kFields[] = {{"NAME", 'C', 10}, {"QTY", 'N', 6},  {"PRICE", 'N', 8},
                   {"OK", 'L', 1},    {"BORN", 'D', 8}, {"NOTE", 'M', 10}};
    for (int i = 0; i < 6; ++i) {
      if (name == kFields[i].name) return FieldRef{0, i, kFields[i].type, kFields[i].length};
    }
    return std::nullopt;
  }
  std::string_view FieldText(const FieldRef& field) const override {
    static constexpr const char* kTexts[] = {"M\xFCller    ", "   -12",    "   12.50", "T",
                                             "20240229",      "        17"};
    return kTexts[field.field];
  }
  uint32_t RecNo() const override { return 3; }
  bool Deleted() const override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ErrorReporter errors;
  errors.SetReporting(false);
  EngineContext engine(errors);
  engine.settings.dateFormat = {5, true};
  const FixedRecord record;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::optional<Expression> program = AssignExpr(engine, record, text);
  if (!program) return 0;
  Evaluator evaluator(engine);
  ExprValue value;
  if (evaluator.Evaluate(*program, record, value) && value.type == 'C' &&
      value.text.size() > kMaxExprText) {
    __builtin_trap();  // texts are bounded
  }
  return 0;
}
