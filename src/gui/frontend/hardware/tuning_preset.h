// The easy-mode tuning preset, and the two overclocking settings that follow it. All of these work on the variable
// cache, and do nothing when a variable is missing from it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/status.h"

namespace velk::frontend {

enum class TuningPreset : uint8_t { kPowerSaving = 0, kNormal = 1, kOptimal = 2, kCustomised = 3 };

// With the one that cannot be chosen.
inline constexpr size_t kTuningPresetStates = 4;

Result<TuningPreset> GetTuningPreset();
// A change also sets the overclocking settings, and needs a reset.
void SetTuningPreset(TuningPreset preset);

// Sets the overclocking settings from the preset.
void ApplyTuningPreset();
// After values changed: the preset becomes kCustomised when somebody else has changed one of its settings.
void RefreshTuningPreset();
// After defaults were loaded: takes the settings as they are now to belong to the preset.
void ReloadTuningPreset();

// Whether the byte of "Setup" behind the preset, the switch of the page animation, is 0.
bool GetCpuOptionState();

}  // namespace velk::frontend
