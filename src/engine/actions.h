// Turns keys and pointer events into action codes, through hooks so that a board can change the mapping.
#pragma once

#include "engine/action_code.h"
#include "uefi/board/key_code.h"

namespace velk::engine {

ActionCode MapKeyToAction(const efi::KeyRecord& key);
ActionCode MapPointerToAction(const PointerEvent& event);

// The default handlers of HOOK_KEY_TO_ACTION and HOOK_MOUSE_TO_ACTION. Consumers use the two functions above.
ActionCode ClassifyKey(efi::KeyRecord key);
ActionCode ClassifyPointerEvent(const PointerEvent* event);

}  // namespace velk::engine
