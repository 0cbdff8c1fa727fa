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
  kUsb = 0x0305,
  kVendorMessaging = 0x030A,
  kMacAddress = 0x030B,
  kIpv4 = 0x030C,
  kIpv6 = 0x030D,
  kUsbClass = 0x030F,
  kUsbWwid = 0x0310,
  kSata = 0x0312,
  kNvme = 0x0317,
  kHardDrive = 0x0401,
  kCdRom = 0x0402,
  kVendorMedia = 0x0403,
  kFilePath = 0x0404,
  kFirmwareFile = 0x0406,
  kFirmwareVolume = 0x0407,
  kBbs = 0x0501,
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

struct DevicePathToTextProtocol {
  static constexpr Guid kGuid = "8B843E20-8132-4852-90CC-551A4E4A7F1C"_guid;

  // Both give pool memory, or null.
  char16_t*(EFIAPI* ConvertDeviceNodeToText)(const DevicePathProtocol* node, Boolean display_only, Boolean shortcuts);
  char16_t*(EFIAPI* ConvertDevicePathToText)(const DevicePathProtocol* path, Boolean display_only, Boolean shortcuts);
};

}  // namespace velk::efi
