/*
 * Converts typed passwords to the form that a control's variable stores, and compares them with
 * what the variable cache holds. Writing picks one form per variable, while checking a setup
 * password tries each form that a slot may hold. The fields that carry a password or its stored
 * form are `SecretBuffer`s of the full field width, zero-filled behind the text.
 */
#include "engine/passwords/stored_password.h"

#include "base/text.h"
#include "engine/hooks.h"
#include "engine/pages/control_values.h"
#include "engine/passwords/password_digest.h"
#include "engine/variables/value_place.h"
#include "engine/variables/variable_cache.h"

namespace velk::engine {
namespace {

// Odd and above every printable character, so that no encoded password starts with a zero.
constexpr uint16_t kEncodingMultiplier = 0x6D2B;

Result<SecretBuffer> PlainField(std::u16string_view text, size_t size) {
  SecretBuffer field{TRY(Buffer::Allocate(size))};
  CopyBytes(field.bytes(), TextBytes(text));
  return field;
}

Result<SecretBuffer> UpperCaseField(std::u16string_view text, size_t size) {
  SecretBuffer field = TRY(PlainField(text, size));
  UpperCaseAsciiLetters(field.text());
  return field;
}

Result<SecretBuffer> DigestField(std::u16string_view text, const PasswordDigest::Salt& salt) {
  const SecretBuffer field = TRY(UpperCaseField(text, sizeof(PasswordDigest)));
  return SecretBuffer{TRY(Buffer::CopyOf(BytesOf(DigestPassword(field.bytes(), salt))))};
}

bool Holds(Bytes stored, const Result<SecretBuffer>& field) { return field && SameBytes(field->bytes(), stored); }

bool FitsField(std::u16string_view text, Bytes field) { return TextBytes(text).size() <= field.size(); }

Result<SecretBuffer> ReadControlField(const ControlRecord& control) {
  SecretBuffer field{TRY(Buffer::Allocate(GetControlValueWidth(control)))};
  TRY(ReadCachedValue(control.variable_index, GetQuestionVarOffset(control), field.bytes()));
  return field;
}

// An empty text becomes zeros whatever the variable, which is what `IsPasswordControlSet` reads as
// not set. The password variable takes a fresh digest and therefore needs a field of exactly 40
// bytes.
Result<SecretBuffer> StoredForm(const ControlRecord& control, std::u16string_view text) {
  const size_t size = GetControlValueWidth(control);
  if (text.empty() || !IsEncodedPasswordQuestion(control)) return PlainField(text, size);
  if (control.variable_index != kPasswordVariable) return DuplicateEncodedPassword(text, size);
  if (size != sizeof(PasswordDigest)) return Status::kBadBufferSize;
  return DigestField(text, NewPasswordSalt());
}

}  // namespace

void EncodePasswordDefault(std::span<char16_t> field) {
  UpperCaseAsciiLetters(field);
  // The mask grows before each use and wraps at 16 bits: 0x6D2B, 0xDA56, 0x4781 and so on. An 'A'
  // in first place becomes 0x0041 ^ 0x6D2B = 0x6D6A. The zero filling is masked as well, so the
  // result depends on the field's size.
  for (uint16_t mask = 0; char16_t& unit : field) unit ^= mask += kEncodingMultiplier;
}

Result<SecretBuffer> DuplicateEncodedPassword(std::u16string_view text, size_t size) {
  SecretBuffer field = TRY(PlainField(text, size));
  if (!text.empty()) InvokeHookWithArgs(HOOK_ENCODE_PASSWORD, EncodePasswordDefault, field.text());
  return field;
}

bool MatchesPasswordSlot(std::u16string_view typed, Bytes slot) {
  // A text longer than the slot would be cut to fit, and could then match on its beginning alone.
  if (typed.empty() || AllZero(slot) || !FitsField(typed, slot)) return false;
  // The digest comes last, so its 10,000 iterations run only when neither of the cheaper forms
  // matches.
  return Holds(slot, UpperCaseField(typed, slot.size())) || Holds(slot, DuplicateEncodedPassword(typed, slot.size())) ||
         Holds(slot, DigestField(typed, ReadAt<PasswordDigest::Salt>(slot, 0).value_or({})));
}

bool IsPasswordControlSet(const ControlRecord& control) {
  const Result<SecretBuffer> field = ReadControlField(control);
  return field && ReadAt<char16_t>(field->bytes(), 0).value_or(0) != 0;
}

bool CheckPasswordEntry(const ControlRecord& control, std::u16string_view typed) {
  const Result<SecretBuffer> field = ReadControlField(control);
  if (!field) return false;
  // `StoredForm` would draw a new salt here and so never give the stored digest again; the slot's
  // own salt has to be used.
  if (control.variable_index == kPasswordVariable) return MatchesPasswordSlot(typed, field->bytes());
  return FitsField(typed, field->bytes()) && Holds(field->bytes(), StoredForm(control, typed));
}

Status WriteControlPassword(const ControlRecord& control, std::u16string_view text) {
  if (control.variable_index == kDriveSecurityVariable) return Status::kUnsupported;
  const SecretBuffer field = TRY(StoredForm(control, text));
  return WriteCachedValue(control.variable_index, GetQuestionVarOffset(control), field.bytes());
}

}  // namespace velk::engine
