// The header that opens every device path node, and the node kinds.
#pragma once

#include "uefi/types.h"

namespace velk::efi {

// A node's type (high byte) and subtype (low byte) together.
enum class NodeKind : uint16_t {
  kPci = 0x0101,
  kMemoryMapped = 0x0103,
  kVendorHardware = 0x0104,
  kController = 0x0105,
  kAcpi = 0x0201,
  kAtapi = 0x0301,
  kScsi = 0x0302,
  kFibreChannel = 0x0303,
  k1394 = 0x0304,
  kUsb = 0x0305,
  kI2o = 0x0306,
  kInfiniBand = 0x0309,
  kVendorMessaging = 0x030A,
  kMacAddress = 0x030B,
  kIpv4 = 0x030C,
  kIpv6 = 0x030D,
  kUart = 0x030E,
  kUsbClass = 0x030F,
  kUsbWwid = 0x0310,
  kLogicalUnit = 0x0311,
  kSata = 0x0312,
  kIscsi = 0x0313,
  kNvme = 0x0317,
  kHardDrive = 0x0401,
  kCdRom = 0x0402,
  kVendorMedia = 0x0403,
  kFilePath = 0x0404,
  kFirmwareFile = 0x0406,
  kFirmwareVolume = 0x0407,
  kBbs = 0x0501,
  kLegacyDrive = 0x0509,
  kEndInstance = 0x7F01,
  kEnd = 0x7FFF,
};

enum class NodeType : uint8_t { kHardware = 1, kAcpi = 2, kMessaging = 3, kMedia = 4, kBbs = 5, kEnd = 0x7F };

struct [[gnu::packed]] DevicePathProtocol {
  static constexpr Guid kGuid = "09576E91-6D3F-11D2-8E39-00A0C969723B"_guid;

  NodeType type;
  uint8_t subtype;
  uint16_t length;  // Of the whole node, this header included.
};
static_assert(sizeof(DevicePathProtocol) == 4 && alignof(DevicePathProtocol) == 1);

// What follows the header in nodes of some kinds.
struct [[gnu::packed]] HardDriveNode {
  static constexpr uint8_t kMbrSignature = 1;
  static constexpr uint8_t kGuidSignature = 2;

  uint32_t partition;
  uint64_t start;
  uint64_t size;
  std::array<std::byte, sizeof(Guid)> signature;
  uint8_t table_type;
  uint8_t signature_type;
};
static_assert(sizeof(HardDriveNode) == 38);

struct PciNode {
  uint8_t function;
  uint8_t device;

  friend constexpr bool operator==(const PciNode&, const PciNode&) = default;
};

struct AtapiNode {
  uint8_t secondary;
  uint8_t slave;
};

struct [[gnu::packed]] UsbClassNode {
  static constexpr uint16_t kAnyId = 0xFFFF;
  static constexpr uint8_t kAnyCode = 0xFF;

  uint16_t vendor;
  uint16_t product;
  uint8_t device_class;
  uint8_t subclass;
  uint8_t protocol;
};
static_assert(sizeof(UsbClassNode) == 7);

// The serial number fills the rest of the node, without a terminator.
struct UsbWwidNode {
  uint16_t interface_number;
  uint16_t vendor;
  uint16_t product;
};

// The PCI address of a drive that the legacy BIOS serves.
struct LegacyDriveNode {
  uint32_t bus;
  uint32_t device;
  uint32_t function;
};

struct DevicePathToTextProtocol {
  static constexpr Guid kGuid = "8B843E20-8132-4852-90CC-551A4E4A7F1C"_guid;

  // Both give pool memory, or null.
  char16_t*(EFIAPI* ConvertDeviceNodeToText)(const DevicePathProtocol* node, Boolean display_only, Boolean shortcuts);
  char16_t*(EFIAPI* ConvertDevicePathToText)(const DevicePathProtocol* path, Boolean display_only, Boolean shortcuts);
};

}  // namespace velk::efi
