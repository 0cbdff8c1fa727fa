// Keeps the secure-boot page in step with the firmware's key variables after defaults are loaded or edits discarded.
#pragma once

#include <cstdint>

#include "engine/forms/board_forms.h"
#include "platform/variables.h"

namespace velk::boot {

// One byte each for "dbx", "dbt", "dbr", "db", "KEK" and "PK".
inline constexpr VariableId kKeyStates{u"SecureVarPresent", engine::kBoardFormSet};

enum class KeyState : uint8_t { kAbsent, kPresent, kDefault, kDefaultAndMore, kTestCertificate };

// Stores the states and shows them. One malformed key variable leaves everything as it is.
void UpdateSecureBootKeyState();

// Copies the stored states and the secure-boot mode into the variable cache; 0 for what cannot be read.
void UpdateSecureBootState();

}  // namespace velk::boot
