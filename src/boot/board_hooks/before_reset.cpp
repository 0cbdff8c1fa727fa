#include "boot/board_hooks/before_reset.h"

#include "platform/hardware.h"
#include "platform/protocols.h"
#include "uefi/board/sata_controller.h"

namespace velk::boot {
namespace {

using efi::SataDevice;

constexpr uint16_t kExtendedCmosIndexPort = 0x72;
constexpr uint16_t kExtendedCmosDataPort = 0x73;
constexpr uint8_t kBoardFlagsRegister = 0x84;
constexpr uint8_t kFlagClearedBySetup = 0x02;

constexpr uint8_t kSetFeatures = 0xEF;
constexpr uint16_t kDisableSataFeature = 0x90;
constexpr uint16_t kSettingsPreservation = 6;

SataDevice& DeviceOf(efi::SataDeviceLink* link) {
  return *reinterpret_cast<SataDevice*>(reinterpret_cast<std::byte*>(link) - offsetof(SataDevice, link));
}

bool PreservesSettings(const SataDevice& device) {
  return device.capabilities != SataDevice::kNoCapabilities && (device.features & SataDevice::kPreservesSettings) &&
         (device.flags & SataDevice::kConfigured) && !(device.flags & SataDevice::kPacketDevice);
}

void DisableSettingsPreservation(efi::SataControllerProtocol& controller) {
  for (efi::SataDeviceLink* link = controller.first_device; link; link = link->next) {
    efi::AtaCommandBlock block{.feature = kDisableSataFeature, .count = kSettingsPreservation, .command = kSetFeatures};
    if (PreservesSettings(DeviceOf(link)))
      Ignore(controller.ExecuteNonDataCommand(&DeviceOf(link), &block),
             "a drive that does not keep its settings loses only those");
  }
}

}  // namespace

void ClearExtCmosBit84() {
  WritePort8(kExtendedCmosIndexPort, kBoardFlagsRegister);
  WritePort8(kExtendedCmosDataPort, ReadPort8(kExtendedCmosDataPort) & ~kFlagClearedBySetup);
}

void DisableSataFeatureBeforeReset() {
  for (const efi::Handle handle : HandlesWith(efi::SataControllerProtocol::kGuid)) {
    if (auto* controller = FindProtocol<efi::SataControllerProtocol>(handle)) DisableSettingsPreservation(*controller);
  }
}

}  // namespace velk::boot
