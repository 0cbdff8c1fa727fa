// What the browser keeps for one run of setup. The run's session holds it.
#pragma once

#include <vector>

#include "engine/browser/health_report.h"
#include "uefi/driver_health.h"

namespace velk::engine {

struct ControllerHealth {
  HealthSubject subject;
  efi::HealthStatus status;
};

struct BrowserState {
  // Those of the driver that the health page lists now, in the order of its entries.
  std::vector<ControllerHealth> controllers;
};

// Of the run that is open now; null outside every run, where the browser keeps nothing.
BrowserState* OpenBrowserState();

}  // namespace velk::engine
