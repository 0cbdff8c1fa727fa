// The current, possibly unsaved value of every variable. All settings are read and edited here; storage changes only at
// a save, except for the language, which is edited as an index into the language table and written through at once.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/buffer.h"
#include "base/status.h"
#include "engine/variables/variable_images.h"
#include "engine/variables/variable_index.h"
#include "engine/variables/variable_storage.h"

namespace velk::engine {

VariableImages& VariableCache();

// Builds the cache from the snapshot of the stored values, which is taken anew when a cache exists or setup is not yet
// running. `initial` fills the variables that are not stored.
Status BuildVariableCache(const VariableImages* initial = nullptr);
void FreeVariableCache();

// A copy of the snapshot.
Result<VariableImages> SnapshotVariableImages();
void FreeVariableSnapshot();

enum class ValueSource : uint8_t { kCurrent, kStandardDefault };

// Reads the standard default as well when there is no cache.
Status ReadCachedValue(uint32_t index, size_t offset, MutableBytes out, ValueSource source = ValueSource::kCurrent);

// An edit. For the language `data` is an index; for an order it is the new value of the entry at `offset`, and the
// other entries move to suit it. Runs HOOK_VALUE_CHANGED and sets the changed flag, unless the variable only serves
// the pages' own bookkeeping.
Status WriteCachedValue(uint32_t index, size_t offset, Bytes data);

// The same without the write-through, the hook and the flag.
Status WriteCacheEntryOnly(uint32_t index, size_t offset, Bytes data);

template <PlainValue T>
Result<T> ReadCached(uint32_t index, size_t offset = 0) {
  T value{};
  TRY(ReadCachedValue(index, offset, MutableBytesOf(value)));
  return value;
}

template <PlainValue T>
Status WriteCached(uint32_t index, size_t offset, const T& value) {
  return WriteCachedValue(index, offset, BytesOf(value));
}

void RefreshCachedVariable(uint32_t index);

// A copy of the entry, of at most `limit` bytes unless that is 0; empty when nothing is cached.
Buffer CopyCachedVariable(uint32_t index, size_t limit = 0);
Buffer ReadVariableCachedFirst(uint32_t index);

bool SettingChangedFlag();
void ClearSettingChangedFlag();

}  // namespace velk::engine
