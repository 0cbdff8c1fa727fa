#include "gui/frontend/hardware/tuning_preset.h"

#include <algorithm>

#include "boot/board_fields.h"
#include "boot/board_setup.h"
#include "engine/settings/save.h"
#include "engine/variables/named_cache.h"
#include "gui/frontend/items/setup_run.h"

namespace velk::frontend {
namespace {

constexpr boot::SetupField kPreset = boot::setup_fields::kTuningPreset;
static_assert(kPreset.size == sizeof(TuningPreset));
// The processor option shares its byte with the page animation.
constexpr boot::SetupField kOption = boot::setup_fields::kSetupAnimation;

constexpr size_t kPowerSavingByte = boot::overclocking_fields::kPowerSaving.offset;
constexpr size_t kBoostByte = boot::overclocking_fields::kPerformanceBoost.offset;

struct PresetSettings {
  std::byte power_saving;
  std::byte boost;

  friend bool operator==(const PresetSettings&, const PresetSettings&) = default;
};

// As they were when they last belonged to the preset.
struct RememberedPreset {
  std::optional<PresetSettings> settings;
};

std::optional<PresetSettings>& Remembered() { return SetupRun::Current().Get<RememberedPreset>().settings; }

Result<MutableBytes> OverclockingCache() {
  return engine::FindSetupVariableCache(boot::kOverclockingSettings, std::max(kPowerSavingByte, kBoostByte) + 1);
}

Result<PresetSettings> ReadSettings() {
  const MutableBytes cache = TRY(OverclockingCache());
  return PresetSettings{cache[kPowerSavingByte], cache[kBoostByte]};
}

Status StorePreset(TuningPreset preset) {
  return WriteAt(TRY(engine::FindSetupVariableCache(boot::kBoardSetup)), kPreset.offset, preset);
}

}  // namespace

Result<TuningPreset> GetTuningPreset() {
  return ReadAt<TuningPreset>(TRY(engine::FindSetupVariableCache(boot::kBoardSetup)), kPreset.offset);
}

void SetTuningPreset(TuningPreset preset) {
  if (GetTuningPreset().value_or(preset) == preset || Failed(StorePreset(preset))) return;
  ApplyTuningPreset();
  engine::SetResetNeeded(true);
}

void ApplyTuningPreset() {
  const auto preset = GetTuningPreset().value_or(TuningPreset::kCustomised);
  const auto cache = OverclockingCache();
  if (!cache || preset >= TuningPreset::kCustomised) return;
  (*cache)[kPowerSavingByte] = std::byte{preset == TuningPreset::kPowerSaving};
  (*cache)[kBoostByte] = std::byte{preset == TuningPreset::kOptimal};
  ReloadTuningPreset();
}

void RefreshTuningPreset() {
  if (!Remembered()) ReloadTuningPreset();
  if (const auto settings = ReadSettings(); settings && *settings != Remembered())
    Ignore(StorePreset(TuningPreset::kCustomised), "without the board's Setup there is no preset to mark");
}

void ReloadTuningPreset() {
  if (const auto settings = ReadSettings()) Remembered() = *settings;
}

bool GetCpuOptionState() {
  const auto setup = engine::FindSetupVariableCache(boot::kBoardSetup, kOption.end());
  return setup && (*setup)[kOption.offset] == std::byte{0};
}

}  // namespace velk::frontend
