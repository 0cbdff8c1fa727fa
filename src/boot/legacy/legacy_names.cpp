#include "boot/legacy/legacy_names.h"

#include <ranges>

#include "base/format.h"
#include "boot/devices/drive_names.h"
#include "engine/hii_strings.h"
#include "platform/hardware.h"
#include "platform/protocols.h"
#include "resources/string_ids.h"
#include "uefi/block_io.h"

namespace velk::boot {
namespace {

using efi::NodeKind;
using Name = std::optional<std::u16string>;

constexpr size_t kLongestName = 50;
constexpr char16_t kUnknown[] = u"Unknown";

// Where the nodes keep the numbers that their names show.
constexpr size_t kInfiniBandDeviceIdOffset = 36;
constexpr size_t kIpv4LocalPortOffset = 8;
constexpr size_t kIpv6LocalPortOffset = 32;
constexpr size_t kUartBaudRateOffset = 4;
constexpr size_t kIscsiUnitOffset = 4;

std::u16string Fill(efi::StringId format, const auto&... arguments) {
  return Format(engine::EngineText(format), arguments...);
}

bool IsSataDrive(uint16_t bbs_index) {
  constexpr size_t kSataCapabilitiesWord = 76;
  constexpr uint16_t kSataSpeeds = 0x6;
  const auto controllers = GetLegacyDrives();
  const size_t drive = size_t{bbs_index} - 1;
  if (bbs_index == 0 || drive / 2 >= controllers.size()) return false;
  const uint16_t capabilities = controllers[drive / 2].identify[drive % 2][kSataCapabilitiesWord];
  return capabilities != UINT16_MAX && (capabilities & kSataSpeeds) != 0;
}

Name AtapiName(efi::AtapiNode node, uint16_t bbs_index) {
  constexpr std::array kPlaces{strings::kPrimaryMaster, strings::kPrimarySlave, strings::kSecondaryMaster,
                               strings::kSecondarySlave};
  const size_t place = size_t{2} * node.secondary + node.slave;
  if (IsSataDrive(bbs_index)) return Fill(strings::kDeviceSata, place);
  return place < kPlaces.size() ? Name{Fill(kPlaces[place])} : std::nullopt;
}

std::u16string MacName(const DevicePathNode& node) {
  constexpr size_t kAddressSize = 6;
  std::u16string digits;
  for (size_t i = 0; i < kAddressSize; ++i) digits += Format(u"%02X", node.Fields<uint8_t>(i));
  return Fill(strings::kDeviceMac, Narrow(digits));
}

std::u16string UsbClassName(uint8_t device_class) {
  constexpr uint8_t kPhysical = 5;
  constexpr uint8_t kMassStorage = 8;
  if (device_class == kPhysical) return Fill(strings::kDeviceUsbPhysical, device_class);
  return Fill(device_class == kMassStorage ? strings::kDeviceUsbMassStorage : strings::kDeviceUsbClass, device_class);
}

Name NodeName(const DevicePathNode& node, uint16_t bbs_index) {
  using namespace strings;
  switch (node.kind) {
    case NodeKind::kAtapi:
      return AtapiName(node.Fields<efi::AtapiNode>(), bbs_index);
    case NodeKind::kScsi:
      return Fill(kDeviceScsi, node.Fields<uint16_t>(), node.Fields<uint16_t>(sizeof(uint16_t)));
    case NodeKind::kFibreChannel: {
      const auto [world_wide_name, unit] = node.Fields<std::array<uint64_t, 2>>(sizeof(uint32_t));
      return Fill(kDeviceFibreChannel, world_wide_name, unit);
    }
    case NodeKind::k1394:
      return Fill(kDevice1394);
    case NodeKind::kUsb:
      return Fill(kDeviceUsb, node.Fields<uint8_t>());
    case NodeKind::kI2o:
      return Fill(kDeviceI2o, node.Fields<uint32_t>());
    case NodeKind::kInfiniBand:
      return Fill(kDeviceInfiniband, node.Fields<uint64_t>(kInfiniBandDeviceIdOffset));
    case NodeKind::kVendorMessaging:
      return Fill(kDeviceVendor);
    case NodeKind::kMacAddress:
      return MacName(node);
    case NodeKind::kIpv4:
      return Fill(kDeviceIpv4, node.Fields<uint16_t>(kIpv4LocalPortOffset));
    case NodeKind::kIpv6:
      return Fill(kDeviceIpv6, node.Fields<uint16_t>(kIpv6LocalPortOffset));
    case NodeKind::kUart:
      return Fill(kDeviceUart, node.Fields<uint64_t>(kUartBaudRateOffset));
    case NodeKind::kUsbClass:
      return UsbClassName(node.Fields<efi::UsbClassNode>().device_class);
    case NodeKind::kLogicalUnit:
      return Fill(kDeviceUsbLogical, node.Fields<uint8_t>());
    case NodeKind::kSata:
      return Fill(kDeviceUsbSata, node.Fields<uint16_t>());
    case NodeKind::kIscsi:
      return Fill(kDeviceUsbIscsi, node.Fields<uint64_t>(kIscsiUnitOffset));
    default:
      return std::nullopt;
  }
}

std::u16string TypeName(efi::BbsDeviceType type) {
  using enum efi::BbsDeviceType;
  switch (type) {
    case kFloppy:
      return Fill(strings::kFloppyDrive);
    case kHardDisk:
      return Fill(strings::kHardDrive);
    case kCdRom:
      return Fill(strings::kOpticalDrive);
    case kUsb:
      return Fill(strings::kUsbDrive);
    case kPcmcia:
      break;
    case kNetwork:
      return Fill(strings::kNetworkCard);
    case kBootstrap:
      return Fill(strings::kBootstrapDevice);
  }
  return kUnknown;
}

std::u16string Description(const efi::BbsEntry& entry, uint16_t bbs_index) {
  if (const uint32_t address = entry.description.address()) {
    return Widen(AsciiFromBytes(PhysicalMemory(address, kLongestName)));
  }
  const Name place = GetBbsDeviceName(DevicePath::OfHandle(entry.device_handle).value_or({}), bbs_index);
  return Format(u"%s %s", place.value_or(kUnknown), TypeName(efi::BbsDeviceType{entry.device_type}));
}

// A drive behind an option ROM has no handle in the table, but can be found by its controller's address.
Result<DevicePath> DrivePath(const efi::BbsEntry& entry) {
  constexpr uint8_t kClassWithoutDrives = 3;
  if (auto path = DevicePath::OfHandle(entry.device_handle); path || entry.pci_class == kClassWithoutDrives)
    return path;
  const efi::LegacyDriveNode wanted{entry.bus, entry.device, entry.function};
  for (const efi::Handle drive : HandlesWith(efi::BlockIoProtocol::kGuid)) {
    DevicePath path = DevicePath::OfHandle(drive).value_or({});
    const auto node = path.Find(NodeKind::kLegacyDrive);
    if (node && SameBytes(BytesOf(node->Fields<efi::LegacyDriveNode>()), BytesOf(wanted))) return path;
  }
  return Status::kNotFound;
}

}  // namespace

Name GetBbsDeviceName(const DevicePath& path, uint16_t bbs_index) {
  for (const DevicePathNode& node : path.nodes() | std::views::reverse) {
    if (const Name name = NodeName(node, bbs_index)) return name->substr(0, kLongestName);
  }
  return std::nullopt;
}

std::u16string LegacyDeviceName(BbsTable table, uint16_t bbs_index) {
  std::u16string name = Description(table[bbs_index], bbs_index);
  if (const Name size = GetDevicePathDeviceName(DrivePath(table[bbs_index]).value_or({}))) {
    name = Format(u"%s %s ", WithoutTrailingBlanks(name), *size);
  }
  return name.substr(0, kLongestName);
}

}  // namespace velk::boot
