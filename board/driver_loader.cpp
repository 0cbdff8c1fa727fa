/*
 * Prepares the machine for the setup driver, then searches the firmware volumes for its file and
 * starts the first image that loads.
 */
#include "board/driver_loader.h"

#include "board/driver_file.h"
#include "platform/debug.h"
#include "platform/device_path.h"
#include "platform/firmware.h"
#include "platform/protocols.h"
#include "uefi/firmware_volume.h"

namespace velk::board {
namespace {

Result<efi::Handle> LoadDriverFrom(efi::Handle volume) {
  const DevicePath path = TRY(DevicePath::OfHandle(volume)).AppendFirmwareFile(kDriverFile);
  efi::Handle driver = nullptr;
  // No source buffer is given, so the firmware reads the file through the device path.
  TRY(BootServices().LoadImage(/*boot_policy=*/false, ImageHandle(), path.get(), nullptr, 0, &driver));
  return driver;
}

Result<efi::Handle> LoadDriver() {
  for (efi::Handle volume : HandlesWith(efi::FirmwareVolume2Protocol::kGuid)) {
    // A failed load only moves the search on, so the caller sees kNotFound whatever the reason
    // was.
    if (auto driver = LoadDriverFrom(volume)) return driver;
  }
  return Status::kNotFound;
}

}  // namespace

void SwitchWatchdogOff() {
  Ignore(BootServices().SetWatchdogTimer(0, 0, 0, nullptr),
         "a watchdog that stays on only resets a machine that has hung");
}

void ConnectAllControllers() {
  for (efi::Handle handle : AllHandles())
    Ignore(BootServices().ConnectController(handle, nullptr, nullptr, /*recursive=*/true),
           "a controller that no driver takes is simply not used");
}

Status StartSetupDriver() {
  // Returns once the driver's entry point does, and an error from it is passed to the caller.
  TRY(BootServices().StartImage(TRY(LoadDriver()), nullptr, nullptr));
  DebugPrint(u"Board: the setup driver has started");
  return Status::kSuccess;
}

}  // namespace velk::board
