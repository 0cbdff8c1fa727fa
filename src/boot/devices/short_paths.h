// Finds the devices behind the paths that name only a partition, or only a kind of USB device.
#pragma once

#include <optional>

#include "platform/device_path.h"
#include "uefi/block_io.h"

namespace velk::boot {

inline constexpr std::u16string_view kRemovableMediaBootFile = u"\\EFI\\BOOT\\BOOTX64.EFI";

// Null for a handle that is no block device.
const efi::BlockIoMedia* MediaOf(efi::Handle device);
bool IsPartition(efi::Handle device);

// The full form of a path that starts with a hard-drive node.
std::optional<DevicePath> FindBootableBlockDevice(const DevicePath& path);

// For a path that starts with a USB class or WWID node: the first such device's file system whose removable-media
// boot file can be loaded. Null when there is none.
efi::Handle ExpandShortDevicePath(const DevicePath& path);

// An image that the firmware loads but does not trust is unloaded again.
Result<efi::Handle> LoadBootImage(const DevicePath& path);
Result<efi::Handle> LoadRemovableMediaFile(efi::Handle volume);

}  // namespace velk::boot
