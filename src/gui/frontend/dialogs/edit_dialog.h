// The dialog in which other code has the user edit one line of text.
#pragma once

#include <span>

#include "uefi/hii.h"

namespace velk::frontend {

// Waits until the dialog ends. `text` includes the room for the terminator, and only Ok and Enter change it. Without a
// handle the two ids are ignored and the dialog has texts of its own.
void ShowEditBox(efi::HiiHandle handle, efi::StringId title, efi::StringId prompt, std::span<char16_t> text);

}  // namespace velk::frontend
