// The pop-up in which one entry of a list is chosen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/status.h"
#include "uefi/board/startup_services.h"

namespace velk::frontend {

struct SelectionRequest {
  std::u16string title;
  std::u16string help;
  std::vector<std::u16string> entries;
};

// Waits for a row to be chosen; both buttons and Esc choose nothing. Without entries it opens an error notice and
// returns at once.
std::optional<size_t> RunDialog(SelectionRequest request);

// Stands in for `StartupSelectionPopup`. Key-only and exit entries are not listed, and of entries with the same string
// the first is reported. kUnsupported when nothing was chosen.
Status EFIAPI ShowSelectionPopup(efi::HiiHandle strings, uint16_t title_id, uint16_t help_id,
                                 efi::SelectionEntry* entries, size_t count, uint16_t* selection);

}  // namespace velk::frontend
