// The evaluator's main loop: operands, operators and comparisons. Functions are in
// expr_functions.cpp.
#include <cmath>
#include <cstring>

#include "dbf/expr_program.h"
#include "dbf/expression.h"
#include "dbf/record_codec.h"
#include "util/code_pages.h"

namespace vrk1::dbf {
namespace {

using namespace expr;

bool CompareResult(int order, uint16_t kind) {
  switch (kind) {
    case kEqual:
    case kExactEqual:
      return order == 0;
    case kNotEqual:
      return order != 0;
    case kLess:
      return order < 0;
    case kGreater:
      return order > 0;
    case kLessEqual:
      return order <= 0;
    default:
      return order >= 0;
  }
}

// -1, 0 or 1 without a branch: a filter compares a field with a bound once per record, and
// which way it goes varies from record to record, so a branch would often be mispredicted.
int NumberOrder(double left, double right) {
  return static_cast<int>(left > right) - static_cast<int>(left < right);
}

int CompareTexts(std::string_view left, std::string_view right, uint16_t kind) {
  // "=" and "<>": the left text begins with the right one; "==": whole texts.
  if (kind == kEqual || kind == kNotEqual) {
    if (left.size() >= right.size() && std::memcmp(left.data(), right.data(), right.size()) == 0) {
      return 0;
    }
  }
  return left.compare(right) < 0 ? -1 : (left == right ? 0 : 1);
}

}  // namespace

double FieldNumber(const FieldRef& field, std::string_view text) {
  switch (field.type) {
    case 'D':
      return DayNumberOfYmd(text);
    case 'L':
      return !text.empty() && std::strchr("TtYy", text[0]) != nullptr ? 1.0 : 0.0;
    default:
      return ParseReal(text);  // N, F and memo block numbers
  }
}

std::optional<FieldRef> Expression::OnlyField() const {
  if (code_.size() != 1 || code_[0].op != kPushField) return std::nullopt;
  return fields_[code_[0].index];
}

bool Evaluator::DivisionByZero() {
  engine_->errors.Report(code::kDivisionByZero,
                         "Auswertungsfehler: Division durch 0 [Evaluate/Engine]");
  return false;
}

bool Evaluator::Evaluate(const Expression& program, const FieldSource& source, ExprValue& out) {
  if (numbers_.size() < static_cast<size_t>(program.numberDepth_) + 1) {
    numbers_.resize(program.numberDepth_ + 1);
  }
  if (texts_.size() < static_cast<size_t>(program.textDepth_) + 1) {
    texts_.resize(program.textDepth_ + 1);
  }
  numberTop_ = 0;
  textTop_ = 0;
  double* n = numbers_.data();
  for (const Expression::Instr& instr : program.code_) {
    switch (instr.op) {
      case kPushNumber:
        n[numberTop_++] = instr.number;
        break;
      case kPushText:
        texts_[textTop_++].assign(program.literals_, instr.index, instr.size);
        break;
      case kPushField: {
        const FieldRef& field = program.fields_[instr.index];
        const std::string_view text = source.FieldText(field);
        if (field.type == 'C') {
          texts_[textTop_++].assign(text);
        } else {
          n[numberTop_++] = FieldNumber(field, text);
        }
        break;
      }
      case kCall:
        if (!Call(instr, source)) return false;
        n = numbers_.data();
        break;
      case kConcat: {
        --textTop_;
        std::string& left = texts_[textTop_ - 1];
        left += texts_[textTop_];
        // Joined texts are cut like generated ones, or a short expression could grow
        // to megabytes.
        if (left.size() > kMaxExprText) left.resize(kMaxExprText);
        break;
      }
      case kConcatMove: {
        --textTop_;
        std::string& left = texts_[textTop_ - 1];
        const size_t kept = left.find_last_not_of(' ') + 1;  // npos + 1 == 0
        const size_t blanks = left.size() - kept;
        left.resize(kept);
        left += texts_[textTop_];
        left.append(blanks, ' ');
        if (left.size() > kMaxExprText) left.resize(kMaxExprText);
        break;
      }
      case kAdd:
        --numberTop_;
        n[numberTop_ - 1] += n[numberTop_];
        break;
      case kSub:
        --numberTop_;
        n[numberTop_ - 1] -= n[numberTop_];
        break;
      case kMul:
        --numberTop_;
        n[numberTop_ - 1] *= n[numberTop_];
        break;
      case kDiv:
        --numberTop_;
        if (n[numberTop_] == 0.0) return DivisionByZero();
        n[numberTop_ - 1] /= n[numberTop_];
        break;
      case kPow:
        // pow, not exp(y * log(x)): the same for positive bases, and negative bases with
        // whole exponents give numbers instead of NaN.
        --numberTop_;
        n[numberTop_ - 1] = std::pow(n[numberTop_ - 1], n[numberTop_]);
        break;
      case kNeg:
        n[numberTop_ - 1] = -n[numberTop_ - 1];
        break;
      case kCompareText: {
        textTop_ -= 2;
        const int order = CompareTexts(texts_[textTop_], texts_[textTop_ + 1], instr.arg);
        n[numberTop_++] = CompareResult(order, instr.arg) ? 1.0 : 0.0;
        break;
      }
      case kCompareNumber: {
        --numberTop_;
        const int order = NumberOrder(n[numberTop_ - 1], n[numberTop_]);
        n[numberTop_ - 1] = CompareResult(order, instr.arg) ? 1.0 : 0.0;
        break;
      }
      case kContains: {
        textTop_ -= 2;
        const bool found = texts_[textTop_ + 1].find(texts_[textTop_]) != std::string::npos;
        n[numberTop_++] = found ? 1.0 : 0.0;
        break;
      }
      case kNot:
        n[numberTop_ - 1] = n[numberTop_ - 1] != 0.0 ? 0.0 : 1.0;
        break;
      case kAnd:
        --numberTop_;
        n[numberTop_ - 1] = (n[numberTop_ - 1] != 0.0 && n[numberTop_] != 0.0) ? 1.0 : 0.0;
        break;
      case kOr:
        --numberTop_;
        n[numberTop_ - 1] = (n[numberTop_ - 1] != 0.0 || n[numberTop_] != 0.0) ? 1.0 : 0.0;
        break;
    }
  }
  out.type = program.type_;
  if (out.type == 'C') {
    out.text.swap(texts_[0]);
  } else {
    out.number = n[0];
    out.logical = n[0] != 0.0;
  }
  return true;
}

bool Evaluator::Test(const Expression& program, const FieldSource& source, bool* result) {
  // A numeric field compared with a number, the usual filter: decided without the value
  // stacks and the instruction loop, which would cost more than reading the field.
  const std::vector<Expression::Instr>& code = program.code_;
  if (code.size() == 3 && code[0].op == kPushField && code[1].op == kPushNumber &&
      code[2].op == kCompareNumber) {
    const FieldRef& field = program.fields_[code[0].index];
    const double left = FieldNumber(field, source.FieldText(field));
    *result = CompareResult(NumberOrder(left, code[1].number), code[2].arg);
    return true;
  }
  if (!Evaluate(program, source, scratch_)) return false;
  *result = scratch_.logical;
  return true;
}

}  // namespace vrk1::dbf
