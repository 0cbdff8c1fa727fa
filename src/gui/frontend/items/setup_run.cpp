#include "gui/frontend/items/setup_run.h"

#include <utility>

namespace velk::frontend {
namespace {

// The owners push themselves while they last, and only they change it.
SetupRun* current_run = nullptr;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): the runs' own stack

}  // namespace

SetupRun::SetupRun(boot::Startup& startup) : startup{startup}, outer_{std::exchange(current_run, this)} {}

SetupRun::~SetupRun() {
  DropParts();
  // One that ends out of order leaves the one above it current, which then falls back on the one below.
  if (current_run == this) current_run = outer_;
  for (SetupRun* run = current_run; run; run = run->outer_) {
    if (run->outer_ == this) run->outer_ = outer_;
  }
}

SetupRun& SetupRun::Current() {
  // A widget's call back without a run is a fault of the program, not of anything from outside.
  if (!current_run) __builtin_trap();
  return *current_run;
}

SetupRun* SetupRun::Find() { return current_run; }

}  // namespace velk::frontend
