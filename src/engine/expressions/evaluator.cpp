#include "engine/expressions/evaluator.h"

#include <algorithm>

#include "engine/expressions/text_operations.h"
#include "engine/forms/current_tables.h"
#include "engine/hii_protocols.h"
#include "engine/hii_strings.h"
#include "engine/variables/value_place.h"
#include "platform/collation.h"

namespace velk::engine {
namespace {

using Value = ExpressionValue;

constexpr Value kUefiVersion{ValueType::kUint16, 0x0231};

// Rules may refer to rules. This many references end a circle of them, and keep a tree of them within the stack.
constexpr int kRuleReferenceLimit = 32;

class Evaluator {
 public:
  Evaluator(const ControlRecord& control, int& rules_left) : control_(control), rules_left_(rules_left) {}

  Result<Value> Run(Opcode opener) {
    for (Opcode opcode = opener.Next(); const auto step = Execute(opcode); opcode = opcode.Next())
      stack_.PushExpressionValue(TRY(*step));
    const Value result = TRY(Pop());
    if (!stack_.empty()) return Status::kInvalidParameter;
    return result;
  }

 private:
  // Nothing for an opcode that is not part of an expression.
  std::optional<Result<Value>> Execute(Opcode opcode) {
    if (const auto constant = NumberConstant(opcode)) return *constant;
    if (IsArithmetic(opcode) || IsRelation(opcode) || opcode.Is(Op::kAnd, Op::kOr)) return Binary(opcode);
    switch (opcode.code()) {
      case Op::kTrue:
        return Value::Boolean(true);
      case Op::kFalse:
        return Value::Boolean(false);
      case Op::kZero:
        return Value{ValueType::kUint8, 0};
      case Op::kOne:
        return Value{ValueType::kUint8, 1};
      case Op::kOnes:
        return Value::Number(UINT64_MAX);
      case Op::kUndefined:
        return Value{};
      case Op::kVersion:
        return kUefiVersion;
      case Op::kStringRef1:
        return Value::String(opcode.Get(ifr::kOperandString));
      case Op::kStringRef2:
        return StringReference();
      case Op::kEqIdVal:
        return QuestionEquals(opcode, Value::Number(opcode.Get(ifr::kComparedValue)));
      case Op::kEqIdId:
        return QuestionsEqual(opcode);
      case Op::kEqIdValList:
        return QuestionInList(opcode);
      case Op::kQuestionRef1:
        return Question(opcode.Get(ifr::kOperandQuestion));
      case Op::kQuestionRef2:
      case Op::kQuestionRef3:
        return QuestionReference(opcode);
      case Op::kThis:
        return This();
      case Op::kRuleRef:
        return Rule(opcode.Get(ifr::kRuleId));
      case Op::kNot:
        return Not();
      case Op::kBitwiseNot:
        return BitwiseNot();
      case Op::kConditional:
        return Conditional();
      case Op::kDup:
        return Duplicate();
      case Op::kToUint:
        return ToNumber();
      case Op::kToBoolean:
        return ToBoolean();
      case Op::kToString:
        return ToText(opcode.Get(ifr::kOperatorMode));
      case Op::kToLower:
      case Op::kToUpper:
        return ChangeCase(opcode);
      case Op::kLength:
        return Length();
      case Op::kMatch:
      case Op::kCatenate:
        return CombineTexts(opcode);
      case Op::kMid:
        return Mid();
      case Op::kFind:
      case Op::kToken:
      case Op::kSpan:
        return Search(opcode);
      default:
        return std::nullopt;
    }
  }

  // ---- Operands

  Result<Value> Pop() { return stack_.PopExpressionValue(); }

  Result<bool> PopBoolean() {
    const Value value = TRY(Pop());
    if (value.type != ValueType::kBoolean) return Status::kInvalidParameter;
    return value.number != 0;
  }

  Result<uint64_t> PopInteger() {
    const Value value = TRY(Pop());
    if (!value.IsInteger()) return Status::kUnsupported;
    return value.number;
  }

  Result<uint16_t> PopId() {
    const Value value = TRY(Pop());
    if (!value.IsInteger() || value.number > UINT16_MAX) return Status::kNotFound;
    return static_cast<uint16_t>(value.number);
  }

  Result<std::u16string> TextOf(Value value) const {
    if (!value.IsString()) return Status::kUnsupported;
    auto text = GetHiiString(control_.hii_handle, static_cast<efi::StringId>(value.number));
    if (!text) return Status::kNotFound;
    return *std::move(text);
  }

  Result<std::u16string> PopText() { return TextOf(TRY(Pop())); }

  Value NewString(std::u16string_view text) const { return Value::String(FindOrAddString(control_.hii_handle, text)); }

  // ---- Questions and rules

  Result<Value> Question(efi::QuestionId id) const { return GetQuestionValueById(id, control_.page_index); }

  Result<Value> QuestionEquals(Opcode opcode, Value other) const {
    return Value::Boolean(TRY(Question(opcode.Get(ifr::kOperandQuestion))).number == other.number);
  }

  Result<Value> QuestionsEqual(Opcode opcode) const {
    return QuestionEquals(opcode, TRY(Question(opcode.Get(ifr::kOperandSecondQuestion))));
  }

  Result<Value> QuestionInList(Opcode opcode) const {
    const auto value = static_cast<uint16_t>(TRY(Question(opcode.Get(ifr::kOperandQuestion))).number);
    ifr::Field<uint16_t> entry = ifr::kListFirstValue;
    for (size_t left = opcode.Get(ifr::kListCount); left != 0 && opcode.Has(entry);
         --left, entry.offset = entry.end()) {
      if (opcode.Get(entry) == value) return Value::Boolean(true);
    }
    return Value::Boolean(false);
  }

  Result<Value> QuestionReference(Opcode opcode) {
    const efi::QuestionId id = TRY(PopId());
    const std::optional<size_t> page = opcode.Is(Op::kQuestionRef3) ? PageNamedBy(opcode) : control_.page_index;
    return page ? GetQuestionValueById(id, *page) : Value{};
  }

  // Nothing when the device path fits more than one form set.
  std::optional<size_t> PageNamedBy(Opcode opcode) const {
    if (const Guid form_set = opcode.Get(ifr::kQuestionRefFormSet); form_set != Guid{}) {
      const PageRecord* page = FindPageByFormSetGuid(form_set);
      return page ? page->page_index : control_.page_index;
    }
    const std::u16string path = HiiText(control_.hii_handle, opcode.Get(ifr::kQuestionRefDevicePath));
    std::optional<size_t> found;
    for (const PageRecord& page : Pages()) {
      const bool is_top = page.IsPresent() && (page.parent_page == kRootPage || (page.flags & kPageOfOtherDriver));
      if (!is_top || path.empty() || GetHiiHandleDevicePathText(page.hii_handle) != path) continue;
      if (std::exchange(found, page.page_index)) return std::nullopt;
    }
    return found.value_or(control_.page_index);
  }

  // Only a check sees a string question as its text; everywhere else a question is a number.
  Result<Value> This() const {
    const ControlRecord* checked =
        control_.IsCheckCarrier() ? FindQuestionFromPage(control_.page_index, control_.question_id) : nullptr;
    if (!checked || checked->type != CONTROL_TYPE_STRING) return Question(control_.question_id);
    const std::u16string text = TRY(ReadControlText(*checked));
    if (text.empty()) return Status::kNotStarted;
    return NewString(text);
  }

  Result<Value> Rule(uint8_t id) const {
    const PageRecord* page = GetPresentPage(control_.page_index);
    if (!page || rules_left_-- <= 0) return Status::kNotFound;
    for (const ControlRecord& rule : page->controls) {
      if (rule.type == CONTROL_TYPE_RULE && rule.question_id == id)
        return Evaluator{control_, rules_left_}.Run(rule.condition());
    }
    return Status::kNotFound;
  }

  // ---- Logic and arithmetic

  Result<Value> Binary(Opcode opcode) {
    if (opcode.Is(Op::kAnd, Op::kOr)) {
      const bool right = TRY(PopBoolean());
      const bool left = TRY(PopBoolean());
      return Value::Boolean(opcode.Is(Op::kAnd) ? left && right : left || right);
    }
    const Value right = TRY(Pop());
    const Value left = TRY(Pop());
    return IsRelation(opcode) ? Relate(opcode.code(), left, right, control_.hii_handle)
                              : Calculate(opcode.code(), left, right);
  }

  Result<Value> Not() { return Value::Boolean(!TRY(PopBoolean())); }

  Result<Value> BitwiseNot() { return Calculate(Op::kSubtract, Value::Number(UINT64_MAX), TRY(Pop())); }

  Result<Value> Conditional() {
    const Value if_true = TRY(Pop());
    const Value if_false = TRY(Pop());
    return TRY(PopBoolean()) ? if_true : if_false;
  }

  Result<Value> Duplicate() {
    const Value value = TRY(Pop());
    stack_.PushExpressionValue(value);
    return value;
  }

  // ---- Conversions and text

  Result<Value> ToNumber() {
    const Value value = TRY(Pop());
    return Value::Number(value.IsNumber() ? value.number : TextToNumber(TRY(TextOf(value))));
  }

  Result<Value> ToBoolean() {
    const Value value = TRY(Pop());
    if (!value.IsString()) return value.IsNumber() ? Value::Boolean(value.number != 0) : value;
    const std::u16string text = TRY(TextOf(value));
    return text == u"true" || text == u"false" ? Value::Boolean(text == u"true") : Value{};
  }

  Result<Value> ToText(uint8_t format) {
    const Value value = TRY(Pop());
    if (value.IsString()) return value;
    if (value.type == ValueType::kBoolean) return NewString(value.number != 0 ? u"True" : u"False");
    if (!value.IsInteger()) return Status::kUnsupported;
    return NewString(TRY(NumberToText(value.number, format)));
  }

  Result<Value> StringReference() {
    const efi::StringId id = TRY(PopId());
    return GetHiiString(control_.hii_handle, id) ? Value::String(id) : NewString(u"");
  }

  Result<Value> ChangeCase(Opcode opcode) {
    auto* collation = TRY(LocateCollationProtocol());
    std::u16string text = TRY(PopText());
    (opcode.Is(Op::kToLower) ? collation->StrLwr : collation->StrUpr)(collation, text.data());
    return NewString(text);
  }

  Result<Value> Length() { return Value::Number(TRY(PopText()).size()); }

  Result<Value> CombineTexts(Opcode opcode) {
    const std::u16string top = TRY(PopText());
    const std::u16string below = TRY(PopText());
    if (opcode.Is(Op::kCatenate)) return NewString(below + top);
    auto* collation = TRY(LocateCollationProtocol());
    return Value::Boolean(collation->MetaiMatch(collation, top.c_str(), below.c_str()));
  }

  Result<Value> Mid() {
    const uint64_t length = TRY(PopInteger());
    const uint64_t position = TRY(PopInteger());
    const std::u16string text = TRY(PopText());
    return NewString(Middle(text, position, length));
  }

  Result<Value> Search(Opcode opcode) {
    const uint64_t index = TRY(PopInteger());
    const std::u16string sought = TRY(PopText());
    const std::u16string text = TRY(PopText());
    if (opcode.Is(Op::kToken)) return NewString(Token(text, sought, index));
    const uint8_t mode = opcode.Get(ifr::kOperatorMode);
    return Value::Number(TRY(opcode.Is(Op::kFind) ? Find(text, sought, index, mode) : Span(text, sought, index, mode)));
  }

  const ControlRecord& control_;
  int& rules_left_;
  ValueStack stack_;
};

}  // namespace

Result<ExpressionValue> EvaluateExpression(const ControlRecord& control, Opcode opener) {
  if (!opener.Is(Op::kSuppressIf, Op::kGrayOutIf, Op::kDisableIf, Op::kInconsistentIf, Op::kNoSubmitIf, Op::kValue))
    return Value{};
  int rules_left = kRuleReferenceLimit;
  return Evaluator{control, rules_left}.Run(opener);
}

}  // namespace velk::engine
