// Opens the engine's pages and settings for a run of setup, and releases them afterwards.
#pragma once

#include "base/status.h"

namespace velk::engine {

// Merges the forms, sends FORM_OPEN, builds the defaults and the variable cache, sends RETRIEVE and drops the snapshot.
Status OpenSettings();

// `OpenSettings`, then creates the password variable if it is missing or short.
Status LoadDefaultsAfterSetup();

// Sends FORM_CLOSE, frees the cache and the merged pages and resets the console. Returns `status`. It may run at any
// time, also twice or before anything was built.
Status CleanUpEngineOnEntryFailure(Status status = Status::kSuccess);

}  // namespace velk::engine
