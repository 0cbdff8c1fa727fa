// Reading and writing UEFI variables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/buffer.h"
#include "uefi/runtime_services.h"

namespace velk {

// Names a variable without owning the name: `constexpr VariableId kTimeout{u"Timeout"};`
struct VariableId {
  std::u16string_view name;
  Guid vendor = efi::kGlobalVariableGuid;

  friend bool operator==(const VariableId&, const VariableId&) = default;
};

// The same, with the name owned.
struct VariableName {
  std::u16string name;
  Guid vendor = efi::kGlobalVariableGuid;

  operator VariableId() const { return {name, vendor}; }
  friend auto operator<=>(const VariableName&, const VariableName&) = default;
};

Result<Buffer> ReadVariable(const VariableId& id, uint32_t* attributes = nullptr);
// Empty data deletes the variable.
Status WriteVariable(const VariableId& id, uint32_t attributes, Bytes data);
Status DeleteVariable(const VariableId& id);
// For lists, which may be empty: deleting a variable that does not exist is then no failure.
Status ReplaceVariable(const VariableId& id, uint32_t attributes, Bytes data);
// For a variable that its owner makes afresh: one stored under other attributes, which firmware does not let a write
// change, is deleted first.
Status RewriteVariable(const VariableId& id, uint32_t attributes, Bytes data);

// Fails with kBadBufferSize unless the variable has exactly the size of `T`.
template <PlainValue T>
Result<T> ReadVariableAs(const VariableId& id) {
  const Buffer data = TRY(ReadVariable(id));
  if (data.size() != sizeof(T)) return Status::kBadBufferSize;
  return ReadAt<T>(data, 0);
}

// Adds to a word of flags. One that is missing is created, to last until the next reset.
template <std::unsigned_integral T>
Status SetVariableBits(const VariableId& id, T bits) {
  uint32_t attributes = 0;
  const auto stored = ReadVariable(id, &attributes);
  if (!stored) return WriteVariable(id, efi::kVolatileRuntime, BytesOf(bits));
  return WriteVariable(id, attributes, BytesOf(static_cast<T>(LoadUnsigned(*stored) | bits)));
}

// Every variable, or the error that cut the walk short.
Result<std::vector<VariableName>> ListVariables();

}  // namespace velk
