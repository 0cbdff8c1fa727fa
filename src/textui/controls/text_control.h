// A statement of two texts: the prompt on the left and a second text at the value column, dimmed. It never takes the
// focus, and a timer may have it read both again.
#pragma once

#include "textui/controls/control.h"

namespace velk::textui {

class TextControl final : public Control {
 public:
  TextControl();

  Status Initialize(const engine::ControlRecord& record) override;
  // The larger of the two texts' rows, at least one.
  Result<int> GetHeight(const FrameMetrics* frame) override;

  // Reads both texts again. kUnsupported without a prompt.
  Status DrawObject() override;
  // Succeeds only on the tick that makes a refresh due.
  Status HandleObjectAction(ActionRecord& action) override;

 private:
  std::u16string Prompt() const;
  std::u16string SecondText() const;
};

}  // namespace velk::textui
