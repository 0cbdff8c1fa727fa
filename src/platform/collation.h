// The firmware's case conversion and pattern matching.
#pragma once

#include "base/status.h"
#include "uefi/unicode_collation.h"

namespace velk {

// The present version of the protocol, or else the first.
Result<efi::UnicodeCollationProtocol*> LocateCollationProtocol();

}  // namespace velk
