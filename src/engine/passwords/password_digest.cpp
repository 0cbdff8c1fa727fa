/*
 * Turns a password into a salted key by running HMAC-SHA-256 over its own output, and draws the
 * salts for new passwords. The salt is kept in the digest beside the key, so a check can repeat
 * the derivation with the salt that it finds there.
 */
#include "engine/passwords/password_digest.h"

#include <bearssl.h>

#include <algorithm>
#include <functional>
#include <initializer_list>

#include "platform/firmware.h"
#include "platform/hardware.h"
#include "platform/protocols.h"
#include "uefi/rng.h"

namespace velk::engine {
namespace {

using Block = decltype(PasswordDigest::key);

constexpr int kIterations = 10'000;
constexpr std::array<uint8_t, 4> kFirstBlockNumber{0, 0, 0, 1};

// More than the hash routines use below their caller.
constexpr size_t kHashStackSize = 4096;

uint64_t RandomNumber() {
  uint64_t number = 0;
  auto* rng = FindProtocol<efi::RngProtocol>();
  if (rng && Succeeded(rng->GetRng(rng, nullptr, sizeof(number), &number))) return number;
  return ReadTimeStampCounter() ^ LoadUnsigned(BytesOf(GetTime().value_or({})));
}

Block Authenticate(const br_hmac_key_context& key, std::initializer_list<Bytes> message) {
  br_hmac_context context;
  br_hmac_init(&context, &key, 0);
  for (const Bytes piece : message) br_hmac_update(&context, piece.data(), piece.size());
  Block code;
  br_hmac_out(&context, code.data());
  return code;
}

// One block of PBKDF2 is enough, since the 32-byte key is exactly one SHA-256 output. The first
// link already counts as an iteration, so the loop adds 9,999 more.
[[gnu::noinline]] Block DeriveKey(Bytes password, Bytes salt) {
  br_hmac_key_context key;
  br_hmac_key_init(&key, &br_sha256_vtable, password.data(), password.size());
  Block link = Authenticate(key, {salt, BytesOf(kFirstBlockNumber)});
  Block sum = link;
  for (int iteration = 1; iteration < kIterations; ++iteration) {
    link = Authenticate(key, {link});
    std::ranges::transform(sum, link, sum.begin(), std::bit_xor{});
  }
  return sum;
}

// The hash routines leave the padded password in their dead frames, which this frame comes to lie over.
[[gnu::noinline]] void WipeHashStack() {
  std::array<std::byte, kHashStackSize> frames;
  Wipe(frames);
}

}  // namespace

PasswordDigest::Salt NewPasswordSalt() {
  PasswordDigest::Salt salt;
  // Setting the lowest bit keeps the number from being zero, whatever the source returned.
  StoreUnsigned(salt, RandomNumber() | 1);
  return salt;
}

PasswordDigest DigestPassword(Bytes password, const PasswordDigest::Salt& salt) {
  const PasswordDigest digest{salt, DeriveKey(password, salt)};
  // Must follow the derivation directly: neither function is inlined, so both use the same stretch
  // of stack below this frame.
  WipeHashStack();
  return digest;
}

}  // namespace velk::engine
