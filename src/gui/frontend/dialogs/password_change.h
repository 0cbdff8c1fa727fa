// Judges what was typed into the password dialog, and changes the password.
#pragma once

#include <span>

#include "engine/forms/records.h"

namespace velk::frontend {

struct TypedPasswords {
  std::span<char16_t> current;
  std::span<char16_t> created;
  std::span<char16_t> confirmation;
};

enum class PasswordVerdict : uint8_t { kAccepted = 1, kClearAsked = 2, kInvalid = 3, kWrongCurrent = 4 };

// Of a drive's password too.
bool IsPasswordSet(const engine::ControlRecord& control);

// Has stored the new password when the verdict is kAccepted. Setup and drive passwords are upper-cased in place.
PasswordVerdict CommitEditedValue(const engine::ControlRecord& control, const TypedPasswords& typed);

// Checks nothing: it follows kClearAsked.
Status ClearPassword(const engine::ControlRecord& control);

}  // namespace velk::frontend
