#include "driver/hook_table.h"

#include "boot/passwords/drive_unlock.h"
#include "boot/passwords/setup_passwords.h"
#include "engine/actions.h"
#include "engine/color_scheme.h"
#include "engine/passwords/stored_password.h"

namespace velk::driver {
namespace {

using namespace engine;

// Every hook has a row, in the order of the ids; its handlers run from left to right.
constexpr HookEntry kHookTable[] = {
    Handlers<HOOK_DRAW_POST_SCREEN>(),
    Handlers<HOOK_CHECK_BOOT_PASSWORD, boot::CheckBootPasswordIfRequested, boot::WatchDriveSecurity>(),
    Handlers<HOOK_SETUP_ENTERED, boot::CheckSetupPassword>(),
    Handlers<HOOK_RESUME_BOOT>(),
    Handlers<HOOK_ENGINE_ENTRY>(),
    Handlers<HOOK_STARTUP_FLOW_BEGIN>(),
    Handlers<HOOK_KEY_TO_ACTION, ClassifyKey>(),
    Handlers<HOOK_POLL_POST_KEYS>(),
    Handlers<HOOK_BEFORE_LEGACY_BOOT>(),
    Handlers<HOOK_AFTER_LEGACY_BOOT>(),
    Handlers<HOOK_BEFORE_EFI_BOOT>(),
    Handlers<HOOK_AFTER_EFI_BOOT>(),
    Handlers<HOOK_AFTER_SAVE>(),
    Handlers<HOOK_AFTER_LOAD_DEFAULTS>(),
    Handlers<HOOK_POST_WAIT_TICK>(),
    Handlers<HOOK_RESERVED_10, ReturnZero>(),
    Handlers<HOOK_RESERVED_11, ReturnZero>(),
    Handlers<HOOK_RESERVED_12, ReturnZero>(),
    Handlers<HOOK_RESERVED_13, ReturnZero>(),
    Handlers<HOOK_ENCODE_PASSWORD, EncodePasswordDefault>(),
    Handlers<HOOK_GET_COLOR_SCHEME, GetTextColourScheme>(),
    Handlers<HOOK_INPUT_REJECTED>(),
    Handlers<HOOK_AFTER_RESTORE_VARIABLES>(),
    Handlers<HOOK_DEFAULTS_CACHED>(),
    Handlers<HOOK_AFTER_DISCARD>(),
    Handlers<HOOK_VALUE_CHANGED>(),
    Handlers<HOOK_BBS_POPUP>(),
    Handlers<HOOK_BOOT_MENU_CLOSED>(),
    Handlers<HOOK_LOAD_DEFAULTS>(),
    Handlers<HOOK_BEFORE_RESET>(),
    Handlers<HOOK_MOUSE_TO_ACTION, ClassifyPointerEvent>(),
    Handlers<HOOK_BEFORE_BOOT_OPTION>(),
    Handlers<HOOK_TEXT_POST_SCREEN>(),
    Handlers<HOOK_SETUP_START>(),
    Handlers<HOOK_CONSOLE_REFRESHED>(),
    Handlers<HOOK_RESERVED_24>(),
    Handlers<HOOK_LOGO_HIDDEN>(),
    Handlers<HOOK_SETUP_START_LATE>(),
    Handlers<HOOK_RESERVED_27>(),
};

}  // namespace

std::span<const HookEntry> HookTable() { return kHookTable; }

}  // namespace velk::driver
