#include "boot/devices/short_paths.h"

#include "base/text.h"
#include "platform/firmware.h"
#include "platform/pool.h"
#include "platform/protocols.h"
#include "uefi/file_system.h"
#include "uefi/usb_io.h"

namespace velk::boot {
namespace {

using efi::NodeKind;
using efi::UsbClassNode;
using efi::UsbIoProtocol;

bool IsSamePartition(const DevicePathNode& left, const DevicePathNode& right) {
  const auto identity = [](const DevicePathNode& node) {
    const auto drive = node.Fields<efi::HardDriveNode>();
    return std::tuple{node.kind, uint32_t{drive.partition}, drive.signature_type, drive.signature};
  };
  return identity(left) == identity(right);
}

// A device whose class is 0, as that of mass storage is, leaves the class to its interfaces.
UsbClassNode ClassOf(UsbIoProtocol& usb, const efi::UsbDeviceDescriptor& device) {
  efi::UsbInterfaceDescriptor part{};
  if (device.device_class == 0 && Succeeded(usb.GetInterfaceDescriptor(&usb, &part))) {
    return {device.vendor, device.product, part.interface_class, part.interface_subclass, part.interface_protocol};
  }
  return {device.vendor, device.product, device.device_class, device.device_subclass, device.device_protocol};
}

bool MatchesClass(UsbClassNode wanted, UsbClassNode actual) {
  const auto same_id = [](uint16_t id, uint16_t own) { return id == UsbClassNode::kAnyId || id == own; };
  const auto same_code = [](uint8_t code, uint8_t own) { return code == UsbClassNode::kAnyCode || code == own; };
  return same_id(wanted.vendor, actual.vendor) && same_id(wanted.product, actual.product) &&
         same_code(wanted.device_class, actual.device_class) && same_code(wanted.subclass, actual.subclass) &&
         same_code(wanted.protocol, actual.protocol);
}

Result<std::u16string> SerialNumber(UsbIoProtocol& usb, const efi::UsbDeviceDescriptor& device) {
  if (device.serial_number_string == 0) return u"";
  uint16_t* languages = nullptr;
  uint16_t size = 0;
  TRY(usb.GetSupportedLanguages(&usb, &languages, &size));
  if (!languages || size == 0) return Status::kNotFound;
  PoolPtr<char16_t> text;
  TRY(usb.GetStringDescriptor(&usb, languages[0], device.serial_number_string, std::out_ptr(text)));
  return std::u16string{ViewOf(text.get())};
}

bool MatchesUsbNode(const DevicePathNode& node, efi::Handle handle) {
  auto* usb = FindProtocol<UsbIoProtocol>(handle);
  efi::UsbDeviceDescriptor device{};
  if (!usb || Failed(usb->GetDeviceDescriptor(usb, &device))) return false;
  if (node.kind == NodeKind::kUsbClass) return MatchesClass(node.Fields<UsbClassNode>(), ClassOf(*usb, device));
  const auto wanted = node.Fields<efi::UsbWwidNode>();
  if (node.payload.size() < sizeof(wanted) || wanted.vendor != device.vendor || wanted.product != device.product) {
    return false;
  }
  const auto serial = SerialNumber(*usb, device);
  return serial && *serial == TextFromBytes(node.payload.subspan(sizeof(wanted)));
}

std::vector<efi::Handle> VolumesOn(efi::Handle disk) {
  PoolPtr<efi::OpenProtocolInformationEntry> openers;
  size_t count = 0;
  if (Failed(BootServices().OpenProtocolInformation(disk, &efi::kDiskIoProtocolGuid, std::out_ptr(openers), &count))) {
    return {};
  }
  std::vector<efi::Handle> volumes;
  for (const auto& opener : std::span{openers.get(), count}) {
    if (FindProtocol<efi::SimpleFileSystemProtocol>(opener.controller_handle))
      volumes.push_back(opener.controller_handle);
  }
  return volumes;
}

bool IsBootable(efi::Handle volume) {
  const auto image = LoadRemovableMediaFile(volume);
  if (image) Ignore(BootServices().UnloadImage(*image), "nothing more can be done about a release that fails");
  return image.ok();
}

}  // namespace

const efi::BlockIoMedia* MediaOf(efi::Handle device) {
  const auto* blocks = FindProtocol<efi::BlockIoProtocol>(device);
  return blocks ? blocks->media : nullptr;
}

bool IsPartition(efi::Handle device) { return MediaOf(device) && MediaOf(device)->logical_partition; }

std::optional<DevicePath> FindBootableBlockDevice(const DevicePath& path) {
  if (!path.StartsWith(NodeKind::kHardDrive)) return std::nullopt;
  for (const efi::Handle device : HandlesWith(efi::BlockIoProtocol::kGuid)) {
    const DevicePath own = DevicePath::OfHandle(device).value_or({});
    if (IsPartition(device) && !own.empty() && IsSamePartition(own.nodes().back(), *path.FirstNode())) {
      return own.Append(path.WithoutFirstNodes(1));
    }
  }
  return std::nullopt;
}

efi::Handle ExpandShortDevicePath(const DevicePath& path) {
  if (!path.StartsWith(NodeKind::kUsbClass) && !path.StartsWith(NodeKind::kUsbWwid)) return nullptr;
  for (const efi::Handle device : HandlesWith(UsbIoProtocol::kGuid)) {
    if (!MatchesUsbNode(*path.FirstNode(), device)) continue;
    for (const efi::Handle volume : VolumesOn(device)) {
      if (IsBootable(volume)) return volume;
    }
  }
  return nullptr;
}

Result<efi::Handle> LoadBootImage(const DevicePath& path) {
  efi::Handle image = nullptr;
  const Status status = BootServices().LoadImage(true, ImageHandle(), path.get(), nullptr, 0, &image);
  if (status == Status::kSecurityViolation && image)
    Ignore(BootServices().UnloadImage(image), "nothing more can be done about a release that fails");
  TRY(status);
  return image;
}

Result<efi::Handle> LoadRemovableMediaFile(efi::Handle volume) {
  return LoadBootImage(TRY(DevicePath::OfHandle(volume)).AppendFile(kRemovableMediaBootFile));
}

}  // namespace velk::boot
