// The signature lists that the secure-boot key variables consist of.
#pragma once

#include <vector>

#include "base/bytes.h"
#include "uefi/types.h"

namespace velk::boot {

inline constexpr efi::Guid kX509SignatureGuid = "A5C059A1-94E4-4AA7-87B5-AB155C2BF072"_guid;
inline constexpr efi::Guid kRsa2048SignatureGuid = "3C5766E8-269C-4E34-AA14-ED776E85B3B6"_guid;

// Views into the validated bytes.
struct SignatureList {
  efi::Guid type;
  Bytes whole;
  Bytes first_signature;  // Without its owner.
  size_t signature_count;
};

// The lists up to one that is cut short. kSecurityViolation when there is none, or when one is malformed or of an
// unknown type.
Result<std::vector<SignatureList>> ValidateSignatureLists(Bytes bytes);

}  // namespace velk::boot
