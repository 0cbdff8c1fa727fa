// Decoding an LZMA stream of the kind that firmware sections carry: 5 property bytes, the 8-byte decoded size, and
// the range-coded data.
#pragma once

#include "base/buffer.h"

namespace velk::update {

// The stream's header.
inline constexpr size_t kLzmaHeaderSize = 13;

// The decoded size that the header claims, of which firmware uses the low 32 bits.
Result<size_t> ReadLzmaDecodedSize(Bytes stream);

// What decoding the stream takes besides its output: its model, whose table of literals grows with the properties
// in its header, up to some megabytes.
Result<size_t> LzmaModelSize(Bytes stream);

// Fails with kOutOfResources when the stream claims more than `largest` bytes, and with kVolumeCorrupted when it does
// not decode to exactly what it claims.
Result<Buffer> DecodeLzma(Bytes stream, size_t largest);

}  // namespace velk::update
