// A line that leads to another page: a marker and the prompt. Enter or a click reports the page to go to, after the
// driver of an interactive question has had its say.
#pragma once

#include "textui/controls/control.h"

namespace velk::textui {

class SubmenuControl final : public Control {
 public:
  SubmenuControl();

  Status Initialize(const engine::ControlRecord& record) override;
  Status SetFocus(bool focus) override { return SetFocusDefault(focus); }
  // The marker and the prompt wrapped to the frame's width less its margin; at least one row.
  Result<int> GetHeight(const FrameMetrics* frame) override;

  // kOutOfResources without a prompt. The marker stands two columns left of the control.
  Status DrawObject() override;
  // Reports CALLBACK_KIND_SELECT with the target page, and then CALLBACK_KIND_ACTIVATED; only the first, with the
  // control's own page, when the driver refuses.
  Status HandleObjectAction(ActionRecord& action) override;

 private:
  bool IsActivation(const ActionRecord& action) const;
  std::u16string Prompt() const;
};

}  // namespace velk::textui
