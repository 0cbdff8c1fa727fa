#include "textui/screen/text_state.h"

#include <utility>

namespace velk::textui {
namespace {

// Set and reset only by the instances themselves, in the order in which they begin and end.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the instances alone write it, as they come and go
TextState* text_state_in_use = nullptr;

}  // namespace

TextState::TextState() : enclosing_(std::exchange(text_state_in_use, this)) {}

TextState::~TextState() {
  parts_.Drop();
  text_state_in_use = enclosing_;
}

TextState& TextScreenState() {
  // A draw without a state is a fault of the program, not of anything from outside.
  if (!text_state_in_use) __builtin_trap();
  return *text_state_in_use;
}

}  // namespace velk::textui
