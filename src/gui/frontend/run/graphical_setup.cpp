#include "gui/frontend/run/graphical_setup.h"

#include "base/scope.h"
#include "boot/board_setup.h"
#include "boot/startup.h"
#include "engine/forms/current_tables.h"
#include "engine/hooks.h"
#include "engine/session/open_settings.h"
#include "engine/settings/save.h"
#include "engine/setup_session.h"
#include "engine/startup_state.h"
#include "engine/variables/variable_cache.h"
#include "gui/framework/loop/gui_context.h"
#include "gui/frontend/advanced/advanced_mode.h"
#include "gui/frontend/dialogs/boot_menu.h"
#include "gui/frontend/dialogs/change_log.h"
#include "gui/frontend/dialogs/startup_members.h"
#include "gui/frontend/hardware/hardware_info.h"
#include "gui/frontend/items/navigation.h"
#include "gui/frontend/pages/feature_pages.h"
#include "gui/frontend/run/graphical_run.h"
#include "platform/firmware.h"
#include "platform/hardware.h"
#include "platform/protocols.h"
#include "textui/version_strings.h"

namespace velk::frontend {
namespace {

constexpr Guid kSetupEnterGroup = "71202EEE-5F53-40D9-AB3D-9E0C26D96657"_guid;
constexpr uint32_t kUserSetupProgressCode = 0x03050007;

constexpr uint16_t kResetControlPort = 0xCF9;
constexpr uint8_t kFullResetBit = 0x08;
constexpr uint8_t kFullReset = 0x0E;

// Once in a run: the engine's state for setup, and what setup reads when it opens.
Status OpenSettingsForRun(SetupRun& run) {
  run.startup.enter_setup_request = false;
  SignalSetupEnter(run.startup);
  run.setup_entered = true;
  TRY(engine::OpenSettings());
  engine::InvokeHook(engine::HOOK_SETUP_START);
  engine::InvokeHook(engine::HOOK_SETUP_START_LATE);
  if (const auto reset_pending = engine::FindSpecialVariable())
    Ignore(engine::WriteCacheEntryOnly(*reset_pending, 0, BytesOf(uint16_t{0})),
           "the flag lives in an entry of setup's own, which exists whenever it is found");
  KeepValuesAtSetupEntry();
  InitHardwareInfo();
  return Status::kSuccess;
}

bool BootedForUpdate() {
  const efi::HandoffHob* handoff = GetHobList();
  return handoff &&
         (handoff->boot_mode == efi::BootMode::kFlashUpdate || handoff->boot_mode == efi::BootMode::kRecovery);
}

Status FrontEndMain(SetupRun& run) {
  boot::Startup& startup = run.startup;
  const GraphicalStartupPresenter presenter{startup};
  if (engine::GetStartupPhase() == engine::STARTUP_PHASE_BOOT_MENU) {
    startup.enter_setup_request = false;
    TRY(RunGraphicalBootMenu());
    startup.enter_setup_request = true;
  }
  engine::SetStartupPhase(engine::STARTUP_PHASE_GRAPHICAL);
  // A run that cannot show setup ends, for nothing could end a main loop over the black page.
  if (!BootedForUpdate() || !ConnectedFeaturePages().OpenFirmwareUpdate()) TRY(EnterSetup(run));
  if (boot::IsUpdateRequested()) ConnectedFeaturePages().OpenFirmwareUpdate();
  gui::GetGuiContext().RunMainLoop();
  return Status::kSuccess;
}

void ResetPlatform() {
  engine::InvokeHook(engine::HOOK_BEFORE_RESET);
  if (ReadPort8(kResetControlPort) & kFullResetBit) WritePort8(kResetControlPort, kFullReset);
  RuntimeServices().ResetSystem(efi::ResetType::kCold, Status::kSuccess, 0, nullptr);
}

Status GraphicsSetupMain(SetupRun& run) {
  const engine::SetupSession session;
  auto graphical_run = TRY(GraphicalRun::Open(run));
  const Status status = FrontEndMain(run);
  graphical_run.reset();
  if (std::exchange(run.setup_entered, false))
    Ignore(engine::CleanUpEngineOnEntryFailure(), "the engine is set back as far as it goes; nothing is left to undo");
  if (engine::ResetNeeded()) ResetPlatform();
  return status;
}

}  // namespace

Status EnterSetup(SetupRun& run) {
  ReturnToCurrentPage();
  if (!run.setup_entered) TRY(OpenSettingsForRun(run));
  ShowAdvancedMode();
  // Anything but 0 starts in easy mode.
  if (boot::ReadCurrentByte<boot::setup_fields::kSetupStartMode>().value_or(0) != 0)
    ConnectedFeaturePages().ShowEasyMode();
  return Status::kSuccess;
}

Status RunGraphicalSetup(SetupRun& run) {
  run.startup.StopPostTimer();
  const ScopedValue running{run.in_graphical_setup, true};
  textui::FillVersionStrings();
  return GraphicsSetupMain(run);
}

bool IsGraphicalSetupRunning() {
  const SetupRun* run = SetupRun::Find();
  return run && run->in_graphical_setup;
}

// The password prompt may take long and leaves its own picture, so those who follow the group hear it on both sides.
void SignalSetupEnter(boot::Startup& startup) {
  if (std::exchange(startup.setup_enter_signalled, true)) return;
  SignalEventGroup(kSetupEnterGroup);
  engine::InvokeHook(engine::HOOK_SETUP_ENTERED);
  const efi::StartupPhase phase = engine::GetStartupPhase();
  auto* display = FindProtocol<efi::GraphicsOutputProtocol>();
  const bool is_graphical =
      IsGraphicalSetupRunning() || phase == engine::STARTUP_PHASE_SETUP || phase == engine::STARTUP_PHASE_GRAPHICAL;
  if (display && is_graphical) SetGopMode1024(*display);
  SignalEventGroup(kSetupEnterGroup);
  ReportStatusCode(efi::StatusCodeType::kProgress, kUserSetupProgressCode);
}

}  // namespace velk::frontend
