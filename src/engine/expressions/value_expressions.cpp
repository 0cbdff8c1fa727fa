#include "engine/expressions/value_expressions.h"

#include "engine/forms/current_tables.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/variables/variable_cache.h"

namespace velk::engine {
namespace {

using Value = ExpressionValue;

constexpr Value kUndefined{ValueType::kUndefined};

class ValueEvaluator {
 public:
  explicit ValueEvaluator(const ControlRecord& control) : control_(control) {}

  Value Run(Opcode first) {
    const Opcode end = first.AfterScope();
    for (Opcode opcode = first; opcode.IsBefore(end);
         opcode = opcode.Is(Op::kMap) ? opcode.AfterScope() : opcode.Next()) {
      if (opcode.Is(Op::kUndefined)) return kUndefined;
      if (const auto value = EvaluateValueOpcode(opcode)) stack_.PushExpressionValue(*value);
    }
    return Pop().value_or(kUndefined);
  }

 private:
  Result<Value> EvaluateValueOpcode(Opcode opcode) {
    if (const auto constant = NumberConstant(opcode)) return *constant;
    if (IsArithmetic(opcode) || IsRelation(opcode)) return Binary(opcode);
    if (opcode.Is(Op::kConditional)) return Conditional();
    if (opcode.Is(Op::kMap)) return Map(opcode);
    if (opcode.Is(Op::kGet)) return Get(opcode).value_or(kUndefined);
    if (opcode.Is(Op::kSet)) return Set(opcode).value_or(kUndefined);
    if (opcode.Is(Op::kThis)) return GetQuestionValueById(control_.question_id, control_.page_index);
    return Status::kUnsupported;
  }

  Result<Value> Pop() { return stack_.PopExpressionValue(); }

  Result<Value> Binary(Opcode opcode) {
    const Value right = TRY(Pop());
    const Value left = TRY(Pop());
    if (IsRelation(opcode)) return Relate(opcode.code(), left, right, control_.hii_handle);
    return Calculate(opcode.code(), left, right).value_or(kUndefined);
  }

  Result<Value> Conditional() {
    const Value if_true = TRY(Pop());
    const Value if_false = TRY(Pop());
    return static_cast<uint8_t>(TRY(Pop()).number) != 0 ? if_true : if_false;
  }

  // The scope holds pairs of constants: what to match, and what it becomes.
  Result<Value> Map(Opcode map) {
    const Value key = TRY(Pop());
    for (Opcode match = map.Next(); match && !match.Is(Op::kEnd) && !match.Next().Is(Op::kEnd);
         match = match.Next().Next()) {
      const auto order = CompareExpressionValues(key, NumberConstant(match).value_or(kUndefined), control_.hii_handle);
      if (order && *order == 0) return NumberConstant(match.Next()).value_or(kUndefined);
    }
    return Status::kNotFound;
  }

  Result<uint32_t> VariableOf(Opcode access) const {
    const auto index = FindVariableByKey(access.Get(ifr::kAccessVarStore), control_);
    if (!index) return Status::kNotFound;
    return *index;
  }

  static MutableBytes StoredBytes(Opcode access, Value& value) {
    return MutableBytesOf(value.number).first(SizeOfValueType(access.Get(ifr::kAccessType)));
  }

  Result<Value> Get(Opcode opcode) const {
    Value value{opcode.Get(ifr::kAccessType)};
    TRY(ReadCachedValue(TRY(VariableOf(opcode)), opcode.Get(ifr::kAccessOffset), StoredBytes(opcode, value)));
    return value;
  }

  Result<Value> Set(Opcode opcode) {
    Value value = TRY(Pop());
    if (value.IsDefined())
      TRY(WriteCachedValue(TRY(VariableOf(opcode)), opcode.Get(ifr::kAccessOffset), StoredBytes(opcode, value)));
    return value;
  }

  const ControlRecord& control_;
  ValueStack stack_;
};

}  // namespace

ExpressionValue EvaluateValueExpression(Opcode first, const ControlRecord& control) {
  return ValueEvaluator{control}.Run(first);
}

void RunValueExpressions(const ControlRecord& control) {
  for (const Opcode opcode : control.question().Scope()) {
    const Opcode opener = opcode.Is(Op::kDefault) && opcode.Next().Is(Op::kValue) ? opcode.Next() : opcode;
    if (opener == opcode && !opcode.Is(Op::kRead, Op::kWrite)) continue;
    // Form compilers put the expression either into the opener's scope or, with a scope of its own, after it.
    const Value result = EvaluateValueExpression(opener.opens_scope() ? opener : opener.Next(), control);
    if (opcode.Is(Op::kRead) && result.IsDefined())
      Ignore(SetQuestionValueById(control.question_id, control.page_index, result),
             "a value that a read expression cannot set keeps the one stored");
  }
}

}  // namespace velk::engine
