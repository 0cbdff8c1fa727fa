#include "textui/controls/button_controls.h"

#include "engine/actions.h"
#include "engine/browser/callbacks.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/settings/load_defaults.h"
#include "engine/settings/save.h"
#include "engine/variables/config_routing.h"
#include "platform/debug.h"

namespace velk::textui {

Status ActionControl::Initialize(const engine::ControlRecord& record) {
  TRY(InitializeFromQuestion(record));
  StartRefreshCountdown();
  return Status::kSuccess;
}

Status ActionControl::HandleObjectAction(ActionRecord& action) {
  if (action.ticks()) return HandleTicks();
  if (!IsActivation(action)) return Status::kUnsupported;
  if (record_.flags.reset_required) engine::SetResetNeeded(true);
  LogFailure(u"Handing an action to its driver", engine::RouteActionConfig(record_));
  if (record_.flags.interactive) {
    engine::SavePreviousControlValue(nullptr);
    LogFailure(u"Telling a driver of an action",
               engine::ProcessControlChange(record_, record_.question_id, engine::ControlEvent::kChange));
  }
  return Status::kSuccess;
}

Status ActionControl::HandleTicks() {
  if (!CountDownRefresh()) return Status::kUnsupported;
  const bool polled =
      engine::GetSuppressIfCompareValue(record_.condition(), record_.question()) == engine::kPolledActionMarker;
  if (polled && record_.flags.interactive) return engine::CallQuestionCallback(record_, record_.question_id);
  return Status::kSuccess;
}

Status ResetButtonControl::Initialize(const engine::ControlRecord& record) {
  TRY(InitializeFromQuestion(record));
  return record_.question().Is(engine::Op::kResetButton) ? Status::kSuccess : Status::kUnsupported;
}

// The record keeps the button's default store in place of a question id.
Status ResetButtonControl::HandleObjectAction(ActionRecord& action) {
  if ((!action.key() && !action.pointer()) || action.code() != engine::ACTION_SELECT) return Status::kUnsupported;
  return engine::LoadPageDefaultsForStore(record_, record_.question_id);
}

}  // namespace velk::textui
