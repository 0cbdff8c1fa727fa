// What the board does when setup tells it about an interactive question.
#pragma once

#include "base/bytes.h"
#include "uefi/hii.h"

namespace velk::board {

struct CallbackEvent {
  efi::BrowserAction action;
  efi::QuestionId question;
  uint64_t value;                      // Of a one-of, a numeric or a check box; else 0.
  efi::BrowserActionRequest& request;  // What the board asks of setup in return.
};

// Accepts every change. What the board has no use for, defaults among it, is kUnsupported and so left to setup.
Status HandleCallback(const CallbackEvent& event);

}  // namespace velk::board
