// Compares typed passwords with arbitrary slots of the password variable, and reads that variable at any size. Case
// never decides a match, an empty text or slot matches nothing, and each stored form of a text matches that text.
#include <algorithm>

#include "base/text.h"
#include "boot/password_variable.h"
#include "boot/passwords/setup_passwords.h"
#include "engine/passwords/password_digest.h"
#include "engine/passwords/stored_password.h"
#include "fuzz/fuzzing.h"
#include "simulator/firmware.h"

namespace velk {
namespace {

constexpr size_t kSlotSize = sizeof(boot::PasswordVariable::user_password);

// A prompt never gives a zero.
std::u16string TypedText(fuzz::Input& input) {
  // The length runs from zero to at most three characters more than a slot holds, so empty and
  // overlong texts both occur.
  std::u16string typed(input.Byte() % (kSlotSize / sizeof(char16_t) + 4), u'x');
  // Value gives zero once the input has run out, so x also fills in for missing characters: a
  // length byte of 3 followed only by the bytes 41 00 gives "Axx".
  for (char16_t& unit : typed) unit = input.Value<char16_t>() ?: u'x';
  return typed;
}

std::u16string FlippedCase(std::u16string text) {
  for (char16_t& unit : text) {
    if (unit >= u'a' && unit <= u'z')
      unit = unit - u'a' + u'A';
    else if (unit >= u'A' && unit <= u'Z')
      unit = unit - u'A' + u'a';
  }
  return text;
}

void CheckStoredForms(std::u16string_view typed, Bytes slot) {
  // A longer text would be copied past the end of field. One that exactly fills the slot is kept,
  // and then no zero follows it.
  if (typed.empty() || typed.size() * sizeof(char16_t) > kSlotSize) return;
  const SecretBuffer encoded = *engine::DuplicateEncodedPassword(typed, kSlotSize);
  fuzz::Require(engine::MatchesPasswordSlot(typed, encoded.bytes()));
  std::u16string upper{typed};
  UpperCaseAsciiLetters(upper);
  // Zero-filled, because the digest below is taken over the whole field and not just over the
  // text.
  std::array<std::byte, kSlotSize> field{};
  std::ranges::copy(TextBytes(upper), field.begin());
  const auto salt = ReadAt<engine::PasswordDigest::Salt>(slot, 0).value_or({});
  const engine::PasswordDigest digest = engine::DigestPassword(field, salt);
  fuzz::Require(engine::MatchesPasswordSlot(typed, BytesOf(digest)));
  fuzz::Require(engine::MatchesPasswordSlot(FlippedCase(std::u16string{typed}), field));
}

}  // namespace
}  // namespace velk

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velk;
  static sim::Firmware firmware;
  firmware.variables.Set(boot::kPasswordVariable, BytesAt(data, size));
  const boot::PasswordsSet set = boot::GetPasswordsSet();
  // At any other size neither password may count as set; at the right size either answer is
  // accepted.
  fuzz::Require(size == sizeof(boot::PasswordVariable) || (!set.user && !set.administrator));

  fuzz::Input input{BytesAt(data, size)};
  const std::u16string typed = TypedText(input);
  std::array<std::byte, kSlotSize> slot{};
  // Takes what the text left over, up to a slot's size. Short input leaves zeros at the end, and
  // none at all leaves the all-zero slot that must not match.
  std::ranges::copy(input.rest().first(std::min(kSlotSize, input.rest().size())), slot.begin());
  const bool matches = engine::MatchesPasswordSlot(typed, slot);
  fuzz::Require(matches == engine::MatchesPasswordSlot(FlippedCase(typed), slot));
  fuzz::Require(!matches || (!typed.empty() && !AllZero(slot)));
  CheckStoredForms(typed, slot);
  return 0;
}
