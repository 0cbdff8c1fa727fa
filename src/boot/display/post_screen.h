// Finds the outside provider of the start-up screen and keeps it supplied with the driver's data.
#pragma once

#include "base/status.h"
#include "uefi/board/post_screen.h"

namespace velk::boot {

// Comes before every call of the provider. On a failure the driver does the work itself.
Result<efi::PostScreenProtocol*> LocatePostScreenProtocol();

}  // namespace velk::boot
