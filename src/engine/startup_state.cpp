#include "engine/startup_state.h"

#include <algorithm>

namespace velk::engine {
namespace {

StartupPhase startup_phase = STARTUP_PHASE_NONE;

constinit efi::StartupServicesProtocol startup_services = [] {
  efi::StartupServicesProtocol services{};
  services.screen_rows = kMaxScreenRows;
  services.screen_columns = kMaxScreenColumns;
  return services;
}();

size_t Limited(size_t cells, size_t maximum) { return std::clamp<size_t>(cells, 1, maximum); }

}  // namespace

StartupPhase GetStartupPhase() { return startup_phase; }

void SetStartupPhase(StartupPhase phase) { startup_phase = phase; }

StartupPhase* StartupPhaseAddress() { return &startup_phase; }

efi::StartupServicesProtocol& StartupServices() { return startup_services; }

size_t ScreenRows() { return Limited(startup_services.screen_rows, kMaxScreenRows); }

size_t ScreenColumns() { return Limited(startup_services.screen_columns, kMaxScreenColumns); }

void SetScreenSize(size_t rows, size_t columns) {
  startup_services.screen_rows = Limited(rows, kMaxScreenRows);
  startup_services.screen_columns = Limited(columns, kMaxScreenColumns);
}

}  // namespace velk::engine
