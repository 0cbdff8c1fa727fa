// Puts defaults into the variable cache. Nothing is stored until the save, and the passwords are never touched.
#pragma once

#include <cstdint>

#include "base/status.h"
#include "engine/variables/variable_images.h"

namespace velk::engine {

struct ControlRecord;
struct MessageTableRecord;

// Gives every control its value in `defaults`, unless its driver sets one itself. False when the user, asked
// `question` (which may be null), declined.
bool LoadDefaultValues(const VariableImages& defaults, const MessageTableRecord* question);

// A reset button: gives the controls of `button`'s page their defaults of one default store.
Status LoadPageDefaultsForStore(const ControlRecord& button, uint16_t store_id);

}  // namespace velk::engine
