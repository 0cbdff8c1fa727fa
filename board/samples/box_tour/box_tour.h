// A sample for authors of other drivers: shows each box of the start-up services in turn, and logs its outcome.
#pragma once

#include "base/bytes.h"
#include "uefi/board/startup_services.h"

namespace velk::board {

// `package_list` holds the tour's strings, which it shows in the platform's language.
Status RunBoxTour(const efi::StartupServicesProtocol& services, const efi::HiiPackageListHeader& package_list);

}  // namespace velk::board
