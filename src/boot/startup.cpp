#include "boot/startup.h"

#include "base/bytes.h"
#include "platform/debug.h"
#include "platform/variables.h"

namespace velk::boot {
namespace {

constexpr VariableId kBootFlow{u"BootFlow", "EF152FB4-7B2F-427D-BDB4-7E0A05826E64"_guid};
// 1 asks for the firmware update page.
constexpr VariableId kEnterUpdate{u"EnterVyxUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7"_guid};
constexpr uint8_t kUpdateRequested = 1;
constexpr uint8_t kNoUpdateRequested = 0;

// The firmware calls the flow, its hot-key handlers and its protocols without a context of ours: this is their one way
// to the driver's start-up, which the driver connects once at its entry.
Startup* connected_startup = nullptr;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): connected once

}  // namespace

BootFlow StoredBootFlow() { return ReadVariableAs<BootFlow>(kBootFlow).value_or(BOOT_FLOW_NORMAL); }
Status StoreBootFlow(BootFlow flow) { return WriteVariable(kBootFlow, efi::kVolatileBootOnly, BytesOf(flow)); }

bool IsUpdateRequested() { return ReadVariableAs<uint8_t>(kEnterUpdate).value_or(0) == kUpdateRequested; }

Status RequestUpdate() { return WriteVariable(kEnterUpdate, efi::kPersistentBootOnly, BytesOf(kUpdateRequested)); }

void ClearUpdateRequest() {
  uint32_t attributes = efi::kPersistentBootOnly;
  if (!ReadVariable(kEnterUpdate, &attributes)) return;
  LogFailure(u"Clearing the request to open the update",
             WriteVariable(kEnterUpdate, attributes, BytesOf(kNoUpdateRequested)));
}

SecurityDrives::~SecurityDrives() {
  for (efi::SecurityDrive& drive : drives) Wipe(MutableBytesOf(drive.password));
}

Status Startup::ResetBootFlow() {
  boot_flow_request = BOOT_FLOW_NORMAL;
  return StoreBootFlow(BOOT_FLOW_NORMAL);
}

void ConnectStartup(Startup& startup) { connected_startup = &startup; }

Startup& ConnectedStartup() { return *connected_startup; }

Startup* FindConnectedStartup() { return connected_startup; }

Startup::~Startup() {
  if (connected_startup == this) connected_startup = nullptr;
}

}  // namespace velk::boot
