#include "engine/variables/variable_storage.h"

#include <map>
#include <optional>

#include "engine/engine_state.h"
#include "engine/forms/current_tables.h"
#include "engine/hii_protocols.h"
#include "engine/variables/config_routing.h"
#include "engine/variables/variable_cache.h"

namespace velk::engine {
namespace {

std::optional<std::map<uint32_t, Buffer>>& ValuesRead() { return Engine().variables.values_read_once; }

uint32_t AttributesOf(const VariableRecord& variable) {
  return variable.attributes != 0 ? variable.attributes : efi::kPersistentRuntime;
}

// Remembers the variable's real attributes, without which the firmware would refuse to overwrite it.
Result<Buffer> ReadDirectVariable(VariableRecord& variable) {
  uint32_t attributes = 0;
  Buffer data = TRY(ReadVariable(variable.id(), &attributes));
  variable.attributes = attributes;
  return data;
}

Result<Buffer> ReadStoredVariable(uint32_t index, VariableRecord& variable) {
  if (IsDirectVariable(index, variable)) return ReadDirectVariable(variable);
  return ExtractVariableConfig(variable, 0, variable.size);
}

Buffer ReadOnce(uint32_t index, VariableRecord& variable) {
  auto& values_read = ValuesRead();
  if (!values_read) return ReadStoredVariable(index, variable).value_or({});
  const auto known = values_read->find(index);
  if (known != values_read->end()) return Buffer::CopyOf(known->second).value_or({});
  Buffer value = ReadStoredVariable(index, variable).value_or({});
  if (auto copy = Buffer::CopyOf(value)) values_read->insert_or_assign(index, *std::move(copy));
  return value;
}

}  // namespace

ReadEachVariableOnce::ReadEachVariableOnce() : values_read_(ValuesRead()) { values_read_.emplace(); }
ReadEachVariableOnce::~ReadEachVariableOnce() { values_read_.reset(); }

Buffer ReadVariableByIndex(uint32_t index) {
  if (index >= VariableCount()) return {};
  VariableRecord& variable = *GetVariableRecord(index);
  if (variable.flags & kVariableCacheOnly) return CopyCachedVariable(index);
  return ReadOnce(index, variable);
}

Status StoreVariable(uint32_t index, Bytes data) {
  if (index >= VariableCount() || data.empty()) return Status::kInvalidParameter;
  const VariableRecord& variable = Variables()[index];
  if (variable.flags & kVariableNeverStored) return Status::kSuccess;
  if (auto& values_read = ValuesRead()) values_read->clear();
  if (IsDirectVariable(index, variable)) return WriteVariable(variable.id(), AttributesOf(variable), data);
  return RouteVariableConfig(variable, data);
}

Status WriteVariableByIndex(uint32_t index, Bytes data) {
  TRY(StoreVariable(index, data));
  RefreshCachedVariable(index);
  return Status::kSuccess;
}

bool IsOrphanedVariable(uint32_t index) {
  const VariableRecord& variable = Variables()[index];
  if (!IsDirectVariable(index, variable)) return !GetHiiDriverHandle(variable.hii_handle);
  return (variable.flags & kVariableIsEfiStore) && variable.hii_handle && !GetHiiDriverHandle(variable.hii_handle);
}

}  // namespace velk::engine
