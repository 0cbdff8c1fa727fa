// The one-way form in which new setup passwords are stored.
#pragma once

#include <array>
#include <cstddef>

#include "base/bytes.h"

namespace velk::engine {

struct PasswordDigest {
  using Salt = std::array<std::byte, 8>;

  Salt salt;
  std::array<std::byte, 32> key;
};
static_assert(sizeof(PasswordDigest) == 40);

// Its first two bytes are never both zero, which is how a control tells that its password is set.
PasswordDigest::Salt NewPasswordSalt();

// PBKDF2 with HMAC-SHA-256 and 10,000 iterations. Leaves nothing of `password` on the stack.
PasswordDigest DigestPassword(Bytes password, const PasswordDigest::Salt& salt);

}  // namespace velk::engine
