// Views of raw bytes, and bounded ways to move values in and out of them. All integers are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "base/status.h"

namespace velk {

using Bytes = std::span<const std::byte>;
using MutableBytes = std::span<std::byte>;

// A value that is nothing but its bytes. Views and pointers are excluded, for their bytes are never what is meant.
template <typename T>
concept PlainValue = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T> &&
                     !requires { typename T::element_type; } && !requires { typename T::traits_type; };

template <PlainValue T>
Bytes BytesOf(const T& value) {
  return std::as_bytes(std::span{&value, 1});
}
template <PlainValue T>
MutableBytes MutableBytesOf(T& value) {
  return std::as_writable_bytes(std::span{&value, 1});
}

// For the pointer and size pairs of firmware interfaces.
inline Bytes BytesAt(const void* data, size_t size) { return {static_cast<const std::byte*>(data), size}; }
inline MutableBytes MutableBytesAt(void* data, size_t size) { return {static_cast<std::byte*>(data), size}; }

// Whether `size` bytes at `offset` lie within `total`, whatever the numbers are.
constexpr bool Fits(size_t offset, size_t size, size_t total) { return offset <= total && size <= total - offset; }

// The part of `bytes` at `offset`, or kBadBufferSize.
template <typename Byte>
Result<std::span<Byte>> Slice(std::span<Byte> bytes, size_t offset, size_t size) {
  if (!Fits(offset, size, bytes.size())) return Status::kBadBufferSize;
  return bytes.subspan(offset, size);
}

// Copies as much as both hold and tells how much that was. The two may overlap.
size_t CopyBytes(MutableBytes to, Bytes from);
// Fills all of `to`: `from` is cut, or extended with zeros.
void CopyZeroExtended(MutableBytes to, Bytes from);

bool SameBytes(Bytes left, Bytes right);
bool AllZero(Bytes bytes);
// Modulo 256, as the checksums of firmware tables count.
uint8_t ByteSum(Bytes bytes);

// Zeroes a secret with a write that the compiler cannot drop.
void Wipe(MutableBytes bytes);

template <PlainValue T>
Result<T> ReadAt(Bytes bytes, size_t offset) {
  T value;
  __builtin_memcpy(&value, TRY(Slice(bytes, offset, sizeof(T))).data(), sizeof(T));
  return value;
}

template <PlainValue T>
Status WriteAt(MutableBytes bytes, size_t offset, const T& value) {
  __builtin_memcpy(TRY(Slice(bytes, offset, sizeof(T))).data(), &value, sizeof(T));
  return Status::kSuccess;
}

// The number in the first eight bytes, or in as many as there are.
uint64_t LoadUnsigned(Bytes bytes);
// Fills all of `bytes` with `value`, cut or zero-extended.
void StoreUnsigned(MutableBytes bytes, uint64_t value);

}  // namespace velk
