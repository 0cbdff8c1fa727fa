#include "boot/devices/drive_names.h"

#include <algorithm>

#include "base/format.h"
#include "boot/devices/sata_connector.h"
#include "boot/devices/short_paths.h"
#include "boot/records/option_tables.h"
#include "platform/protocols.h"
#include "uefi/driver_health.h"
#include "uefi/file_system.h"

namespace velk::boot {
namespace {

using efi::BlockIoProtocol;
using efi::ComponentName2Protocol;
using efi::NodeKind;
using Name = std::optional<std::u16string>;

constexpr size_t kLongestModel = 99;

struct NameSource {
  Guid protocol;
  const char* language;
};

constexpr NameSource kNameSources[] = {{ComponentName2Protocol::kGuid, "en-US"},
                                       {ComponentName2Protocol::kGuid, "en"},
                                       {ComponentName2Protocol::kOlderGuid, "eng"}};

// The handles with `protocol` along the device's path, nearest first.
std::vector<efi::Handle> AncestorsOf(efi::Handle device, const Guid& protocol) {
  const DevicePath path = DevicePath::OfHandle(device).value_or({});
  std::vector<efi::Handle> ancestors;
  for (size_t count = path.nodes().size(); count > 1; --count) {
    if (const auto parent = LocateDevicePath(protocol, path.FirstNodes(count - 1))) ancestors.push_back(parent->handle);
  }
  return ancestors;
}

Name GetBlockDeviceName(const DevicePath& path) {
  constexpr uint32_t kUnknownBlockSize = 0xFFFF;
  constexpr uint64_t kMegabyte = 1 << 20;
  const auto device = LocateDevicePath(BlockIoProtocol::kGuid, path);
  const efi::BlockIoMedia* media = device ? MediaOf(FindBootDeviceController(device->handle)) : nullptr;
  if (!media || !media->media_present || media->block_size == kUnknownBlockSize) return std::nullopt;
  return Format(u" (%dMB) ", media->block_size * (media->last_block + 1) / kMegabyte);
}

// Only the driver that manages a controller answers for it.
Name GetControllerNameFromDriver(efi::Handle controller, efi::Handle child) {
  for (const auto& [protocol, language] : kNameSources) {
    for (const efi::Handle driver : HandlesWith(protocol)) {
      auto* names = static_cast<ComponentName2Protocol*>(HandleInterface(driver, protocol).value_or(nullptr));
      const char16_t* name = nullptr;
      if (names && Succeeded(names->GetControllerName(names, controller, child, language, &name)) && name) return name;
    }
  }
  return std::nullopt;
}

std::u16string NameWithDisk(std::u16string_view description, efi::Handle disk) {
  const std::u16string model = ReadDriveModelText(disk);
  const uint8_t connector = GetSataPortFromDevicePath(disk);
  if (connector == kM2Connector) return Format(u"%s (M.2: %s)", description, model);
  if (connector != kNoConnector) return Format(u"%s (SATA6G_%d: %s)", description, connector + 1, model);
  return model.empty() ? std::u16string{description} : Format(u"%s (%s)", description, model);
}

}  // namespace

efi::Handle FindBootDeviceController(efi::Handle device) {
  if (!IsPartition(device)) return device;
  const std::vector<efi::Handle> ancestors = AncestorsOf(device, BlockIoProtocol::kGuid);
  const auto disk = std::ranges::find_if_not(ancestors, IsPartition);
  return disk == ancestors.end() ? device : *disk;
}

Name GetDevicePathDeviceName(const DevicePath& path) {
  constexpr std::array kSized{NodeKind::kAtapi, NodeKind::kUsb, NodeKind::kSata, NodeKind::kNvme,
                              NodeKind::kLegacyDrive};
  const bool is_sized = std::ranges::any_of(kSized, [&](NodeKind kind) { return path.Find(kind).has_value(); });
  return is_sized ? GetBlockDeviceName(path) : std::nullopt;
}

std::u16string ReadDriveModelText(efi::Handle disk) {
  Name name = GetControllerNameFromDriver(disk, nullptr);
  for (const efi::Handle parent : AncestorsOf(disk, efi::DevicePathProtocol::kGuid)) {
    if (!name) name = GetControllerNameFromDriver(parent, disk);
  }
  return WithoutTrailingBlanks(name.value_or(u"").substr(0, kLongestModel));
}

Name FormatBootOptionDriveName(const DevicePath& path, std::u16string_view description) {
  const DevicePath full_path = FindBootableBlockDevice(path).value_or(path);
  if (!LocateDevicePath(efi::SimpleFileSystemProtocol::kGuid, full_path)) {
    return Format(u"%s (Drive not present)", description);
  }
  const auto partition = LocateDevicePath(BlockIoProtocol::kGuid, full_path);
  if (!partition) return std::nullopt;
  const efi::Handle disk = FindBootDeviceController(partition->handle);
  return disk == partition->handle ? std::nullopt : Name{NameWithDisk(description, disk)};
}

void RenameHardDriveBootOptions(OptionTable& options) {
  for (BootOptionRecord& option : options.records()) {
    if (!option.device_path.StartsWith(NodeKind::kHardDrive)) continue;
    option.description = FormatBootOptionDriveName(option.device_path, option.description).value_or(option.description);
  }
}

}  // namespace velk::boot
