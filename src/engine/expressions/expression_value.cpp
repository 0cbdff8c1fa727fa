#include "engine/expressions/expression_value.h"

#include "engine/forms/current_tables.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/hii_strings.h"
#include "engine/variables/value_place.h"

namespace velk::engine {
namespace {

constexpr uint64_t kShiftMask = 63;

Result<uint64_t> Compute(Op operation, uint64_t left, uint64_t right) {
  const auto narrow = static_cast<uint32_t>(right);
  switch (operation) {
    case Op::kBitwiseAnd:
      return left & right;
    case Op::kBitwiseOr:
      return left | right;
    case Op::kShiftLeft:
      return left << (right & kShiftMask);
    case Op::kShiftRight:
      return left >> (right & kShiftMask);
    case Op::kAdd:
      return left + right;
    case Op::kSubtract:
      return left - right;
    case Op::kMultiply:
      return left * narrow;
    default:
      if (narrow == 0) return Status::kInvalidParameter;
      return operation == Op::kDivide ? left / narrow : left % narrow;
  }
}

bool Holds(Op relation, int64_t order) {
  switch (relation) {
    case Op::kEqual:
      return order == 0;
    case Op::kNotEqual:
      return order != 0;
    case Op::kGreaterThan:
      return order > 0;
    case Op::kGreaterEqual:
      return order >= 0;
    case Op::kLessThan:
      return order < 0;
    default:
      return order <= 0;
  }
}

}  // namespace

Result<ExpressionValue> ValueStack::PopExpressionValue() {
  if (values_.empty()) return Status::kAccessDenied;
  const ExpressionValue top = values_.back();
  values_.pop_back();
  return top;
}

std::optional<ExpressionValue> NumberConstant(Opcode opcode) {
  if (!opcode.Is(Op::kUint8, Op::kUint16, Op::kUint32, Op::kUint64)) return std::nullopt;
  const auto type = static_cast<ValueType>(std::to_underlying(opcode.code()) - std::to_underlying(Op::kUint8));
  ExpressionValue value{type};
  CopyBytes(MutableBytesOf(value.number).first(SizeOfValueType(type)), opcode.From(sizeof(ifr::Header)));
  return value;
}

bool IsArithmetic(Opcode opcode) {
  return opcode.Is(Op::kBitwiseAnd, Op::kBitwiseOr, Op::kShiftLeft, Op::kShiftRight, Op::kAdd, Op::kSubtract,
                   Op::kMultiply, Op::kDivide, Op::kModulo);
}

Result<ExpressionValue> Calculate(Op operation, ExpressionValue left, ExpressionValue right) {
  if (!left.IsNumber() || !right.IsNumber()) return Status::kInvalidParameter;
  return ExpressionValue::Number(TRY(Compute(operation, left.number, right.number)));
}

Result<int64_t> CompareExpressionValues(ExpressionValue left, ExpressionValue right, efi::HiiHandle handle) {
  if (left.IsNumber() && right.IsNumber()) return static_cast<int64_t>(left.number - right.number);
  if (!left.IsString() || !right.IsString() || left.number == 0 || right.number == 0) return Status::kInvalidParameter;
  if (left.number == right.number) return 0;
  const auto left_text = GetHiiString(handle, static_cast<efi::StringId>(left.number));
  const auto right_text = GetHiiString(handle, static_cast<efi::StringId>(right.number));
  if (!left_text || !right_text) return Status::kInvalidParameter;
  return left_text->compare(*right_text);
}

bool IsRelation(Opcode opcode) {
  return opcode.Is(Op::kEqual, Op::kNotEqual, Op::kGreaterThan, Op::kGreaterEqual, Op::kLessThan, Op::kLessEqual);
}

Result<ExpressionValue> Relate(Op relation, ExpressionValue left, ExpressionValue right, efi::HiiHandle handle) {
  return ExpressionValue::Boolean(Holds(relation, TRY(CompareExpressionValues(left, right, handle))));
}

Result<ExpressionValue> GetQuestionValueById(efi::QuestionId id, size_t page) {
  if (!GetPresentPage(page)) return Status::kNotFound;
  const ControlRecord* control = FindQuestionFromPage(page, id);
  return ExpressionValue::Number(control ? ReadControlNumber(*control).value_or(0) : 0);
}

Status SetQuestionValueById(efi::QuestionId id, size_t page, ExpressionValue value) {
  if (!GetPresentPage(page)) return Status::kNotFound;
  const ControlRecord* control = FindQuestionFromPage(page, id);
  return control ? WriteControlNumber(*control, value.number) : Status::kSuccess;
}

}  // namespace velk::engine
