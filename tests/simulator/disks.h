// Whole disks with one partition each: a USB stick, and a SATA disk with its controller.
#pragma once

#include "simulator/file_system.h"
#include "uefi/disk_info.h"
#include "uefi/driver_health.h"
#include "uefi/pci.h"
#include "uefi/usb_io.h"

namespace velk::sim {

// The short path of the first partition of the disk with this signature.
DevicePath PartitionPath(uint32_t signature);

// As with real mass storage, only its interface tells its class.
class UsbStick : private efi::UsbIoProtocol {
 public:
  static constexpr uint16_t kVendor = 0x1234;
  static constexpr uint16_t kProduct = 0x5678;
  static constexpr uint8_t kMassStorage = 8;

  UsbStick(uint8_t port, std::u16string serial_number);

  Drive disk;
  Drive volume;

 private:
  static Status EFIAPI ReadSerialNumber(UsbIoProtocol* self, uint16_t language, uint8_t index, char16_t** text);

  std::u16string serial_number_;
};

struct SataDiskOptions {
  efi::PciNode controller{.function = 2, .device = 0x1F};
  uint32_t controller_id = 0x29228086;
  uint16_t channel = 0;
  uint32_t signature = 1;
  std::u16string model = u"Sample Disk   ";
};

// The controller's driver knows the model.
class SataDisk : private efi::DiskInfoProtocol, private efi::PciIoProtocol, private efi::ComponentName2Protocol {
 public:
  explicit SataDisk(SataDiskOptions options = {});
  ~SataDisk();

  Drive disk;
  Drive volume;

 private:
  SataDiskOptions options_;
  efi::Handle controller_;
};

}  // namespace velk::sim
