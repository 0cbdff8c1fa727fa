// One start-up of the machine: what has been asked of the flow, and where it stands. The driver owns the one instance
// and connects it before anything runs; timer notifications and hot-key handlers write its requests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/buffer.h"

#include "boot/console_watches.h"
#include "boot/display_data.h"
#include "boot/records/option_tables.h"  // upward: the start-up holds the driver's copy of the options
#include "graphics/typeface.h"
#include "platform/events.h"
#include "platform/processor.h"
#include "platform/protocols.h"
#include "uefi/board/board_services.h"
#include "uefi/board/drive_security.h"
#include "uefi/board/password_policy.h"

namespace velk::frontend {
class SetupRun;
}  // namespace velk::frontend

namespace velk::boot {

// Selects special behaviour for one boot.
enum BootFlow : uint32_t {
  BOOT_FLOW_NORMAL = 0,
  BOOT_FLOW_SETUP_CLASS_F00C = 1,
  BOOT_FLOW_SETUP_CLASS_40 = 2,
  BOOT_FLOW_ENTER_SETUP = 4,
  BOOT_FLOW_NO_WAIT_RETRY = 5,
  BOOT_FLOW_BOOT_MENU = 6,
  BOOT_FLOW_FAST_BOOT = 7,
  BOOT_FLOW_SETUP_CLASS_79 = 9,
  BOOT_FLOW_HOTKEY_BOOT = 0x0A,
  BOOT_FLOW_SHOW_IMAGE = 0x0B,
  BOOT_FLOW_HOTKEY_CALLBACK = 0x1005,
  BOOT_FLOW_FLASH_UPDATE = 0xA001,
  BOOT_FLOW_FLASH_UPDATE_2 = 0xA002,
};

// The variable "BootFlow"; normal when it is missing.
BootFlow StoredBootFlow();
Status StoreBootFlow(BootFlow flow);

// Whether a stored variable asks for the firmware update page.
bool IsUpdateRequested();
// Asks the next start to open the update page.
Status RequestUpdate();
// The request stays as it was stored, but says no more.
void ClearUpdateRequest();

struct BootMenuEntry {
  std::u16string name;
  uint32_t index = 0;  // In the boot list.
};

// The drives that can be locked with a password, as far as they have been surveyed.
struct SecurityDrives {
  SecurityDrives() = default;
  SecurityDrives(const SecurityDrives&) = delete;
  SecurityDrives& operator=(const SecurityDrives&) = delete;
  // The records hold the passwords that last unlocked the drives.
  ~SecurityDrives();

  std::vector<efi::SecurityDrive> drives;
  uint16_t drive_count = 0;  // The drive-security driver holds its address.
  std::vector<efi::Handle> known_handles;
  bool frozen = false;
  // Follows the drive-security driver's announcements that drives are ready.
  Event watch;
  // The drive that the drive-security page shows.
  uint32_t selected = 0;
};

// The protocols whose arrival means that a shell has started.
inline constexpr size_t kShellProtocolCount = 2;

// The fonts of graphical setup, kept from the first time they are read until the start-up ends, so that entering setup
// does not wait for them. The prompt's wait reads them ahead.
struct SetupFonts {
  struct Font {
    Guid id;
    RefPtr<graphics::Typeface> typeface;
  };

  std::vector<Font> loaded;
  // How many of them the wait has tried to read. It tries each once; setup tries again those that failed.
  size_t tried_ahead = 0;
};

class Startup;
class StartupPresenter;
struct BootFlowRecord;
// What a row of the boot-flow table, or a board's hot key, runs.
using BootFlowCallback = Status (*)(Startup& startup, const BootFlowRecord& row);

class Startup {
 public:
  Startup() = default;
  Startup(const Startup&) = delete;
  Startup& operator=(const Startup&) = delete;
  // No longer the connected one.
  ~Startup();

  // The flow that a key or a variable has asked for; normal for none. Written from timer notifications.
  volatile BootFlow boot_flow_request = BOOT_FLOW_NORMAL;
  volatile bool enter_setup_request = false;
  // The option that a boot hot key has named.
  std::optional<uint16_t> hot_key_boot_option;
  // Setup is entered again each time it is left, and nothing may be booted from inside it.
  bool stay_in_setup = false;
  // Setup is running from the start-up flow. No start-up message is printed meanwhile.
  bool inside_setup = false;
  // The index of the page that the boot flow wants setup to open; 0 for none.
  uint32_t start_page_index = 0;
  // The calls of the flow under way; more than one when setup calls it again.
  size_t startup_entry_count = 0;
  // A fast boot has enumerated only the first option of the order.
  bool knows_only_first_option = false;
  // What BOOT_FLOW_HOTKEY_CALLBACK runs: what the board's hot key gave.
  BootFlowCallback hot_key_callback = nullptr;
  // Of the runs of graphical setup made for this start-up, the innermost, which knows the one around it. Only the runs
  // change it, as they begin and end.
  frontend::SetupRun* innermost_run = nullptr;
  // The presenter that shows the start-up services' boxes, linked to those below it; null while the text screen does.
  StartupPresenter* top_presenter = nullptr;
  // The boot menu's message is shown once, however often its key is pressed.
  bool boot_menu_message_shown = false;
  // Setup is announced once, however often it is entered.
  bool setup_enter_signalled = false;
  // The ticks of the wait decode setup's first pictures, once: the next to decode, and whether the board's package of
  // them has been opened.
  size_t next_first_picture = 0;
  bool first_pictures_opened = false;

  DisplayState display;
  ConsoleWatches console;
  // Lets the board's boot manager ask for the keys of the start-up; from the engine's entry on.
  InstalledProtocol startup_key_protocol;
  // While a program is being started: the watches that tell whether it is a shell.
  std::array<Event, kShellProtocolCount> shell_watches;
  // From each entry of setup to its first save.
  Event save_watch;

  // What the boot menus offer, and `g_SelectedBootEntry`: the boot-list index that is booted first.
  std::vector<BootMenuEntry> boot_menu_entries;
  uint16_t selected_boot_entry = 0;

  SecurityDrives security_drives;

  // The driver's copy of the boot and driver options.
  OptionTable boot_options{kBootOrder, engine::kBootOrderVariable};
  OptionTable driver_options{kDriverOrder, engine::kDriverOrderVariable};

  // The last loaded image's handle, kept for the board hooks.
  efi::Handle last_loaded_image = nullptr;
  // The board's policy on the boot password, once it has been found.
  const efi::PasswordPolicyProtocol* password_policy = nullptr;
  // Where the hand-off put its copy of the ACPI pointer into the legacy region, which a legacy boot wipes.
  std::optional<efi::TableCopy> acpi_copy;
  // Without a keyboard when the logo screen ends, the watch for the first one, made once in a start-up.
  Event keyboard_watch;
  bool has_waited_for_keyboard = false;
  // Of the processor maker's setup data, the copy that HOOK_SETUP_START took for the processor's generation.
  std::map<CpuGeneration, Buffer> cpu_setup_at_setup_start;
  // The number of the legacy option whose group setup shows, kept by number because the option table can be replaced.
  std::optional<uint16_t> current_legacy_group;
  SetupFonts setup_fonts;

  bool IsFastBoot() const { return boot_flow_request == BOOT_FLOW_FAST_BOOT; }
  bool HasStartupRequest() const { return enter_setup_request || boot_flow_request != BOOT_FLOW_NORMAL; }
  bool StartupMessagesEnabled() const { return !inside_setup; }

  // Makes both the request and the variable normal.
  Status ResetBootFlow();

  // `PostTimer`: a start-up timer of the board's, which must not fire once setup or a boot has begun.
  void SetPostTimer(Event timer) { post_timer_ = std::move(timer); }
  void StopPostTimer() { post_timer_.Close(); }

 private:
  Event post_timer_;
};

// Makes `startup` the one that firmware's calls into the start-up reach. The driver calls it once, before anything
// else runs, with a start-up that lives as long as the driver.
void ConnectStartup(Startup& startup);
Startup& ConnectedStartup();
// Null when none is connected.
Startup* FindConnectedStartup();

}  // namespace velk::boot
