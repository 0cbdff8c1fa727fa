/*
 * Checks a capsule in steps, each of which makes the next read possible: identity, length, image
 * offset, then the signature over the whole file. The release facts are copied out only after the
 * signature holds.
 */
#include "board/flash/signed_capsule.h"

#include <bearssl.h>

#include <cstring>

#include "base/bytes.h"
#include "uefi/board/flash.h"

namespace velk::board {
namespace {

using Header = SignedCapsule;

void EndWithZero(auto& text) { text.back() = '\0'; }

ReleaseFacts ReadFacts(const std::byte* file) {
  ReleaseFacts facts;
  std::memcpy(&facts, file + Header::kFactsOffset, sizeof facts);
  // Changes the copy, not the signed file; a model that fills all 32 characters loses its last
  // one.
  EndWithZero(facts.model);
  EndWithZero(facts.major_version);
  EndWithZero(facts.minor_version);
  EndWithZero(facts.date);
  return facts;
}

// The signature covers the file with its own bytes left out.
Sha256 SignedDigest(Bytes file) {
  br_sha256_context context;
  br_sha256_init(&context);
  // Bytes 0 to 29 and everything from 94 on are hashed, so the length and image offset are signed
  // too.
  const Bytes before = file.first(Header::kSignatureOffset);
  const Bytes after = file.subspan(Header::kFactsOffset);
  br_sha256_update(&context, before.data(), before.size());
  br_sha256_update(&context, after.data(), after.size());
  Sha256 digest;
  br_sha256_out(&context, digest.data());
  return digest;
}

bool SignatureMatches(const Sha256& digest, Bytes signature, std::span<const std::byte> public_key) {
  // The library takes the point as writable, but only reads it.
  std::array<std::byte, 2 * Header::kSignatureSize + 1> point{};
  if (public_key.size() > point.size()) return false;
  CopyBytes(point, public_key);
  const br_ec_public_key key{BR_EC_secp256r1, reinterpret_cast<unsigned char*>(point.data()), public_key.size()};
  // The raw form takes r and s as the two halves of the signature; only a result of 1 means a
  // match.
  return br_ecdsa_i31_vrfy_raw(&br_ec_p256_m31, digest.data(), digest.size(), &key, signature.data(),
                               signature.size()) == 1;
}

}  // namespace

Result<CheckedCapsule> CheckSignedCapsule(const std::byte* file, std::span<const std::byte> public_key) {
  // These 28 bytes end just after the length field, so nothing beyond it is read before the length
  // is checked.
  const Bytes start = BytesAt(file, Header::kImageOffsetOffset);
  if (TRY(ReadAt<Guid>(start, 0)) != efi::kFirmwareCapsuleGuid) return Status::kUnsupported;
  const size_t length = TRY(ReadAt<uint32_t>(start, Header::kLengthOffset));
  // The minimum is 94 + 64 = 158 bytes, which keeps the fixed offsets used below inside the file.
  if (length < Header::kHeaderSize || length > Header::kLargestFile) return Status::kBadBufferSize;
  const Bytes whole = BytesAt(file, length);
  const size_t image_offset = TRY(ReadAt<uint16_t>(whole, Header::kImageOffsetOffset));
  // An offset equal to the length would leave an empty image, so it is refused as well.
  if (image_offset < Header::kHeaderSize || image_offset >= length) return Status::kBadBufferSize;

  const Sha256 digest = SignedDigest(whole);
  if (!SignatureMatches(digest, whole.subspan(Header::kSignatureOffset, Header::kSignatureSize), public_key))
    return Status::kSecurityViolation;
  return CheckedCapsule{ReadFacts(file), length, digest};
}

}  // namespace velk::board
