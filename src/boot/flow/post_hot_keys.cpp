#include "boot/flow/post_hot_keys.h"

#include <algorithm>

#include "base/keys.h"
#include "boot/display/console_refresh.h"
#include "boot/display/display_state.h"
#include "boot/flow/boot_flow_table.h"
#include "boot/options/key_options.h"
#include "boot/passwords/drive_list.h"
#include "boot/passwords/setup_passwords.h"
#include "boot/screen/logo_screen.h"
#include "boot/screen/startup_services.h"
#include "engine/hii_strings.h"
#include "engine/hooks.h"
#include "platform/key_source.h"
#include "platform/protocols.h"
#include "resources/string_ids.h"
#include "uefi/board/startup_hooks.h"

namespace velk::boot {
namespace {

using efi::ScanCode;

constexpr efi::KeyEntry kSetupKeys[] = {{{ScanCode::kDelete, 0}}, {{ScanCode::kF2, 0}}, {{ScanCode::kNone, u'.'}}};
constexpr efi::KeyEntry kBootMenuKey{{ScanCode::kF8, 0}};
constexpr efi::InputKey kHideLogoKey{ScanCode::kNone, efi::kCharTab};

// `RegisteredHotKeyList`: a board's own hot keys. Each gives what the start-up flow is to run for a key, or null.
using RegisteredHotKey = BootFlowCallback (*)(const efi::KeyEntry& key);
constexpr std::array<RegisteredHotKey, 0> kRegisteredHotKeys{};

bool RunRegisteredHotKeyCallbacks(Startup& startup, const efi::KeyRecord& key) {
  return std::ranges::any_of(kRegisteredHotKeys, [&](RegisteredHotKey hot_key) {
    const BootFlowCallback callback = hot_key(KeyEntryOf(key));
    if (callback) startup.hot_key_callback = callback;
    return callback != nullptr;
  });
}

void AskForBootMenu(Startup& startup) {
  if (!std::exchange(startup.boot_menu_message_shown, true)) {
    Ignore(ShowStartupMessage(engine::EngineText(strings::kEnteringBootMenu).c_str()),
           "the boot menu opens whether or not the message was shown");
  }
  startup.boot_flow_request = BOOT_FLOW_BOOT_MENU;
}

void AskForBootOption(Startup& startup, uint16_t number) {
  startup.hot_key_boot_option = number;
  startup.boot_flow_request = BOOT_FLOW_HOTKEY_BOOT;
}

void ShowMessagesInsteadOfLogo() {
  HideLogo();
  engine::InvokeHook(engine::HOOK_LOGO_HIDDEN);
  RefreshPostConsoleMode();
}

void HandleKey(Startup& startup, const efi::KeyRecord& key) {
  const auto is_pressed = [&](const efi::KeyEntry& wanted) { return MatchKey(key, wanted); };
  if (std::ranges::any_of(kSetupKeys, is_pressed)) {
    startup.enter_setup_request = true;
  } else if (is_pressed(kBootMenuKey)) {
    AskForBootMenu(startup);
  } else if (const auto option = FindBootHotKey(key)) {
    AskForBootOption(startup, *option);
  } else if (RunRegisteredHotKeyCallbacks(startup, key)) {
    startup.boot_flow_request = BOOT_FLOW_HOTKEY_CALLBACK;
  } else if (key.key == kHideLogoKey && LogoShown()) {
    ShowMessagesInsteadOfLogo();
  }
}

Status EFIAPI PollStartupKeys(efi::Boolean* setup_requested, uint32_t* boot_flow_request) {
  if (!setup_requested || !boot_flow_request) return Status::kInvalidParameter;
  engine::PollPostKeysHook(nullptr, nullptr);
  const Startup& startup = ConnectedStartup();
  *setup_requested = startup.enter_setup_request;
  *boot_flow_request = startup.boot_flow_request;
  return startup.HasStartupRequest() ? Status::kSuccess : Status::kNotReady;
}

void EFIAPI CancelSetupTimer() { ConnectedStartup().StopPostTimer(); }
void EFIAPI SecureDrives() { SecureDrivesBeforeBoot(ConnectedStartup().security_drives); }

}  // namespace

void ReadPostHotKeys(Startup& startup, efi::Event /*event*/, void* /*context*/) {
  if (startup.HasStartupRequest()) return;
  const KeySource keyboard = KeySource::OfConsole();
  while (const auto key = keyboard.ReadFirstOfBurst()) HandleKey(startup, *key);
}

void InstallStartupKeyProtocol(Startup& startup) {
  // The firmware keeps the interface's address once it is installed.
  static efi::StartupKeyProtocol protocol{PollStartupKeys, CancelSetupTimer, SecureDrives};
  startup.startup_key_protocol = InstalledProtocol::Install(protocol).value_or({});
  Ignore(LocatePasswordPolicy(startup), "without a board's policy every password is asked for");
}

}  // namespace velk::boot
