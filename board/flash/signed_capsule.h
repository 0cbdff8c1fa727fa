// The signed header that the reference board puts in front of its firmware images, and its check.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "base/status.h"

namespace velk::board {

// What an image says of itself, as ASCII padded with zeros. The check ends every text with a zero.
struct ReleaseFacts {
  std::array<char, 32> model;
  std::array<char, 8> major_version;
  std::array<char, 8> minor_version;
  std::array<char, 16> date;
};
static_assert(sizeof(ReleaseFacts) == 64);

struct SignedCapsule {
  static constexpr size_t kLengthOffset = 24;
  static constexpr size_t kImageOffsetOffset = 28;
  static constexpr size_t kSignatureOffset = 30;
  // An ECDSA P-256 signature: r, then s, each big-endian.
  static constexpr size_t kSignatureSize = 64;
  static constexpr size_t kFactsOffset = kSignatureOffset + kSignatureSize;
  // The image begins no earlier than here.
  static constexpr size_t kHeaderSize = kFactsOffset + sizeof(ReleaseFacts);
  // Larger than any flash part of the board's, so that a length beyond it is no image of ours.
  static constexpr size_t kLargestFile = 64 * 1024 * 1024;
};

using Sha256 = std::array<uint8_t, 32>;

struct CheckedCapsule {
  ReleaseFacts facts;
  // The whole file, header included.
  size_t length;
  // Of every byte but the signature's.
  Sha256 digest;
};

// Checks a capsule file whose length only its header tells. The header is read no further than the length allows,
// and nothing past the length. An image without the header carries no signature, so it is refused.
// kSecurityViolation: the signature does not match `public_key` (an uncompressed P-256 point).
Result<CheckedCapsule> CheckSignedCapsule(const std::byte* file, std::span<const std::byte> public_key);

}  // namespace velk::board
