#include "textui/fields/numeric_control.h"

#include <algorithm>
#include <limits>

#include "base/format.h"
#include "base/text.h"
#include "engine/actions.h"
#include "engine/browser/callbacks.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/hii_strings.h"
#include "engine/message_table.h"
#include "engine/pages/control_values.h"
#include "engine/variables/value_place.h"
#include "engine/variables/variable_cache.h"
#include "platform/debug.h"
#include "textui/boxes/message_boxes.h"
#include "textui/controls/control_columns.h"
#include "textui/screen/text_layout.h"

namespace velk::textui {
namespace {

using enum engine::ActionCode;
using efi::ifr::NumericDisplay;

constexpr size_t kWidestValue = sizeof(uint64_t);
constexpr int kDigitsOfOneByte = 4;
constexpr int kDigitsPerByte = 3;

}  // namespace

Status NumericControl::Initialize(const engine::ControlRecord& record) {
  TRY(EditControl::Initialize(record));
  const engine::Opcode question = record_.question();
  width_ = std::min(engine::GetQuestionStorageWidth(question), kWidestValue);
  SetMaximumLength(width_ <= 1 ? kDigitsOfOneByte : kDigitsPerByte * static_cast<int>(width_));
  minimum_ = engine::GetQuestionMinimum(question);
  maximum_ = engine::GetQuestionMaximum(question);
  step_ = engine::GetNumericStep(question);
  display_ = engine::GetNumericDisplay(question);
  if (display_ != NumericDisplay::kSignedDecimal && display_ != NumericDisplay::kHexadecimal)
    display_ = NumericDisplay::kUnsignedDecimal;
  StartRefreshCountdown();
  LoadValue();
  return Status::kSuccess;
}

Result<int> NumericControl::GetHeight(const FrameMetrics* frame) {
  const ControlColumns columns = CurrentControlColumns();
  const int column = frame ? frame->column : area_.column;
  const std::u16string prompt = engine::HiiText(record_.hii_handle, engine::GetQuestionPromptId(record_.question()));
  return std::max<int>(
      std::ssize(WrapTextToWidth(prompt, columns.prompt_column_width - column - columns.prompt_margin)), 1);
}

Status NumericControl::DrawObject() {
  if (!editing()) LoadValue();
  return EditControl::DrawObject();
}

Status NumericControl::HandleObjectAction(ActionRecord& action) {
  if (action.ticks()) return HandleTicks(action);
  if (!action.key() && !action.pointer()) return Status::kUnsupported;
  return ApplyValue(action);
}

Status NumericControl::HandleTicks(const ActionRecord& action) {
  if (!action.ticks() || editing() || !CountDownIdleRefresh()) return Status::kUnsupported;
  return engine::ReadControlValue(record_);
}

bool NumericControl::IsInRange(uint64_t value) const {
  if (!IsSigned()) return value >= minimum_ && value <= maximum_;
  const auto typed = static_cast<int64_t>(value);
  return typed >= SignedAtWidth(minimum_) && typed <= SignedAtWidth(maximum_);
}

// Signed values are printed from their bits at the question's width.
std::u16string NumericControl::FormatValue(uint64_t value) const {
  switch (display_) {
    case NumericDisplay::kHexadecimal:
      return Format(u"%x", value);
    case NumericDisplay::kSignedDecimal:
      return Format(u"%d", SignedAtWidth(value));
    default:
      return Format(u"%d", value);
  }
}

bool NumericControl::Accepts(char16_t character) const {
  if (IsAsciiDigit(character)) return true;
  if (display_ == NumericDisplay::kHexadecimal) return DigitValue(character, kHexadecimal).has_value();
  return IsSigned() && (character == u'-' || character == u'+');
}

int64_t NumericControl::SignedAtWidth(uint64_t value) const {
  switch (width_) {
    case 1:
      return static_cast<int8_t>(value);
    case 2:
      return static_cast<int16_t>(value);
    case 4:
      return static_cast<int32_t>(value);
    default:
      return static_cast<int64_t>(value);
  }
}

// Nothing for a text that is no number or does not fit 64 bits. A signed value keeps its sign in all 64.
std::optional<uint64_t> NumericControl::Parse(std::u16string_view text) const {
  if (display_ == NumericDisplay::kHexadecimal) return ParseUnsigned(text, kHexadecimal);
  if (!IsSigned()) return ParseUnsigned(text, kDecimal);
  const bool negative = text.starts_with(u'-');
  const auto magnitude = ParseUnsigned(text.substr(negative ? 1 : 0), kDecimal);
  constexpr auto kLargest = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  if (!magnitude || *magnitude > kLargest + (negative ? 1 : 0)) return std::nullopt;
  return negative ? 0 - *magnitude : *magnitude;
}

// Nothing where the step would leave the range or overflow.
std::optional<uint64_t> NumericControl::Stepped(uint64_t value, bool up) const {
  if (IsSigned()) {
    int64_t result = 0;
    const auto step = static_cast<int64_t>(step_);
    const bool overflow = up ? __builtin_add_overflow(SignedAtWidth(value), step, &result)
                             : __builtin_sub_overflow(SignedAtWidth(value), step, &result);
    if (overflow) return std::nullopt;
    const auto bits = static_cast<uint64_t>(result);
    return IsInRange(bits) ? std::optional{bits} : std::nullopt;
  }
  uint64_t result = 0;
  if (up ? __builtin_add_overflow(value, step_, &result) : __builtin_sub_overflow(value, step_, &result))
    return std::nullopt;
  return IsInRange(result) ? std::optional{result} : std::nullopt;
}

// A stored value out of range is shown as the standard default, held to the range.
void NumericControl::LoadValue() {
  uint64_t value = engine::ReadControlNumber(record_).value_or(0);
  if (!IsInRange(IsSigned() ? static_cast<uint64_t>(SignedAtWidth(value)) : value) && width_ != 0) {
    uint64_t fallback = 0;
    if (Succeeded(engine::ReadCachedValue(record_.variable_index, engine::GetQuestionVarOffset(record_),
                                          MutableBytesOf(fallback).first(width_),
                                          engine::ValueSource::kStandardDefault)))
      value = fallback;
  }
  if (IsSigned()) {
    const int64_t held = std::clamp(SignedAtWidth(value), SignedAtWidth(minimum_), SignedAtWidth(maximum_));
    value = static_cast<uint64_t>(held);
  } else {
    value = std::clamp(value, minimum_, std::max(minimum_, maximum_));
  }
  value_ = value;
  ShowText(FormatValue(value_));
}

Status NumericControl::ApplyValue(ActionRecord& action) {
  if (record_.flags.read_only) return Status::kUnsupported;
  if (const engine::PointerEvent* point = action.pointer()) {
    if (!IsTouched(*point)) return Status::kUnsupported;
    if (action.code() == ACTION_SELECT) return Commit();
    return Status::kUnsupported;
  }
  switch (action.code()) {
    case ACTION_LEFT:
    case ACTION_RIGHT:
    case ACTION_UP:
    case ACTION_DOWN:
      if (editing()) Ignore(SendEnter(), "a refused value was answered with its message box");
      return Status::kUnsupported;
    case ACTION_PLUS:
    case ACTION_MINUS:
      if (editing()) return IsSigned() ? HandleKey(*action.key()) : Status::kUnsupported;
      if (step_ == 0) return Status::kUnsupported;
      return Step(action.code() == ACTION_PLUS);
    case ACTION_SELECT:
      return Commit();
    default:
      return HandleKey(*action.key());
  }
}

Status NumericControl::Step(bool up) {
  const uint64_t shown = Parse(text()).value_or(value_);
  if (const auto next = Stepped(shown, up)) {
    ShowText(FormatValue(*next));
    Ignore(SendEnter(), "a stepped value is in range");
  }
  return Draw();
}

// An empty text, or one of two minus signs, stands for the minimum.
Status NumericControl::Commit() {
  if (text().empty() || (IsSigned() && text().starts_with(u'-') && text().find(u'-', 1) != text().npos))
    ShowText(FormatValue(minimum_));
  const auto value = Parse(text());
  if (!value || !IsInRange(*value)) {
    ShowConfirmBox(engine::MessageRecord(engine::Message::kInvalidInputRange), efi::MSGBOX_TYPE_OK);
    RestoreText();
    return Draw();
  }
  value_ = *value;
  ReportNewValue(BytesOf(value_).first(width_));
  TellDriverOfChange();
  EndEdit();
  return Status::kSuccess;
}

// Through the table, as a key would come.
Status NumericControl::SendEnter() {
  ActionRecord enter{efi::KeyRecord{.key = {efi::ScanCode::kNone, efi::kCharEnter}}};
  return HandleAction(enter);
}

}  // namespace velk::textui
