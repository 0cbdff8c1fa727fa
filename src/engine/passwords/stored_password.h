// The forms in which passwords are stored, and the one comparison of a typed password with a stored one.
//
// A setup password ignores the case of ASCII letters. A new one is stored as a salted digest; a slot that holds the
// upper-cased text, or what HOOK_ENCODE_PASSWORD makes of it, is still understood.
#pragma once

#include <span>
#include <string_view>

#include "base/secret.h"
#include "engine/forms/records.h"

namespace velk::engine {

// The default handler of HOOK_ENCODE_PASSWORD. It can be undone, so it only keeps a password from a passing glance.
void EncodePasswordDefault(std::span<char16_t> field);

// `text`, cut or zero-filled to `size` bytes and passed through HOOK_ENCODE_PASSWORD. An empty text gives zeros.
Result<SecretBuffer> DuplicateEncodedPassword(std::u16string_view text, size_t size);

// `slot` is one of the two of the password variable. An empty text and an empty slot match nothing.
bool MatchesPasswordSlot(std::u16string_view typed, Bytes slot);

// These three work on the variable cache. A drive's password is never there: see `DrivePasswords`.
bool IsPasswordControlSet(const ControlRecord& control);
bool CheckPasswordEntry(const ControlRecord& control, std::u16string_view typed);
// Stores `text` in the form that the control's variable calls for; an empty text removes the password.
Status WriteControlPassword(const ControlRecord& control, std::u16string_view text);

}  // namespace velk::engine
