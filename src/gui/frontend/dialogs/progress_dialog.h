// The box that shows how far a long piece of work has come.
#pragma once

#include "base/status.h"
#include "uefi/board/startup_services.h"

namespace velk::frontend {

// Stands in for `StartupProgressBox`. Opening and updating run one pass of the loop, so a caller that keeps updating
// keeps the screen alive. An update needs `box` to be given, and keeps the title or the text for which it has null.
Status EFIAPI ShowProgressBoxService(efi::ProgressBoxOperation operation, const char16_t* title, const char16_t* text,
                                     const char16_t* legend, size_t percent, void** box, efi::KeyEntry* key);

}  // namespace velk::frontend
