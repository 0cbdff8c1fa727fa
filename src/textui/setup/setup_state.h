// What the text-mode application keeps between two actions, which its pages and frames change.
#pragma once

#include <cstdint>

#include "textui/setup/page_history.h"

namespace velk::textui {

enum class LeaveReason : uint8_t {
  kNone = 0,
  kMenuBar = 1,    // The menu bar switched to another page.
  kOtherPage = 2,  // A reference, escape or the legend's exit line chose another page.
};

struct SetupState {
  uint32_t current_page = 0;
  // The current page must be left; a new application starts by entering one.
  bool leave_page = true;
  LeaveReason leave_reason = LeaveReason::kNone;
  // The answer of the last request to save or to leave without saving: nonzero leaves setup.
  uint8_t exit_result = 0;
  PageHistory history;
  // A reference that names a question asks the page that it leads to to select that question when it is next drawn.
  uint16_t focus_question = 0;

  void LeaveFor(uint32_t page, LeaveReason reason) {
    current_page = page;
    leave_page = true;
    leave_reason = reason;
  }
};

}  // namespace velk::textui
