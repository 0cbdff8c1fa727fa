// The stored side of the variables: a UEFI variable for a direct one, the owning driver for any other.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "base/buffer.h"
#include "base/status.h"

namespace velk::engine {

// The stored value; empty when there is none. A cache-only variable gives its cache entry.
Buffer ReadVariableByIndex(uint32_t index);

// Stores `data` and refreshes the cache entry from storage. A never-stored variable is only refreshed.
Status WriteVariableByIndex(uint32_t index, Bytes data);

// Stores `data` and leaves the cache, with whatever else is pending in it, alone.
Status StoreVariable(uint32_t index, Bytes data);

// While one lives, each variable is read from storage once, and later reads get copies of what that gave; any store
// forgets them all. For work that reads every variable more than once and calls no driver in between.
class [[nodiscard]] ReadEachVariableOnce {
 public:
  ReadEachVariableOnce();
  ReadEachVariableOnce(const ReadEachVariableOnce&) = delete;
  ReadEachVariableOnce& operator=(const ReadEachVariableOnce&) = delete;
  ~ReadEachVariableOnce();

 private:
  std::optional<std::map<uint32_t, Buffer>>& values_read_;
};

// True when the forms that declared the variable are gone, and with them whoever would take its value.
bool IsOrphanedVariable(uint32_t index);

}  // namespace velk::engine
