// The dialog of a title, a text and buttons, in which every question and notice of graphical setup is shown.
#pragma once

#include <functional>
#include <string_view>

#include "base/status.h"
#include "engine/message_table.h"
#include "uefi/board/startup_services.h"

namespace velk::frontend {

using ConfirmMessage = engine::MessageTableRecord;

// What the buttons do once the dialog has closed; null is nothing more. Esc runs neither.
struct ConfirmAction {
  void (*on_ok)() = nullptr;
  void (*on_cancel)() = nullptr;
};

inline constexpr ConfirmAction CONFIRM_ACTION_CLOSE;

// What a button of a dialog that `Ask` opened does with one of these.
std::function<void()> CloseAndRun(void (*action)());

// Both return at once. Where neither button does more than close, there is only Ok.
void Ask(const ConfirmMessage& message, ConfirmAction action);
void Ask(engine::Message message, ConfirmAction action);

// These wait for the answer: true for Ok or Yes. MSGBOX_TYPE_OK has one button and MSGBOX_TYPE_YES_NO has "Yes" and
// "No"; any other type, even one of these with an alignment added, has "Ok" and "Cancel".
bool ShowDialog(const ConfirmMessage& message, uint8_t type = efi::MSGBOX_TYPE_OK);
bool ShowMessageBox(efi::StringId title, std::u16string_view text, uint8_t type = efi::MSGBOX_TYPE_OK);
bool ShowMessageBoxById(efi::StringId title, efi::StringId text, uint8_t type = efi::MSGBOX_TYPE_OK);

// Stands in for `StartupMessageBox`.
Status EFIAPI ShowMessageBoxService(const char16_t* title, const char16_t* text, uint8_t type, uint8_t* answer);

}  // namespace velk::frontend
