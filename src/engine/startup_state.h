// What every layer shares about the start-up: its phase, the start-up services instance and the text screen's size.
#pragma once

#include <cstddef>

#include "uefi/board/startup_services.h"

namespace velk::engine {

using efi::StartupPhase;
using enum efi::StartupPhase;

StartupPhase GetStartupPhase();
void SetStartupPhase(StartupPhase phase);

// The word itself, for an outside provider of the start-up screen, which is handed its address.
StartupPhase* StartupPhaseAddress();

// The one instance. It is installed by pointer, so whoever writes a member changes it for every caller. The members
// are null until the start-up layer fills them in.
efi::StartupServicesProtocol& StartupServices();

inline constexpr size_t kMaxScreenRows = 31;
inline constexpr size_t kMaxScreenColumns = 100;
inline constexpr size_t kFallbackScreenRows = 24;
inline constexpr size_t kFallbackScreenColumns = 80;

// The text screen's size in cells, kept in the instance above. It is at least 1 and never exceeds the maximum,
// whatever the console reports or another driver writes there.
size_t ScreenRows();
size_t ScreenColumns();
void SetScreenSize(size_t rows, size_t columns);

}  // namespace velk::engine
