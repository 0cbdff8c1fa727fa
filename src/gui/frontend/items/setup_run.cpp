#include "gui/frontend/items/setup_run.h"

#include <utility>

namespace velk::frontend {

// The runs push themselves onto their start-up's stack while they last, so that a start-up that ends takes its stack
// with it.
SetupRun::SetupRun(boot::Startup& startup) : startup{startup}, outer_{std::exchange(startup.innermost_run, this)} {}

SetupRun::~SetupRun() {
  DropParts();
  // One that ends out of order leaves the one above it current, which then falls back on the one below.
  if (startup.innermost_run == this) startup.innermost_run = outer_;
  for (SetupRun* run = startup.innermost_run; run; run = run->outer_) {
    if (run->outer_ == this) run->outer_ = outer_;
  }
}

SetupRun& SetupRun::Current() {
  SetupRun* const run = Find();
  // A widget's call back without a run is a fault of the program, not of anything from outside.
  if (!run) __builtin_trap();
  return *run;
}

SetupRun* SetupRun::Find() {
  const boot::Startup* const startup = boot::FindConnectedStartup();
  return startup ? startup->innermost_run : nullptr;
}

}  // namespace velk::frontend
