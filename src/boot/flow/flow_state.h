// What has been asked of the start-up flow, and where it stands. Timer notifications write the requests.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/events.h"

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

// The flow that a key or a variable has asked for; normal for none.
BootFlow BootFlowRequest();
void SetBootFlowRequest(BootFlow flow);
inline bool IsFastBoot() { return BootFlowRequest() == BOOT_FLOW_FAST_BOOT; }
// Makes both the request and the variable normal.
Status ResetBootFlow();

bool EnterSetupRequest();
void SetEnterSetupRequest(bool requested);
inline bool HasStartupRequest() { return EnterSetupRequest() || BootFlowRequest() != BOOT_FLOW_NORMAL; }

// The option that a boot hot key has named.
std::optional<uint16_t> HotKeyBootOption();
void SetHotKeyBootOption(uint16_t number);

// Setup is entered again each time it is left, and nothing may be booted from inside it.
bool StayInSetup();
void SetStayInSetup(bool stay);

// Setup is running from the start-up flow. No start-up message is printed meanwhile.
bool InsideSetup();
void SetInsideSetup(bool inside);
inline bool StartupMessagesEnabled() { return !InsideSetup(); }

// The index of the page that the boot flow wants setup to open; 0 for none.
uint32_t StartPageIndex();
void SetStartPageIndex(uint32_t index);

// Whether a stored variable asks for the firmware update page.
bool IsUpdateRequested();

// `PostTimer`: a start-up timer of the board's, which must not fire once setup or a boot has begun.
void SetPostTimer(Event timer);
void StopPostTimer();

}  // namespace velk::boot
