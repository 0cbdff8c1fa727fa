#include "boot/devices/sata_connector.h"

#include <algorithm>

#include "platform/device_path.h"
#include "platform/hardware.h"
#include "platform/processor.h"
#include "platform/protocols.h"
#include "uefi/disk_info.h"
#include "uefi/pci.h"

namespace velk::boot {
namespace {

// The printed connector numbers, by channel.
using ConnectorTable = std::array<uint8_t, 8>;
constexpr ConnectorTable kChipsetConnectors{1, 2, 5, 6, 3, 4, 7, 8};
constexpr ConnectorTable kProcessorConnectors{5, 6, 5, 6, 5, 6, 1, 1};

constexpr efi::PciNode kChipsetController{.function = 1, .device = 0};
constexpr efi::PciNode kSouthBridgeController{.function = 0, .device = 0x11};
constexpr efi::PciNode kProcessorController{.function = 2, .device = 0};
constexpr efi::PciNode kLaterProcessorController{.function = 0, .device = 0};
constexpr uint8_t kSecondIdeFunction = 5;

constexpr std::array<uint32_t, 5> kChipsetIds{0x43B51022, 0x43B61022, 0x43B71022, 0x43B81022, 0x43C81022};
constexpr std::array<uint32_t, 2> kProcessorDeviceIds{0x7901, 0x7904};

// The pins that tell what is in the M.2 slot.
constexpr efi::PhysicalAddress kSouthBridgeM2Pin = 0xFED81676;
constexpr efi::PhysicalAddress kProcessorM2Pin = 0xFED8161A;
constexpr efi::PhysicalAddress kFifthGenerationM2Pin = 0xFED8173E;
constexpr efi::PhysicalAddress kM2PresencePin = 0xFED816D2;
constexpr uint8_t kPinHigh = 0x81;

struct M2Wiring {
  std::optional<efi::PhysicalAddress> pin;
  uint32_t channel = 1;
};

struct DriveAddress {
  efi::PciNode controller{};
  efi::NodeKind attachment{};
  uint32_t channel = 0;
  uint32_t device = 0;
};

Result<DriveAddress> AddressOf(efi::Handle disk, const DevicePath& path) {
  if (!path.Find(efi::NodeKind::kPci)) return Status::kNotFound;
  DriveAddress address;
  for (const DevicePathNode& node : path.nodes()) {
    if (node.kind == efi::NodeKind::kPci) address.controller = node.Fields<efi::PciNode>();
    if (node.type() == efi::NodeType::kMessaging) address.attachment = node.kind;
  }
  if (address.attachment == efi::NodeKind{}) return Status::kNotFound;
  auto* info = TRY(HandleProtocol<efi::DiskInfoProtocol>(disk));
  TRY(info->WhichIde(info, &address.channel, &address.device));
  return address;
}

// The device id is the upper half, the vendor id the lower.
Result<uint32_t> ControllerId(const DevicePath& path) {
  auto* pci = TRY(HandleProtocol<efi::PciIoProtocol>(TRY(LocateDevicePath(efi::PciIoProtocol::kGuid, path)).handle));
  uint32_t id = 0;
  TRY(pci->ReadConfiguration(pci, efi::PciWidth::kUint32, 0, 1, &id));
  return id;
}

uint8_t Connector(const ConnectorTable& table, uint32_t channel) {
  return channel < table.size() ? table[channel] - 1 : kNoConnector;
}

uint8_t IdeConnector(const DriveAddress& address) {
  constexpr uint32_t kChannels = 2;
  constexpr uint32_t kDevices = 3;
  const uint64_t device = uint64_t{address.device} + (address.controller.function == kSecondIdeFunction ? 2 : 0);
  if (address.channel >= kChannels || device >= kDevices) return kNoConnector;
  return static_cast<uint8_t>(address.channel + kChannels * device);
}

M2Wiring WiringOf(efi::PciNode controller) {
  if (controller == kSouthBridgeController) return {.pin = kSouthBridgeM2Pin, .channel = 1};
  if (controller == kProcessorController) return {.pin = kProcessorM2Pin, .channel = 3};
  switch (GetCpuGeneration()) {
    case CpuGeneration::kThird:
    case CpuGeneration::kFourth:
      return {.pin = kProcessorM2Pin, .channel = 1};
    case CpuGeneration::kFifth:
      return {.pin = kFifthGenerationM2Pin, .channel = 5};
    default:
      return {};
  }
}

bool IsInM2Slot(const DriveAddress& address) {
  const auto is_low = [](efi::PhysicalAddress pin) { return (ReadRegister8(pin) & kPinHigh) == 0; };
  const M2Wiring wiring = WiringOf(address.controller);
  return (!wiring.pin || is_low(*wiring.pin)) && address.channel == wiring.channel && is_low(kM2PresencePin);
}

bool SharesM2Slot(efi::PciNode controller, uint32_t id) {
  if (controller == kSouthBridgeController) return true;
  return (controller == kProcessorController || controller == kLaterProcessorController) &&
         std::ranges::contains(kProcessorDeviceIds, id >> 16);
}

Result<uint8_t> FindConnector(efi::Handle disk) {
  const DevicePath path = TRY(DevicePath::OfHandle(disk));
  const DriveAddress address = TRY(AddressOf(disk, path));
  if (address.attachment == efi::NodeKind::kNvme) return kNoConnector;
  if (address.attachment == efi::NodeKind::kAtapi) return IdeConnector(address);
  const uint32_t id = TRY(ControllerId(path));
  if (address.controller == kChipsetController && std::ranges::contains(kChipsetIds, id)) {
    return Connector(kChipsetConnectors, address.channel);
  }
  if (!SharesM2Slot(address.controller, id)) return kNoConnector;
  return IsInM2Slot(address) ? kM2Connector : Connector(kProcessorConnectors, address.channel);
}

}  // namespace

uint8_t GetSataPortFromDevicePath(efi::Handle disk) { return FindConnector(disk).value_or(kNoConnector); }

}  // namespace velk::boot
