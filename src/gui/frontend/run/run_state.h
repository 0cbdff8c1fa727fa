// State that lasts for one run of graphical setup. Setup can be entered several times in one boot, and nothing that
// points at the widgets or the engine's records of one run may reach the next.
#pragma once

#include <memory>

namespace velk::frontend {

void AtEndOfRun(void (*drop)());

// The run's one `State`, made on first use.
template <typename State>
State& RunState() {
  static std::unique_ptr<State> state;
  if (!state) {
    state = std::make_unique<State>();
    AtEndOfRun([] { state.reset(); });
  }
  return *state;
}

// Destroys them all, the newest first.
void DropRunState();

}  // namespace velk::frontend
