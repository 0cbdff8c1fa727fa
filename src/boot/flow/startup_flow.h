// The whole start-up: the time-out, setup when it is asked for, and booting, back and forth until something boots.
#pragma once

#include "base/status.h"
#include "boot/startup.h"
#include "engine/startup_flow.h"
#include "uefi/types.h"

namespace velk::boot {

// Returns only from a fast boot, after which the boot manager calls it again, and from a call that is made while
// another is under way, which just runs setup.
Status EFIAPI RunStartupFlow();

// The engine's way to the flow of one start-up.
class FlowForEngine final : public engine::StartupFlow {
 public:
  explicit FlowForEngine(Startup& startup) : startup_(startup) {}
  void EnsureConsole() override;
  bool EnterSetupRequest() override { return startup_.enter_setup_request; }
  void SetEnterSetupRequest(bool requested) override { startup_.enter_setup_request = requested; }
  size_t StartupEntryCount() override { return startup_.startup_entry_count; }
  bool StayInSetup() override { return startup_.stay_in_setup; }
  Status BootListEntry(size_t index) override;
  Status LaunchFirmwareVolumeFile(const Guid& file) override;
  Status LaunchFileOnAnyVolume(std::u16string_view path) override;
  std::optional<size_t> SelectLegacyGroup(size_t position) override;

 private:
  Startup& startup_;
};

}  // namespace velk::boot
