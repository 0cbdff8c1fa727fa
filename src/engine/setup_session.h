// What one run of setup keeps. Whoever starts a run makes a session for it, and the session ends with the run, so that
// nothing of one run reaches the next.
#pragma once

#include <cstddef>

#include "base/buffer.h"
#include "base/secret.h"
#include "engine/browser/browser_state.h"  // upward: the session gathers the browser's part of a run
#include "engine/engine_state.h"
#include "engine/pages/pages_state.h"  // upward: the session gathers the pages' part of a run

namespace velk::engine {

// The save's part of a run.
struct SaveState {
  // Leaving setup while this is set resets the platform.
  bool reset_needed = false;
  bool changes_saved = false;
  // The stored language that leaving without saving goes back to.
  Buffer language_for_discard;
};

// What the next call into a driver about a change hands over, and then forgets.
struct CallbackState {
  // The value before the change, which the cache gets back when the driver refuses it.
  SecretBuffer previous_value;
  // The text as the user typed it, for a question whose value is kept encoded.
  SecretBuffer typed_text;
  // Of an ordered list, the entries that the change has; 0 for all.
  size_t ordered_list_entry_count = 0;
};

// Opens for the length of its scope. Sessions nest: a run inside a run has its own, and the outer one is open again
// when it ends.
class [[nodiscard]] SetupSession {
 public:
  SetupSession();
  ~SetupSession();
  SetupSession(const SetupSession&) = delete;
  SetupSession& operator=(const SetupSession&) = delete;

  SaveState save;
  CallbackState callback;
  BrowserState browser;
  PagesState pages;

 private:
  EngineState& engine_;
  SetupSession* enclosing_;
};

// The session that is open now; null outside every run, where what a run keeps is not kept.
SetupSession* OpenSession();

}  // namespace velk::engine
