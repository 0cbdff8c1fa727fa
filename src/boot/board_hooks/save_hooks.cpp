#include "boot/board_hooks/save_hooks.h"

#include "boot/board_fields.h"
#include "boot/board_setup.h"
#include "boot/startup.h"
#include "engine/forms/board_forms.h"
#include "engine/settings/save.h"
#include "engine/variables/named_cache.h"
#include "platform/default_variables.h"
#include "platform/events.h"
#include "uefi/board/event_groups.h"

namespace velk::boot {
namespace {

constexpr VariableId kVgaNotFound{u"VgaNotFoundFlag", kBoardSetupGuid};
constexpr VariableId kForceLegacySupport{u"ForceCsmEnable", kBoardSetupGuid};
constexpr VariableId kUpdateCount{u"SetUpdateCountVar", "81C76078-BFDE-4368-9790-570914C01A65"_guid};

enum class LegacySupport : uint8_t { kAutomatic = 0, kOn = 1, kOff = 2 };

// Which kinds of device may boot, and which option ROMs run.
using DevicePolicies = std::array<uint8_t, 5>;
constexpr DevicePolicies kAutomaticPolicies{0, 5, 5, 2, 5};

// The fields from launch_csm to other_rom, read and written as one.
struct LegacySettings {
  static constexpr size_t kOffset = setup_fields::kLaunchCsm.offset;

  LegacySupport chosen;
  LegacySupport in_effect;
  std::array<uint8_t, 4> other_settings;
  DevicePolicies policies;
};

constexpr bool IsAt(size_t member, size_t size, SetupField field) {
  return LegacySettings::kOffset + member == field.offset && size == field.size;
}
static_assert(IsAt(offsetof(LegacySettings, chosen), sizeof(LegacySupport), setup_fields::kLaunchCsm));
static_assert(IsAt(offsetof(LegacySettings, in_effect), sizeof(LegacySupport), setup_fields::kCsmInEffect));
static_assert(IsAt(offsetof(LegacySettings, policies), 1, setup_fields::kBootDeviceKinds) &&
              setup_fields::kOtherRom.end() == LegacySettings::kOffset + sizeof(LegacySettings));

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): only this file reads and writes it
LegacySupport support_at_setup_start = LegacySupport::kOn;
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): only this file reads and writes it
bool support_is_forced = false;

Result<LegacySupport> StoredSupport() {
  const BoardSetup setup = TRY(ReadBoardSetup());
  return TRY(ReadAt<LegacySettings>(BytesOf(setup), LegacySettings::kOffset)).in_effect;
}

LegacySupport AutomaticSupport() {
  const Bytes settings = engine::FindSetupVariableCache(kSecureBootSetup).value_or({});
  const bool secure_boot = ReadAt<uint8_t>(settings, secure_boot_fields::kOsType.offset).value_or(0) == 1;
  return secure_boot && !support_is_forced ? LegacySupport::kOff : LegacySupport::kOn;
}

void Settle(LegacySettings& settings) {
  const bool automatic = settings.chosen == LegacySupport::kAutomatic;
  settings.in_effect = automatic ? AutomaticSupport() : settings.chosen;
  if (automatic) settings.policies = kAutomaticPolicies;
}

// Default orders that were made without the legacy BIOS lack its devices.
void DropDefaultOrders() {
  Ignore(DeleteVariable(kDefaultBootOrder), "a default order that stays is only missing the legacy devices");
  Ignore(DeleteVariable(kDefaultLegacyOrder), "a default order that stays is only missing the legacy devices");
}

// At the first save of each entry of setup: the watch ends here.
void EFIAPI AdjustSetupBeforeSave(efi::Event, void* context) {
  const Event finished = std::move(static_cast<Startup*>(context)->save_watch);
  const MutableBytes setup = engine::FindSetupVariableCache(kBoardSetup).value_or({});
  auto settings = ReadAt<LegacySettings>(setup, LegacySettings::kOffset);
  if (!settings) return;
  Settle(*settings);
  Ignore(WriteAt(setup, LegacySettings::kOffset, *settings),
         "the settings were read from these very bytes, so they fit");
  if (support_at_setup_start == LegacySupport::kOff && settings->in_effect == LegacySupport::kOn) DropDefaultOrders();
}

}  // namespace

void PrepareSetupSaveHook(Startup& startup) {
  Ignore(DeleteVariable(kVgaNotFound), "nothing in setup reads the flag, and the next entry deletes it again");
  support_at_setup_start = StoredSupport().value_or(LegacySupport::kOn);
  support_is_forced = ReadVariable(kForceLegacySupport).ok();
  startup.save_watch = Event::WatchProtocol(efi::kBeforeSaveGroup, AdjustSetupBeforeSave, &startup).value_or({});
}

bool IsLegacySupportInEffect() { return StoredSupport().value_or(LegacySupport::kOff) == LegacySupport::kOn; }

Status IncrementSetupUpdateCount() {
  const uint32_t count = ReadVariableAs<uint32_t>(kUpdateCount).value_or(0) + 1;
  return WriteVariable(kUpdateCount, efi::kPersistentRuntime, BytesOf(count));
}

}  // namespace velk::boot
