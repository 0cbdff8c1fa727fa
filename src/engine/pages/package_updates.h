// Other drivers add, change and remove forms at any time. Their notifications are only noted; the main loop applies
// them between two passes, so the tables never change under a page that is being drawn or edited.
#pragma once

#include "base/status.h"

namespace velk::engine {

struct PackageUpdateState;

// Notes the updates in `updates` from now on, for as long as it lasts.
Status WatchPackageUpdates(PackageUpdateState& updates);
// Of the open run; also forgets what has been noted.
void StopWatchingPackageUpdates();

// Of the open run: brings each list that has changed up to date, once however often it changed, in the order of their
// first changes.
void ApplyPackageUpdates();
// Whether the open run has noted updates that are not applied yet.
bool PackageUpdatesPending();

}  // namespace velk::engine
