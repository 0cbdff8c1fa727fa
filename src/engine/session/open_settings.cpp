/*
 * Brings up what a run of setup works on, in the order in which each part needs the one before:
 * merged pages, opened forms, defaults and cache, and then the drivers' RETRIEVE callbacks. The
 * first failing step ends the opening and its status is returned. `CleanUpEngineOnEntryFailure`
 * takes it all down again.
 */
#include "engine/session/open_settings.h"

#include <array>

#include "base/scope.h"
#include "engine/browser/callbacks.h"
#include "engine/hii_font.h"
#include "engine/pages/dynamic_pages.h"
#include "engine/pages/refresh_events.h"
#include "engine/settings/save.h"
#include "engine/startup_flow.h"
#include "engine/text_setup.h"
#include "engine/variables/defaults.h"
#include "engine/variables/variable_cache.h"
#include "engine/variables/variable_storage.h"
#include "platform/firmware.h"

namespace velk::engine {
namespace {

// Once the start-up flow has been entered more often than this, the text-mode application is kept for the next time.
constexpr size_t kMostEntriesWithFreshApplication = 2;

// Keeps what a short variable already held and fills the rest with zeros. Both defaults caches
// were built before this write, so their entries are read again.
Status CreatePasswordVariable() {
  std::array<std::byte, kPasswordVariableSize> value;
  CopyZeroExtended(value, VariableCache().View(kPasswordVariable));
  TRY(WriteVariableByIndex(kPasswordVariable, value));
  RefreshCacheEntry(StdDefaultsCache(), kPasswordVariable);
  RefreshCacheEntry(MfgDefaultsCache(), kPasswordVariable);
  return Status::kSuccess;
}

// Both read every variable, and call no driver in between.
Status BuildDefaultsAndCache() {
  const ReadEachVariableOnce read_once;
  TRY(LoadDefaultsCaches());
  KeepLanguageForDiscard();
  return BuildVariableCache(&StdDefaultsCache());
}

void ResetConsole() {
  auto* console = SystemTable().con_out;
  if (!console) return;
  Ignore(console->Reset(console, false), "keys left over from before only reach the next read");
  Ignore(console->ClearScreen(console), "the console only looks different when it refuses");
  Ignore(console->EnableCursor(console, false), "a cursor in the wrong state only looks untidy");
}

}  // namespace

Status OpenSettings() {
  // Runs on every way out, also when a step below fails.
  const ScopeExit drop_snapshot{FreeVariableSnapshot};
  TRY(MergeDynamicPages());
  SendCallbackToAllControls(ControlEvent::kFormOpen);
  TRY(BuildDefaultsAndCache());
  SendCallbackToAllControls(ControlEvent::kRetrieve);
  return Status::kSuccess;
}

Status LoadDefaultsAfterSetup() {
  TRY(OpenSettings());
  // Looks at the stored variable and not at the cache, because it is the stored size that decides.
  const bool complete = ReadVariableByIndex(kPasswordVariable).size() >= kPasswordVariableSize;
  return complete ? Status::kSuccess : CreatePasswordVariable();
}

Status CleanUpEngineOnEntryFailure(Status status) {
  // With a limit of 2, the second entry still destroys the application, and the third keeps it.
  const bool destroy = ConnectedStartupFlow().StartupEntryCount() <= kMostEntriesWithFreshApplication;
  ConnectedTextSetup().ReleaseApplication(destroy);
  CloseRefreshEvents();
  // The callbacks go to the controls of the merged pages, so they come before the cache and those
  // pages are freed.
  SendCallbackToAllControls(ControlEvent::kFormClose);
  FreeVariableCache();
  FreeDynamicPageTables();
  FreeGlyphWidths();
  ResetConsole();
  return status;
}

}  // namespace velk::engine
