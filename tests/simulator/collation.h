// The firmware's Unicode collation, in ASCII.
#pragma once

#include "uefi/unicode_collation.h"

namespace velk::sim {

// Its patterns know only a star at their end.
class Collation : private efi::UnicodeCollationProtocol {
 public:
  Collation();
};

}  // namespace velk::sim
