#include "engine/variables/variable_images.h"

#include <array>
#include <span>

#include "engine/forms/current_tables.h"
#include "engine/variables/variable_index.h"
#include "engine/variables/variable_storage.h"

namespace velk::engine {
namespace {

Result<VariableCacheEntry*> LoadedEntry(VariableImages& cache, uint32_t index) {
  if (index >= VariableCount()) return Status::kInvalidParameter;
  if (cache.View(index).empty()) RefreshCacheEntry(cache, index);
  return &cache.Entry(index);
}

// Enough for the growth that one question brings.
constexpr std::array<std::byte, 64> kZeros{};

// By appending, because the defaults of a variable that is not stored grow it one question at a time.
Status GrowTo(VariableCacheEntry& entry, size_t size) {
  if (size <= entry.size()) return Status::kSuccess;
  const size_t growth = size - entry.size();
  if (growth <= kZeros.size()) return entry.Append(std::span{kZeros}.first(growth));
  return entry.Append(TRY(Buffer::Allocate(growth)));
}

}  // namespace

VariableCacheEntry& VariableImages::Entry(uint32_t index) {
  if (index >= count()) Resize(index + 1);
  return entries_[index];
}

Result<VariableImages> VariableImages::Clone() const {
  VariableImages clone;
  for (const Buffer& entry : entries_) clone.entries_.push_back(TRY(Buffer::CopyOf(entry)));
  return clone;
}

Status AccessCacheEntry(CacheRead, VariableImages& cache, uint32_t index, size_t offset, MutableBytes out) {
  const Bytes entry = *TRY(LoadedEntry(cache, index));
  if (entry.empty() || out.empty()) return Status::kInvalidParameter;
  CopyZeroExtended(out, offset < entry.size() ? entry.subspan(offset) : Bytes{});
  return Status::kSuccess;
}

Status AccessCacheEntry(CacheWrite, VariableImages& cache, uint32_t index, size_t offset, Bytes data) {
  if (data.empty() || !Fits(offset, data.size(), UINT32_MAX)) return Status::kInvalidParameter;
  VariableCacheEntry& entry = *TRY(LoadedEntry(cache, index));
  // With any other size the password variable would count as holding no passwords.
  if (index == kPasswordVariable) TRY(entry.Resize(kPasswordVariableSize));
  TRY(GrowTo(entry, offset + data.size()));
  CopyBytes(entry.bytes().subspan(offset), data);
  return Status::kSuccess;
}

void RefreshCacheEntry(VariableImages& cache, uint32_t index) {
  Buffer stored = ReadVariableByIndex(index);
  if (!stored.empty()) cache.Entry(index) = std::move(stored);
}

}  // namespace velk::engine
