#include "engine/browser/callback_value.h"

#include <algorithm>

#include "base/scope.h"
#include "base/text.h"
#include "engine/hii_strings.h"
#include "engine/pages/control_values.h"
#include "engine/passwords/stored_password.h"
#include "engine/variables/variable_cache.h"

namespace velk::engine {
namespace {

using ifr::ValueType;

ValueType TypeOfQuestion(Opcode question) {
  switch (question.code()) {
    case Op::kOneOf:
    case Op::kNumeric:
      return static_cast<ValueType>(question.Get(ifr::kNumericFlags) & ifr::kNumericSizeMask);
    case Op::kCheckbox:
      return ValueType::kBoolean;
    case Op::kPassword:
    case Op::kString:
      return ValueType::kString;
    case Op::kDate:
      return ValueType::kDate;
    case Op::kTime:
      return ValueType::kTime;
    case Op::kOrderedList:
      return ValueType::kBuffer;
    case Op::kAction:
      return ValueType::kOther;
    case Op::kRef:
      return ValueType::kRef;
    default:
      return ValueType::kUndefined;
  }
}

// A view, so that no copy of a password is left behind.
std::u16string_view TextIn(const SecretBuffer& buffer) {
  const std::u16string_view field{reinterpret_cast<const char16_t*>(buffer.bytes().data()),
                                  buffer.bytes().size() / sizeof(char16_t)};
  return field.substr(0, field.find(u'\0'));
}

}  // namespace

CallbackValue::CallbackValue(const ControlRecord& control, std::optional<ValuePlace> place)
    : control_(control), place_(place) {}

CallbackValue::~CallbackValue() {
  if (text_id_ != kNoString) SetStringInAllLanguages(control_.hii_handle, text_id_, u"");
}

Status CallbackValue::LoadUndefined() {
  return value_.Resize(std::max(efi::kCallbackValueSize, place_ ? place_->width : 0));
}

Status CallbackValue::Load(SecretBuffer typed_text) {
  TRY(LoadUndefined());
  const Opcode question = control_.question();
  type_ = TypeOfQuestion(question);
  text_was_typed_ = question.Is(Op::kPassword) && !typed_text.empty();
  if (text_was_typed_) text_ = std::move(typed_text);
  if (type_ == ValueType::kString) return LoadText();
  if (question.Is(Op::kAction)) return WriteAt(value_, 0, question.Get(ifr::kActionConfig));
  // A variable that is nowhere yet has the value zero.
  if (place_)
    Ignore(ReadCachedValue(place_->variable, place_->offset, value_.bytes().first(place_->width)),
           "a variable that is nowhere yet has the value zero");
  return Status::kSuccess;
}

Status CallbackValue::LoadText() {
  if (place_ && !text_was_typed_) {
    text_ = SecretBuffer{TRY(Buffer::Allocate(place_->width))};
    Ignore(ReadCachedValue(place_->variable, place_->offset, text_.bytes()),
           "a variable that is nowhere yet has an empty text");
  }
  text_id_ = NewStringInAllLanguages(control_.hii_handle, TextIn(text_));
  return WriteAt(value_, 0, text_id_);
}

Status CallbackValue::Store() const {
  if (!place_ || type_ == ValueType::kUndefined) return Status::kSuccess;
  if (type_ == ValueType::kString) return StoreText();
  return WriteCachedValue(place_->variable, place_->offset, value_.bytes().first(place_->width));
}

Status CallbackValue::StoreText() const {
  // The text may be a password, of which no copy may stay behind.
  const ScopedNoHiiStringMemo secret;
  std::optional<std::u16string> returned = GetHiiString(control_.hii_handle, TRY(ReadAt<efi::StringId>(value_, 0)));
  const ScopeExit wipe{[&] {
    if (returned) Wipe(std::as_writable_bytes(std::span{*returned}));
  }};
  const std::u16string_view text = returned ? std::u16string_view{*returned} : TextIn(text_);
  if (control_.question().Is(Op::kPassword) && IsEncodedPasswordQuestion(control_)) return StoreEncodedPassword(text);
  SecretBuffer stored{TRY(Buffer::Allocate(place_->width))};
  CopyBytes(stored.bytes(), TextBytes(text));
  return WriteCachedValue(place_->variable, place_->offset, stored.bytes());
}

Status CallbackValue::StoreEncodedPassword(std::u16string_view text) const {
  // What came from the cache is encoded already, and a drive's password belongs to the drive alone.
  const bool is_new = text_was_typed_ || text != TextIn(text_);
  if (!is_new || place_->variable == kDriveSecurityVariable) return Status::kSuccess;
  return WriteControlPassword(control_, text);
}

}  // namespace velk::engine
