// The values that IFR expressions compute with, and what both evaluators do with them.
#pragma once

#include <optional>

#include "engine/forms/records.h"

namespace velk::engine {

using ifr::ValueType;

// A string is its id in the package list of the control whose expression is running.
struct ExpressionValue {
  static ExpressionValue Number(uint64_t number) { return {ValueType::kUint64, number}; }
  static ExpressionValue Boolean(bool truth) { return {ValueType::kBoolean, truth}; }
  static ExpressionValue String(efi::StringId id) { return {ValueType::kString, id}; }

  bool IsInteger() const { return type <= ValueType::kUint64; }
  // Truth values, times and dates also pass as numbers.
  bool IsNumber() const { return type <= ValueType::kDate; }
  bool IsString() const { return type == ValueType::kString; }
  bool IsDefined() const { return type <= ValueType::kString; }

  ValueType type = ValueType::kOther;
  uint64_t number = 0;
};

class ValueStack {
 public:
  void PushExpressionValue(ExpressionValue value) { values_.push_back(value); }
  // kAccessDenied when the stack is empty.
  Result<ExpressionValue> PopExpressionValue();
  bool empty() const { return values_.empty(); }

 private:
  std::vector<ExpressionValue> values_;
};

// The value of UINT8 to UINT64.
std::optional<ExpressionValue> NumberConstant(Opcode opcode);

bool IsArithmetic(Opcode opcode);
// Multiplication and division take only the low 32 bits of `right`. A zero divisor fails.
Result<ExpressionValue> Calculate(Op operation, ExpressionValue left, ExpressionValue right);

// Negative, zero or positive. Numbers are ordered by their signed difference, strings by their characters.
Result<int64_t> CompareExpressionValues(ExpressionValue left, ExpressionValue right, efi::HiiHandle handle);

bool IsRelation(Opcode opcode);
Result<ExpressionValue> Relate(Op relation, ExpressionValue left, ExpressionValue right, efi::HiiHandle handle);

// The question is looked for on the page, then on the other pages of its package list. An unknown one reads as 0 and is
// not written. Both fail only when the page is not present.
Result<ExpressionValue> GetQuestionValueById(efi::QuestionId id, size_t page);
Status SetQuestionValueById(efi::QuestionId id, size_t page, ExpressionValue value);

}  // namespace velk::engine
