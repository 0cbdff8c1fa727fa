// A line of text that can be chosen: the exit lines that the root page makes itself, and the base of the action and
// reset buttons, which show their question's prompt.
#pragma once

#include "textui/controls/control.h"

namespace velk::textui {

class LabelControl : public Control {
 public:
  LabelControl(efi::HiiHandle strings, efi::StringId prompt, efi::StringId help);

  Status SetFocus(bool focus) override { return SetFocusDefault(focus); }
  // The prompt wrapped to the frame's width, less its two sides; at least one row.
  Result<int> GetHeight(const FrameMetrics* frame) override;

  // A missing prompt is drawn as a blank.
  Status DrawObject() override;
  // Enter reports CALLBACK_KIND_SELECT.
  Status HandleObjectAction(ActionRecord& action) override;

 protected:
  LabelControl() : LabelControl(nullptr, 0, 0) {}
  // The question's prompt, and its help unless the record has one.
  Status InitializeFromQuestion(const engine::ControlRecord& record);
  // Enter, or a click on the control's cells.
  bool IsActivation(const ActionRecord& action) const;

  bool blank_without_prompt_ = true;

 private:
  std::u16string Prompt() const;
};

}  // namespace velk::textui
