#include "boot/flow/startup_flow.h"

#include <algorithm>

#include "base/scope.h"
#include "boot/flow/boot_attempts.h"
#include "boot/flow/boot_flow_table.h"
#include "boot/flow/error_prompt.h"
#include "boot/options/enumeration.h"
#include "boot/options/languages.h"
#include "boot/options/order_edits.h"
#include "boot/passwords/setup_passwords.h"
#include "boot/screen/console_start.h"
#include "engine/access_level.h"
#include "engine/graphical_setup.h"
#include "engine/hooks.h"
#include "engine/session/open_settings.h"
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

size_t startup_entry_count = 0;
bool knows_only_first_option = false;

void PollKeys() { engine::PollPostKeysHook(nullptr, nullptr); }

// A fast boot has no time-out, but a key that is already down earns a second of attention.
void CheckFastBootKeys() {
  if (EnterSetupRequest() || StoredBootFlow() != BOOT_FLOW_FAST_BOOT) return;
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

void Prepare() {
  if (IsUpdateRequested()) SetBootFlowRequest(BOOT_FLOW_FLASH_UPDATE);
  InvokeHook(engine::HOOK_STARTUP_FLOW_BEGIN);
  EnsurePostConsole();
  if (!engine::VariableCache().exists())
    Ignore(engine::BuildVariableCache(), "each user of the cache builds it again when it is missing");
  textui::StopHalfSecondTimer();
  CheckFastBootKeys();
  DropToApplicationLevel();
  knows_only_first_option = StoredBootFlow() == BOOT_FLOW_FAST_BOOT;
  LogFailure(u"Enumerating the boot options", EnumerateBootOptions());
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
Status SettleEarlyRequest() {
  if (!HasStartupRequest()) return Status::kSuccess;
  const BootFlow stored = StoredBootFlow();
  if (stored == BOOT_FLOW_FAST_BOOT && (!IsFastBoot() || EnterSetupRequest())) return Status::kUnsupported;
  stored == BOOT_FLOW_NORMAL ? LogFailure(u"Storing the requested boot flow", StoreBootFlow(BootFlowRequest()))
                             : SetBootFlowRequest(BOOT_FLOW_NORMAL);
  return Status::kSuccess;
}

// Gives the time-out that the boot flow leaves. Fails when a fast boot would get round the user's password.
Result<uint32_t> ApplyBootFlow(uint32_t timeout) {
  const Status status = ProcessBootFlowEntry();
  if (status == Status::kUnsupported) SetStayInSetup(true);
  if (!IsFastBoot()) SetBootFlowRequest(BOOT_FLOW_NORMAL);
  if (IsFastBoot() && GetAccessLevel() == AccessLevel::kUndecided && GetPasswordsSet().user)
    return Status::kUnsupported;
  if (status == Status::kUnsupported) return kEndlessWait;
  return status == Status::kNotStarted ? kNoWait : timeout;
}

void EFIAPI OnStartupTimeout(efi::Event /*event*/, void* expired) { *static_cast<volatile bool*>(expired) = true; }

void WaitForRequest(uint32_t timeout) {
  bool expired = timeout == kNoWait;
  Event timer;
  if (!expired && timeout != kEndlessWait) {
    const Duration duration = Milliseconds(uint64_t{timeout} * 100);
    timer = Event::StartTimer(efi::TimerDelay::kRelative, duration, OnStartupTimeout, &expired).value_or({});
    if (!timer) expired = true;
  }
  SignalEventGroup(kWaitBeginsGroup);
  while (!static_cast<volatile bool&>(expired) && !HasStartupRequest()) {
    PollKeys();
    InvokeHook(engine::HOOK_POST_WAIT_TICK);
  }
  SignalEventGroup(kWaitEndedGroup);
}

Status RunTimeout() {
  const uint32_t timeout = ReadTimeout();
  PollKeys();
  TRY(SettleEarlyRequest());
  ShowPostErrorPrompt();
  WaitForRequest(TRY(ApplyBootFlow(timeout)));
  if (StayInSetup() || BootFlowRequest() == BOOT_FLOW_NORMAL) return Status::kSuccess;
  LogFailure(u"Storing the requested boot flow", StoreBootFlow(BootFlowRequest()));
  Ignore(ProcessBootFlowEntry(), "the flow that follows stands on its own when its entry fails");
  return Status::kSuccess;
}

// A save would otherwise cut the boot order down to the one option that a fast boot knows.
void GiveUpFastBoot() {
  if (!std::exchange(knows_only_first_option, false)) return;
  LogFailure(u"Setting the boot flow back", ResetBootFlow());
  LogFailure(u"Enumerating the boot options", EnumerateBootOptions());
}

Status RunSetup() {
  GiveUpFastBoot();
  SetEnterSetupRequest(GetAccessLevel() != AccessLevel::kUser);
  if (!EnterSetupRequest()) return Status::kUnsupported;
  const ScopeExit leave{[was_inside = InsideSetup()] { SetInsideSetup(was_inside); }};
  SetInsideSetup(true);
  const bool for_boot_menu = engine::GetStartupPhase() == engine::STARTUP_PHASE_BOOT_MENU;
  if (!for_boot_menu) engine::SetStartupPhase(engine::STARTUP_PHASE_SETUP);
  if (auto* input = SystemTable().con_in)
    Ignore(input->Reset(input, false), "keys left over from before only reach the next read");
  DebugPrint(u"Start-up: entering %s", for_boot_menu ? u"the boot menu" : u"setup");
  const Status status = engine::ConnectedGraphicalSetup().RunGraphicalSetup();
  SignalEventGroup(kSetupLeftGroup);
  return status;
}

void RunSetupAsRequested() {
  if (EnterSetupRequest()) Ignore(RunSetup(), "a refused setup goes on to boot, as the flow would anyway");
  while (StayInSetup() && Succeeded(RunSetup())) continue;
  SetupLoadOptions().RestoreDeletedOptions();
}

void RepairPasswordVariable() {
  if (ReadPasswordVariable().bytes().size() >= engine::kPasswordVariableSize) return;
  Ignore(engine::CleanUpEngineOnEntryFailure(engine::LoadDefaultsAfterSetup()),
         "a password variable that stays short is repaired at the next start");
}

// Setup is the last resort. Someone who may not enter it gets whatever the legacy BIOS can find.
void FallBack() {
  GiveUpFastBoot();
  if (GetAccessLevel() != AccessLevel::kUser) return SetEnterSetupRequest(true);
  if (!EnterSetupRequest())
    Ignore(LegacyBoot(nullptr), "the flow goes on to the boot options when the legacy boot returns");
}

// Returns only when a fast boot is over.
Status StartUp() {
  Prepare();
  TRY(RunTimeout());
  BootAttempts attempts;
  while (true) {
    RunSetupAsRequested();
    RepairPasswordVariable();
    engine::SetStartupPhase(engine::STARTUP_PHASE_BOOTING);
    InvokeHook(engine::HOOK_RESUME_BOOT);
    if (const auto fast_boot_status = attempts.Run()) return *fast_boot_status;
    FallBack();
  }
}

class FlowForEngine final : public engine::StartupFlow {
 public:
  void EnsureConsole() override { EnsurePostConsole(); }
  bool EnterSetupRequest() override { return boot::EnterSetupRequest(); }
  void SetEnterSetupRequest(bool requested) override { boot::SetEnterSetupRequest(requested); }
  size_t StartupEntryCount() override { return startup_entry_count; }
};

}  // namespace

Status EFIAPI RunStartupFlow() {
  const ScopedValue entry{startup_entry_count, startup_entry_count + 1};
  if (startup_entry_count > 1) return RunSetup();
  const Status status = StartUp();
  LogFailure(u"Setting the boot flow back", ResetBootFlow());
  return status;
}

engine::StartupFlow& StartupFlowForEngine() {
  static FlowForEngine flow;
  return flow;
}

}  // namespace velk::boot
