#include "engine/startup_state.h"

#include <algorithm>

#include "engine/engine_state.h"

namespace velk::engine {
namespace {

size_t Limited(size_t cells, size_t maximum) { return std::clamp<size_t>(cells, 1, maximum); }

}  // namespace

StartupPhase GetStartupPhase() { return Engine().startup_phase; }

void SetStartupPhase(StartupPhase phase) { Engine().startup_phase = phase; }

StartupPhase* StartupPhaseAddress() { return &Engine().startup_phase; }

efi::StartupServicesProtocol& StartupServices() { return Engine().startup_services; }

size_t ScreenRows() { return Limited(StartupServices().screen_rows, kMaxScreenRows); }

size_t ScreenColumns() { return Limited(StartupServices().screen_columns, kMaxScreenColumns); }

void SetScreenSize(size_t rows, size_t columns) {
  efi::StartupServicesProtocol& services = StartupServices();
  services.screen_rows = Limited(rows, kMaxScreenRows);
  services.screen_columns = Limited(columns, kMaxScreenColumns);
}

}  // namespace velk::engine
