#include "base/bytes.h"

#include <algorithm>
#include <cstring>

namespace velk {

size_t CopyBytes(MutableBytes to, Bytes from) {
  const size_t count = std::min(to.size(), from.size());
  if (count != 0) std::memmove(to.data(), from.data(), count);
  return count;
}

void CopyZeroExtended(MutableBytes to, Bytes from) { std::ranges::fill(to.subspan(CopyBytes(to, from)), std::byte{}); }

bool SameBytes(Bytes left, Bytes right) { return std::ranges::equal(left, right); }

bool AllZero(Bytes bytes) {
  return std::ranges::all_of(bytes, [](std::byte byte) { return byte == std::byte{}; });
}

uint8_t ByteSum(Bytes bytes) {
  uint8_t sum = 0;
  for (const std::byte byte : bytes) sum += std::to_integer<uint8_t>(byte);
  return sum;
}

void Wipe(MutableBytes bytes) {
  for (volatile std::byte& byte : bytes) byte = std::byte{};
}

uint64_t LoadUnsigned(Bytes bytes) {
  uint64_t value = 0;
  CopyBytes(MutableBytesOf(value), bytes);
  return value;
}

void StoreUnsigned(MutableBytes bytes, uint64_t value) { CopyZeroExtended(bytes, BytesOf(value)); }

}  // namespace velk
