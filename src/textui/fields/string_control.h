// A line of free text: the prompt and the current text. Enter opens an entry pop-up, whose text must have a length
// within the question's minimum and maximum.
#pragma once

#include <string>

#include "textui/controls/control.h"

namespace velk::textui {

class StringControl final : public Control {
 public:
  StringControl();

  Status Initialize(const engine::ControlRecord& record) override;
  Status SetFocus(bool focus) override { return SetFocusDefault(focus); }
  // The larger of the text's and the prompt's rows, at least one.
  Result<int> GetHeight(const FrameMetrics* frame) override;

  Status DrawObject() override;
  Status HandleObjectAction(ActionRecord& action) override;

  // The stored text, up to its first terminator and never longer than the question allows.
  std::u16string StoredText() const;

 private:
  Status Enter();
  Status Store(std::u16string_view text);
  std::u16string Prompt() const;

  int max_length_ = 0;
};

}  // namespace velk::textui
