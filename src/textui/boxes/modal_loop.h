// The input loop that every modal box runs.
#pragma once

#include <optional>

#include "textui/input_action.h"

namespace velk::textui {

// The input action of the outermost box, or of the text-mode application, which all boxes inside it use too.
class SharedInputAction {
 public:
  SharedInputAction() {
    if (!current_) current_ = &own_.emplace();
  }
  SharedInputAction(const SharedInputAction&) = delete;
  SharedInputAction& operator=(const SharedInputAction&) = delete;
  ~SharedInputAction() {
    if (own_) current_ = nullptr;
  }

  InputAction& operator*() const { return *current_; }

 private:
  static inline InputAction* current_ = nullptr;
  std::optional<InputAction> own_;
};

// Calls `show` on every pass, which comes at least every 50 ms, and `handle` with each action until it answers true.
// The action is a copy, so `handle` may open another box.
void RunModalLoop(auto show, auto handle) {
  const SharedInputAction shared;
  InputAction& input = *shared;
  for (bool finished = false; !finished;) {
    input.ClearAction();
    show();
    if (Failed(input.GetAction())) continue;
    ActionRecord action = input;
    finished = handle(action);
  }
  input.ClearAction();
}

}  // namespace velk::textui
