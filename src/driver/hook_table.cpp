#include "driver/hook_table.h"

#include "boot/board_hooks/before_reset.h"
#include "boot/board_hooks/board_calls.h"
#include "boot/board_hooks/cpu_setup.h"
#include "boot/board_hooks/legacy_region.h"
#include "boot/board_hooks/logo_screen_hooks.h"
#include "boot/board_hooks/save_hooks.h"
#include "boot/board_hooks/secure_boot_page.h"
#include "boot/board_hooks/tpm_page.h"
#include "boot/devices/drive_names.h"
#include "boot/display/graphics_mode.h"
#include "boot/flow/boot_flow_table.h"
#include "boot/flow/post_hot_keys.h"
#include "boot/menu/boot_menu.h"
#include "boot/passwords/drive_unlock.h"
#include "boot/passwords/setup_passwords.h"
#include "boot/screen/console_start.h"
#include "boot/screen/logo_screen.h"
#include "driver/setup_variable_interface.h"
#include "engine/actions.h"
#include "engine/color_scheme.h"
#include "engine/passwords/stored_password.h"
#include "engine/settings/load_defaults.h"
#include "gui/frontend/run/first_pictures.h"
#include "gui/frontend/run/setup_fonts.h"
#include "textui/fields/method_patches.h"

namespace velk::driver {
namespace {

using namespace engine;

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): set by `HookTable` alone, once at the entry
boot::Startup* table_startup = nullptr;

// `handler` with the start-up that the table was made for, and then the hook's own arguments.
template <auto handler, typename... Arguments>
auto OnStartup(Arguments... arguments) {
  return handler(*table_startup, arguments...);
}

void StopPostTimer(boot::Startup& startup) { startup.StopPostTimer(); }

void RenameHardDriveBootOptions(boot::Startup& startup) { boot::RenameHardDriveBootOptions(startup.boot_options); }

void RunBbsPopupMenuHook(boot::Startup& startup) {
  Ignore(boot::RunBbsPopupMenu(startup), "the boot menu reports what it could not do itself");
}

void HandleLoadDefaultsHook(const VariableImages& defaults, const MessageTableRecord* question) {
  LoadDefaultValues(defaults, question);
}

// Every hook has a row, in the order of the ids; its handlers run from left to right.
constexpr HookEntry kHookTable[] = {
    Handlers<HOOK_DRAW_POST_SCREEN, boot::DrawPostLogoScreen, boot::HidePostPrompt, boot::HandleResetRequest,
             boot::DrawUhdPromptImage, OnStartup<boot::SignalPostScreenDone>, boot::HideUhdPostPrompt>(),
    Handlers<HOOK_CHECK_BOOT_PASSWORD, OnStartup<boot::CheckBootPasswordIfRequested>,
             OnStartup<boot::WatchDriveSecurity>>(),
    Handlers<HOOK_SETUP_ENTERED, boot::CheckSetupPassword, OnStartup<RenameHardDriveBootOptions>,
             boot::CallBoardSetupHook>(),
    Handlers<HOOK_RESUME_BOOT>(),
    Handlers<HOOK_ENGINE_ENTRY, boot::InitPostScreenState, OnStartup<boot::InstallStartupKeyProtocol>>(),
    Handlers<HOOK_STARTUP_FLOW_BEGIN>(),
    Handlers<HOOK_KEY_TO_ACTION, ClassifyKey>(),
    Handlers<HOOK_POLL_POST_KEYS, OnStartup<boot::ReadPostHotKeys>, boot::CallBoardKeyHook>(),
    Handlers<HOOK_BEFORE_LEGACY_BOOT, boot::SelectGraphicsMode, OnStartup<boot::ClearLegacyRegionBeforeBoot>>(),
    Handlers<HOOK_AFTER_LEGACY_BOOT, boot::ClearLastBoot, OnStartup<boot::BootRemainingLegacyGroupDevices>>(),
    Handlers<HOOK_BEFORE_EFI_BOOT, OnStartup<StopPostTimer>, boot::SelectGraphicsMode,
             OnStartup<boot::ReportHandoffTables>, boot::CallBoardBootHook, boot::LaunchWindowsBootManager>(),
    Handlers<HOOK_AFTER_EFI_BOOT, boot::CallBoardBootHook2>(),
    Handlers<HOOK_AFTER_SAVE, boot::IncrementSetupUpdateCount>(),
    Handlers<HOOK_AFTER_LOAD_DEFAULTS, boot::UpdateSecureBootKeyState, boot::RestorePcrBankSettings>(),
    Handlers<HOOK_POST_WAIT_TICK, OnStartup<frontend::PrepareSetupFonts>, OnStartup<frontend::PrepareFirstPictures>>(),
    Handlers<HOOK_RESERVED_10, ReturnZero>(),
    Handlers<HOOK_RESERVED_11, ReturnZero>(),
    Handlers<HOOK_RESERVED_12, ReturnZero>(),
    Handlers<HOOK_RESERVED_13, ReturnZero>(),
    Handlers<HOOK_ENCODE_PASSWORD, EncodePasswordDefault>(),
    Handlers<HOOK_GET_COLOR_SCHEME, GetTextColourScheme>(),
    Handlers<HOOK_INPUT_REJECTED>(),
    Handlers<HOOK_AFTER_RESTORE_VARIABLES>(),
    Handlers<HOOK_DEFAULTS_CACHED>(),
    Handlers<HOOK_AFTER_DISCARD, boot::UpdateSecureBootKeyState>(),
    Handlers<HOOK_VALUE_CHANGED>(),
    Handlers<HOOK_BBS_POPUP, OnStartup<RunBbsPopupMenuHook>>(),
    Handlers<HOOK_BOOT_MENU_CLOSED, OnStartup<boot::MarkBbsPopupThenBoot>>(),
    Handlers<HOOK_LOAD_DEFAULTS, HandleLoadDefaultsHook>(),
    Handlers<HOOK_BEFORE_RESET, boot::ClearExtCmosBit84, boot::ReadAmdSetupVariable,
             boot::DisableSataFeatureBeforeReset>(),
    Handlers<HOOK_MOUSE_TO_ACTION, ClassifyPointerEvent>(),
    Handlers<HOOK_BEFORE_BOOT_OPTION>(),
    Handlers<HOOK_TEXT_POST_SCREEN>(),
    Handlers<HOOK_SETUP_START, boot::PrepareSetupForBootFlow, textui::PatchTextControlMethods,
             OnStartup<boot::CacheCpuSetupVariable>, OnStartup<boot::CacheCpuSetupVariable2>,
             OnStartup<boot::CacheCpuSetupVariable3>>(),
    Handlers<HOOK_CONSOLE_REFRESHED, OnStartup<boot::SignalPostScreenDone>>(),
    Handlers<HOOK_RESERVED_24>(),
    Handlers<HOOK_LOGO_HIDDEN>(),
    Handlers<HOOK_SETUP_START_LATE, OnStartup<boot::PrepareSetupSaveHook>, InstallSetupVariableInterface>(),
    Handlers<HOOK_RESERVED_27>(),
};

}  // namespace

std::span<const HookEntry> HookTable(boot::Startup& startup) {
  table_startup = &startup;
  return kHookTable;
}

}  // namespace velk::driver
