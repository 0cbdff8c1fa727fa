// The hint that appears under the pointer.
#pragma once

#include "uefi/hii.h"

namespace velk::frontend {

enum class TooltipAtEdge : bool { kNotShown, kMovedLeft };

// Below the pointer, where it fits.
void ShowTooltip(efi::StringId text, TooltipAtEdge at_edge);
void HideTooltip();

}  // namespace velk::frontend
