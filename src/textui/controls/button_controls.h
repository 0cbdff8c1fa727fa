// Two lines that start something instead of editing a value: an action question, which hands its configuration to its
// driver, and a reset button, which loads the page's defaults of its default store.
#pragma once

#include "textui/controls/label_control.h"

namespace velk::textui {

class ActionControl final : public LabelControl {
 public:
  Status Initialize(const engine::ControlRecord& record) override;
  // Enter or a click, focused or not, routes the configuration and calls an interactive question's driver. A polled
  // action's driver is called on the ticks of its refresh.
  Status HandleObjectAction(ActionRecord& action) override;

 private:
  Status HandleTicks();
};

class ResetButtonControl final : public LabelControl {
 public:
  ResetButtonControl() { blank_without_prompt_ = false; }

  // kUnsupported for a question that is no reset button.
  Status Initialize(const engine::ControlRecord& record) override;
  // A click anywhere counts, as Enter does.
  Status HandleObjectAction(ActionRecord& action) override;
};

}  // namespace velk::textui
