// The message boxes of the text console: modal ones that wait for an answer, and two that stay up between calls.
//
// A `type` is an `efi::MessageBoxType`, with its alignment. Pointers come from other drivers and may be null.
#pragma once

#include "base/status.h"
#include "engine/message_table.h"
#include "uefi/board/startup_services.h"

namespace velk::textui {

// The index of the chosen button, or `efi::kBoxUnanswered` when no box could be shown, which is not a Yes.
uint8_t ShowConfirmBox(const engine::MessageTableRecord& record, uint8_t type);

Status DisplayMessageBox(const char16_t* title, const char16_t* message, uint8_t type, uint8_t* answer);

// One of `keys`, or without them any key in a box that has no buttons, ends the box without an answer.
Status DisplayMessageBoxEx(const char16_t* title, const char16_t* message, const char16_t* footer, uint32_t flags,
                           uint8_t type, const uint16_t* options, uint16_t option_count, const efi::KeyEntry* keys,
                           uint16_t key_count, uint8_t* answer, efi::KeyEntry* key);

// Returns at once. The box goes when its time is up (never for 0 seconds) or the next one comes. The timer closes its
// own event when it fires.
Status DisplayTimedInfoBox(const char16_t* title, const char16_t* message, size_t seconds, efi::Event* timer);

// Opening leaves the box in `*box` for the other operations. An update also reports a key, or zeros, in `*key`.
Status DisplayProgressBox(efi::ProgressBoxOperation operation, const char16_t* title, const char16_t* message,
                          const char16_t* footer, size_t percentage, void** box, efi::KeyEntry* key);

}  // namespace velk::textui
