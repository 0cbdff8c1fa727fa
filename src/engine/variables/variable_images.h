// One buffer for each variable of the variable list: the shape of the cache, its snapshot and the defaults.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "base/buffer.h"
#include "base/status.h"

namespace velk::engine {

// An empty entry holds nothing yet.
using VariableCacheEntry = Buffer;

class VariableImages {
 public:
  bool exists() const { return !entries_.empty(); }
  uint32_t count() const { return static_cast<uint32_t>(entries_.size()); }

  // No bytes for an index that has no entry.
  Bytes View(uint32_t index) const { return index < count() ? Bytes(entries_[index]) : Bytes(); }

  // Adds empty entries up to `index`, which must be that of a variable.
  VariableCacheEntry& Entry(uint32_t index);

  void Resize(uint32_t count) { entries_.resize(count); }
  void Clear() { entries_.clear(); }
  Result<VariableImages> Clone() const;

 private:
  std::deque<VariableCacheEntry> entries_;
};

inline constexpr struct CacheRead {
} kCacheRead;
inline constexpr struct CacheWrite {
} kCacheWrite;

// Both first load an empty entry from storage, and fail for no bytes or an index beyond the variable list. A read past
// the entry's end gives zeros, and one of a variable that is nowhere fails; a write past it grows the entry.
Status AccessCacheEntry(CacheRead, VariableImages& cache, uint32_t index, size_t offset, MutableBytes out);
Status AccessCacheEntry(CacheWrite, VariableImages& cache, uint32_t index, size_t offset, Bytes data);

// Replaces the entry with the stored variable, if that can be read.
void RefreshCacheEntry(VariableImages& cache, uint32_t index);

}  // namespace velk::engine
