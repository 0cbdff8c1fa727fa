// A line of text that can be chosen, which the engine makes itself: the exit lines of the root page.
#pragma once

#include "textui/controls/control.h"

namespace velk::textui {

class LabelControl final : public Control {
 public:
  LabelControl(efi::HiiHandle strings, efi::StringId prompt, efi::StringId help);

  Status SetFocus(bool focus) override { return SetFocusDefault(focus); }
  // The prompt wrapped to the frame's width, less its two sides; at least one row.
  Result<int> GetHeight(const FrameMetrics* frame) override;

  // A missing prompt is drawn as a blank.
  Status DrawObject() override;
  // Enter reports CALLBACK_KIND_SELECT.
  Status HandleObjectAction(ActionRecord& action) override;

 private:
  std::u16string Prompt() const;
};

}  // namespace velk::textui
