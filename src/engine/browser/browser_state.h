// What the browser keeps for one run of setup. The run's session holds it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/buffer.h"
#include "engine/browser/health_report.h"
#include "uefi/driver_health.h"

namespace velk::engine {

struct ControllerHealth {
  HealthSubject subject;
  efi::HealthStatus status;
};

// The browser's last answer to a driver that asked for the pending value of a store.
struct PendingResults {
  uint32_t variable;
  efi::HiiHandle handle;
  Buffer value;
  std::u16string text;
};

struct BrowserState {
  // Those of the driver that the health page lists now, in the order of its entries.
  std::vector<ControllerHealth> controllers;
  // Only while `KeepPendingResults` lasts.
  bool keeps_results = false;
  std::optional<PendingResults> last_results;
};

// Of the run that is open now; null outside every run, where the browser keeps nothing.
BrowserState* OpenBrowserState();

// For its scope the browser keeps its last answer about a store's pending value, and gives it again as long as the
// value has not changed. While callbacks go to every control, a driver asks once for each of its questions, and twice
// each time (for the size, then for the text), and each answer takes calls to the firmware.
class [[nodiscard]] KeepPendingResults {
 public:
  KeepPendingResults();
  ~KeepPendingResults();
  KeepPendingResults(const KeepPendingResults&) = delete;
  KeepPendingResults& operator=(const KeepPendingResults&) = delete;

 private:
  BrowserState* state_;
  bool was_keeping_ = false;
};

}  // namespace velk::engine
