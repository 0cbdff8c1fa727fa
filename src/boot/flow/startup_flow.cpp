#include "boot/flow/startup_flow.h"

#include <algorithm>

#include "base/scope.h"
#include "boot/flow/boot_attempts.h"
#include "boot/flow/boot_flow_table.h"
#include "boot/flow/error_prompt.h"
#include "boot/launch/launch.h"
#include "boot/legacy/legacy_groups.h"
#include "boot/options/enumeration.h"
#include "boot/options/languages.h"
#include "boot/options/order_edits.h"
#include "boot/passwords/setup_passwords.h"
#include "boot/screen/console_start.h"
#include "engine/access_level.h"
#include "engine/graphical_setup.h"
#include "engine/hooks.h"
#include "engine/session/open_settings.h"
#include "engine/setup_session.h"
#include "engine/startup_state.h"
#include "engine/variables/variable_cache.h"
#include "engine/variables/variable_storage.h"
#include "platform/debug.h"
#include "platform/firmware.h"
#include "platform/hardware.h"
#include "platform/legacy_bios.h"
#include "platform/protocols.h"
#include "textui/input_action.h"
#include "textui/version_strings.h"

namespace velk::boot {
namespace {

using engine::AccessLevel;
using engine::GetAccessLevel;
using engine::InvokeHook;

constexpr Guid kWaitBeginsGroup = "1CBFC9B6-7F1E-4E9E-801F-FBCE4D92A76D"_guid;
constexpr Guid kWaitEndedGroup = "CAD40D6E-C871-4398-910D-2D74EE94711A"_guid;
constexpr Guid kSetupLeftGroup = "03CCB061-CDA8-4C45-9609-ECDBCFD9E239"_guid;

constexpr uint16_t kKeyboardStatusPort = 0x64;
constexpr uint16_t kPostCodePort = 0x80;
constexpr uint8_t kKeyWaiting = 0x01;

// Time-outs, in tenths of a second.
constexpr uint32_t kNoWait = 0;
constexpr uint32_t kLongestWait = 0xFFFE;
constexpr uint32_t kEndlessWait = 0xFFFF;

void PollKeys() { engine::PollPostKeysHook(nullptr, nullptr); }

// A fast boot has no time-out, but a key that is already down earns a second of attention.
void CheckFastBootKeys(const Startup& startup) {
  if (startup.enter_setup_request || StoredBootFlow() != BOOT_FLOW_FAST_BOOT) return;
  if ((ReadPort8(kKeyboardStatusPort) & kKeyWaiting) == 0) return;
  const auto poll = Event::StartTimer(efi::TimerDelay::kPeriodic, Milliseconds(100), engine::PollPostKeysHook);
  WritePort8(kPostCodePort, ReadPort8(kKeyboardStatusPort));
  Stall(Seconds(1));
  PollKeys();
}

void DropToApplicationLevel() {
  BootServices().RaiseTPL(efi::Tpl::kHighLevel);
  BootServices().RestoreTPL(efi::Tpl::kApplication);
}

void Prepare(Startup& startup) {
  if (IsUpdateRequested()) startup.boot_flow_request = BOOT_FLOW_FLASH_UPDATE;
  InvokeHook(engine::HOOK_STARTUP_FLOW_BEGIN);
  EnsurePostConsole(startup);
  if (!engine::VariableCache().exists())
    Ignore(engine::BuildVariableCache(), "each user of the cache builds it again when it is missing");
  textui::StopHalfSecondTimer();
  CheckFastBootKeys(startup);
  DropToApplicationLevel();
  startup.knows_only_first_option = StoredBootFlow() == BOOT_FLOW_FAST_BOOT;
  LogFailure(u"Enumerating the boot options", EnumerateBootOptions(startup));
  SetPlatformLanguage();
  textui::FillBuildYearStrings();
  engine::SetStartupPhase(engine::STARTUP_PHASE_WAIT_KEYS);
}

uint32_t ReadTimeout() {
  constexpr uint16_t kDefaultSeconds = 10;
  constexpr uint32_t kTenthsPerSecond = 10;
  const auto stored = ReadAt<uint16_t>(engine::ReadVariableCachedFirst(engine::kTimeoutVariable), 0);
  if (!stored)
    LogFailure(u"Storing the default time-out",
               engine::WriteVariableByIndex(engine::kTimeoutVariable, BytesOf(kDefaultSeconds)));
  const uint16_t seconds = stored.value_or(kDefaultSeconds);
  if (seconds == UINT16_MAX) return kEndlessWait;
  return seconds >= kLongestWait / kTenthsPerSecond ? kLongestWait : seconds * kTenthsPerSecond;
}

// A flow that is already stored wins over an early request. Fails when the request calls a fast boot off.
Status SettleEarlyRequest(Startup& startup) {
  if (!startup.HasStartupRequest()) return Status::kSuccess;
  const BootFlow stored = StoredBootFlow();
  if (stored == BOOT_FLOW_FAST_BOOT && (!startup.IsFastBoot() || startup.enter_setup_request))
    return Status::kUnsupported;
  stored == BOOT_FLOW_NORMAL ? LogFailure(u"Storing the requested boot flow", StoreBootFlow(startup.boot_flow_request))
                             : void(startup.boot_flow_request = BOOT_FLOW_NORMAL);
  return Status::kSuccess;
}

// Gives the time-out that the boot flow leaves. Fails when a fast boot would get round the user's password.
Result<uint32_t> ApplyBootFlow(Startup& startup, uint32_t timeout) {
  const Status status = ProcessBootFlowEntry(startup);
  if (status == Status::kUnsupported) startup.stay_in_setup = true;
  if (!startup.IsFastBoot()) startup.boot_flow_request = BOOT_FLOW_NORMAL;
  if (startup.IsFastBoot() && GetAccessLevel() == AccessLevel::kUndecided && GetPasswordsSet().user)
    return Status::kUnsupported;
  if (status == Status::kUnsupported) return kEndlessWait;
  return status == Status::kNotStarted ? kNoWait : timeout;
}

void EFIAPI OnStartupTimeout(efi::Event /*event*/, void* expired) { *static_cast<volatile bool*>(expired) = true; }

void WaitForRequest(const Startup& startup, uint32_t timeout) {
  bool expired = timeout == kNoWait;
  Event timer;
  if (!expired && timeout != kEndlessWait) {
    const Duration duration = Milliseconds(uint64_t{timeout} * 100);
    timer = Event::StartTimer(efi::TimerDelay::kRelative, duration, OnStartupTimeout, &expired).value_or({});
    if (!timer) expired = true;
  }
  SignalEventGroup(kWaitBeginsGroup);
  while (!static_cast<volatile bool&>(expired) && !startup.HasStartupRequest()) {
    PollKeys();
    InvokeHook(engine::HOOK_POST_WAIT_TICK);
  }
  SignalEventGroup(kWaitEndedGroup);
}

Status RunTimeout(Startup& startup) {
  const uint32_t timeout = ReadTimeout();
  PollKeys();
  TRY(SettleEarlyRequest(startup));
  ShowPostErrorPrompt(startup);
  WaitForRequest(startup, TRY(ApplyBootFlow(startup, timeout)));
  if (startup.stay_in_setup || startup.boot_flow_request == BOOT_FLOW_NORMAL) return Status::kSuccess;
  LogFailure(u"Storing the requested boot flow", StoreBootFlow(startup.boot_flow_request));
  Ignore(ProcessBootFlowEntry(startup), "the flow that follows stands on its own when its entry fails");
  return Status::kSuccess;
}

// A save would otherwise cut the boot order down to the one option that a fast boot knows.
void GiveUpFastBoot(Startup& startup) {
  if (!std::exchange(startup.knows_only_first_option, false)) return;
  LogFailure(u"Setting the boot flow back", startup.ResetBootFlow());
  LogFailure(u"Enumerating the boot options", EnumerateBootOptions(startup));
}

Status RunSetup(Startup& startup) {
  GiveUpFastBoot(startup);
  startup.enter_setup_request = GetAccessLevel() != AccessLevel::kUser;
  if (!startup.enter_setup_request) return Status::kUnsupported;
  const ScopedValue inside{startup.inside_setup, true};
  const bool for_boot_menu = engine::GetStartupPhase() == engine::STARTUP_PHASE_BOOT_MENU;
  if (!for_boot_menu) engine::SetStartupPhase(engine::STARTUP_PHASE_SETUP);
  if (auto* input = SystemTable().con_in)
    Ignore(input->Reset(input, false), "keys left over from before only reach the next read");
  DebugPrint(u"Start-up: entering %s", for_boot_menu ? u"the boot menu" : u"setup");
  const Status status = engine::ConnectedGraphicalSetup().RunGraphicalSetup();
  SignalEventGroup(kSetupLeftGroup);
  return status;
}

void RunSetupAsRequested(Startup& startup) {
  if (startup.enter_setup_request)
    Ignore(RunSetup(startup), "a refused setup goes on to boot, as the flow would anyway");
  while (startup.stay_in_setup && Succeeded(RunSetup(startup))) continue;
  TableLoadOptions{startup}.RestoreDeletedOptions();
}

void RepairPasswordVariable() {
  if (ReadPasswordVariable().bytes().size() >= engine::kPasswordVariableSize) return;
  // The settings open as for a run of setup, and what they keep ends with it.
  const engine::SetupSession session;
  Ignore(engine::CleanUpEngineOnEntryFailure(engine::LoadDefaultsAfterSetup()),
         "a password variable that stays short is repaired at the next start");
}

// Setup is the last resort. Someone who may not enter it gets whatever the legacy BIOS can find.
void FallBack(Startup& startup) {
  GiveUpFastBoot(startup);
  if (GetAccessLevel() != AccessLevel::kUser) {
    startup.enter_setup_request = true;
    return;
  }
  if (!startup.enter_setup_request)
    Ignore(LegacyBoot(nullptr), "the flow goes on to the boot options when the legacy boot returns");
}

// Returns only when a fast boot is over.
Status StartUp(Startup& startup) {
  Prepare(startup);
  TRY(RunTimeout(startup));
  BootAttempts attempts{startup};
  while (true) {
    RunSetupAsRequested(startup);
    RepairPasswordVariable();
    engine::SetStartupPhase(engine::STARTUP_PHASE_BOOTING);
    InvokeHook(engine::HOOK_RESUME_BOOT);
    if (const auto fast_boot_status = attempts.Run()) return *fast_boot_status;
    FallBack(startup);
  }
}

}  // namespace

void FlowForEngine::EnsureConsole() { EnsurePostConsole(startup_); }

Status FlowForEngine::BootListEntry(size_t index) { return BootListEntryByIndex(startup_, index); }

Status FlowForEngine::LaunchFirmwareVolumeFile(const Guid& file) {
  return boot::LaunchFirmwareVolumeFile(startup_, file);
}

Status FlowForEngine::LaunchFileOnAnyVolume(std::u16string_view path) {
  return boot::LaunchFileOnAnyVolume(startup_, path);
}

std::optional<size_t> FlowForEngine::SelectLegacyGroup(size_t position) {
  boot::SelectLegacyGroup(startup_, position);
  const BootOptionRecord* group = CurrentLegacyGroup(startup_);
  return group ? std::optional<size_t>{group->devices.size()} : std::nullopt;
}

Status EFIAPI RunStartupFlow() {
  Startup& startup = ConnectedStartup();
  const ScopedValue entry{startup.startup_entry_count, startup.startup_entry_count + 1};
  if (startup.startup_entry_count > 1) return RunSetup(startup);
  const Status status = StartUp(startup);
  LogFailure(u"Setting the boot flow back", startup.ResetBootFlow());
  return status;
}

}  // namespace velk::boot
