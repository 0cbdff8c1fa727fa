// Whether a control is shown, grayed or hidden, and whether a check refuses the current values. Nothing is remembered:
// every question is answered from the cache as it is now.
#pragma once

#include "engine/forms/records.h"

namespace velk::engine {

enum ControlState : uint8_t {
  CONTROL_STATE_NORMAL = 0,
  CONTROL_STATE_SUPPRESSED = 1,
  CONTROL_STATE_GRAYED = 3,
  // Only the two check carriers have these.
  CONTROL_STATE_INCONSISTENT = 4,
  CONTROL_STATE_NO_SUBMIT = 5,
};

// Whether a control in `state` is on the screen: as it is, or grayed out.
constexpr bool IsVisibleState(ControlState state) {
  return state == CONTROL_STATE_NORMAL || state == CONTROL_STATE_GRAYED;
}

// A condition that cannot be evaluated is false. A control with an access restriction ignores its conditions.
// A question with READ and WRITE expressions runs them first.
ControlState GetControlConditionState(const ControlRecord& control);

// The state of `option` under the conditions from `condition` on, which may be null.
ControlState GetOptionConditionState(const ControlRecord& control, Opcode condition, Opcode option);

// Both show the error text of the first check that holds, and tell whether there was one.
bool ReportInconsistentControl(const PageRecord& page);
bool ReportNoSubmitControl();

}  // namespace velk::engine
