// What the engine asks of the start-up flow when setup is run from outside it, or released.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "base/status.h"
#include "uefi/types.h"

namespace velk::engine {

// The defaults are those of a flow that has not begun.
class StartupFlow {
 public:
  // `InitPostConsole`, unless the console has been set up already.
  virtual void EnsureConsole() {}
  virtual bool EnterSetupRequest() { return false; }
  virtual void SetEnterSetupRequest(bool /*requested*/) {}
  virtual size_t StartupEntryCount() { return 0; }
  // A flow that asked for setup to stay open boots nothing from it.
  virtual bool StayInSetup() { return false; }

  // The starts that the board's special controls ask for. Each returns only when the start failed or what it started
  // has ended.
  virtual Status BootListEntry(size_t /*index*/) { return Status::kUnsupported; }
  virtual Status LaunchFirmwareVolumeFile(const Guid& /*file*/) { return Status::kUnsupported; }
  virtual Status LaunchFileOnAnyVolume(std::u16string_view /*path*/) { return Status::kUnsupported; }
  // Chooses the legacy group whose devices a page shows: its number of devices, or none when there is no such group.
  virtual std::optional<size_t> SelectLegacyGroup(size_t /*position*/) { return std::nullopt; }

 protected:
  ~StartupFlow() = default;
};

void ConnectStartupFlow(StartupFlow* flow);
StartupFlow& ConnectedStartupFlow();

}  // namespace velk::engine
