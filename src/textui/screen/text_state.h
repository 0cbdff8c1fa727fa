// What the text screen keeps for as long as the driver lives: the image of the console, the start-up message window and
// the boxes that stay up between calls, each the part of the one file that uses it. The driver's one object holds the
// instance; a test makes a fresh one.
#pragma once

#include "base/parts.h"

namespace velk::textui {

// In use for the length of its scope. One made while another lasts stands in for it until it ends.
class [[nodiscard]] TextState {
 public:
  TextState();
  ~TextState();
  TextState(const TextState&) = delete;
  TextState& operator=(const TextState&) = delete;

  template <typename Part>
  Part& Get() {
    return parts_.Get<Part>();
  }

  // Clears the graphics screen that may lie under the text. Connected once by the driver, before anything is drawn;
  // until then there is taken to be no graphics screen.
  void (*clear_graphics_screen)() = nullptr;

 private:
  Parts parts_;
  TextState* enclosing_;
};

// The instance in use. Other drivers draw on the console through the start-up services, without a context of ours, so
// this is the way to it. There is always one while the driver or a test's own runs.
TextState& TextScreenState();

}  // namespace velk::textui
