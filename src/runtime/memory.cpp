// memcpy, memmove and memset in wide moves. musl's portable ones are too slow for rows of pixels, and the processor's
// string instructions go byte by byte in an emulator.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

using Line = uint8_t __attribute__((vector_size(64)));
using Vector = uint8_t __attribute__((vector_size(16)));

// Read whole before it is written, so that the two places may overlap.
template <typename Unit>
void Move(std::byte* to, const std::byte* from) {
  Unit unit;
  __builtin_memcpy(&unit, from, sizeof unit);
  __builtin_memcpy(to, &unit, sizeof unit);
}

// Each of these three covers what it can in its first unit, and leaves the rest to the narrower ones.
template <typename Unit, typename... Narrower>
void CopyUpward(std::byte* to, const std::byte* from, size_t size) {
#pragma clang loop vectorize(disable) unroll(disable)
  for (; size >= sizeof(Unit); size -= sizeof(Unit), to += sizeof(Unit), from += sizeof(Unit)) Move<Unit>(to, from);
  if constexpr (sizeof...(Narrower) > 0) CopyUpward<Narrower...>(to, from, size);
}

template <typename Unit, typename... Narrower>
void CopyDownward(std::byte* to, const std::byte* from, size_t size) {
#pragma clang loop vectorize(disable) unroll(disable)
  for (; size >= sizeof(Unit); size -= sizeof(Unit)) Move<Unit>(to + size - sizeof(Unit), from + size - sizeof(Unit));
  if constexpr (sizeof...(Narrower) > 0) CopyDownward<Narrower...>(to, from, size);
}

template <typename Unit, typename... Narrower>
void Fill(std::byte* to, const Line& pattern, size_t size) {
#pragma clang loop vectorize(disable) unroll(disable)
  for (; size >= sizeof(Unit); size -= sizeof(Unit), to += sizeof(Unit)) __builtin_memcpy(to, &pattern, sizeof(Unit));
  if constexpr (sizeof...(Narrower) > 0) Fill<Narrower...>(to, pattern, size);
}

}  // namespace

extern "C" void* memmove(void* to, const void* from, size_t size) {
  const bool overwrites_unread_bytes = reinterpret_cast<uintptr_t>(to) - reinterpret_cast<uintptr_t>(from) < size;
  const auto copy = overwrites_unread_bytes ? CopyDownward<Line, Vector, uint32_t, uint8_t>
                                            : CopyUpward<Line, Vector, uint32_t, uint8_t>;
  copy(static_cast<std::byte*>(to), static_cast<const std::byte*>(from), size);
  return to;
}

extern "C" void* memcpy(void* to, const void* from, size_t size) {
  CopyUpward<Line, Vector, uint32_t, uint8_t>(static_cast<std::byte*>(to), static_cast<const std::byte*>(from), size);
  return to;
}

extern "C" void* memset(void* to, int value, size_t size) {
  Fill<Line, Vector, uint32_t, uint8_t>(static_cast<std::byte*>(to), Line{} + static_cast<uint8_t>(value), size);
  return to;
}
