// The box in which setup passwords and drive passwords are asked for. It polls the keyboard, so it works at
// TPL_CALLBACK. A provider of the start-up screen takes over each of the three operations.
#pragma once

#include <span>

#include "base/status.h"
#include "textui/screen/cells.h"
#include "uefi/hii.h"

namespace velk::boot {

// Makes room for a field of `width` cells and tells where it is. `engine::kNoString` leaves out the title.
textui::Position DrawPasswordBox(efi::StringId title, int width);

enum class AfterMessage : bool { kGoOn, kWaitForEnter };

void ShowPasswordBoxMessage(int width, efi::StringId message, textui::Position place, AfterMessage after);

// Leaves a terminated text of printable ASCII in `password`, and zeros behind it. kAborted for Escape.
Status ReadPasswordKeys(std::span<char16_t> password, textui::Position field);

// Lets the start-up hot keys see what was typed ahead, and drops the rest so that it is not taken for a password.
void SettleKeyboardForPrompt();

}  // namespace velk::boot
