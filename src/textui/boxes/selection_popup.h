// A modal list of entries to choose from.
#pragma once

#include <span>
#include <vector>

#include "base/status.h"
#include "uefi/board/startup_services.h"

namespace velk::textui {

// Starts at `*selection` and leaves the chosen entry's index there. kAborted when the user cancels; kUnsupported when
// no entry is an ordinary one. Without a handle the strings are the engine's.
Status DisplaySelectionPopup(efi::HiiHandle strings, uint16_t title_id, uint16_t help_id, efi::SelectionEntry* entries,
                             size_t count, uint16_t* selection);

// The entries in the order of a list: those that only a key reaches come last. An entry with the key-only string id
// is given that kind, in the caller's array too.
std::vector<efi::SelectionEntry> PopupListItems(std::span<efi::SelectionEntry> entries);

}  // namespace velk::textui
