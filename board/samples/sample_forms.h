// What both sample drivers need to publish forms: a driver handle that takes callbacks, and a package list on it.
#pragma once

#include "base/bytes.h"
#include "base/status.h"
#include "uefi/hii.h"

namespace velk::board {

using FormCallback = decltype(efi::HiiConfigAccessProtocol::Callback);

// A new handle whose device path is a vendor node with `data`.
Result<efi::Handle> InstallVendorDevice(const Guid& vendor, Bytes data = {});

// A new handle with a device path and configuration access. It has no storage to route: the samples keep their settings
// in UEFI variables, which the browser reads and writes itself.
Result<efi::Handle> InstallFormsDriver(const Guid& vendor, FormCallback callback);

const efi::HiiPackageListHeader* AsPackageList(Bytes list);
Result<efi::HiiHandle> AddPackageList(Bytes list, efi::Handle driver);

}  // namespace velk::board
