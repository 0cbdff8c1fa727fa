// The variable store, with the firmware's rules on attributes and sizes.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "platform/variables.h"
#include "simulator/device.h"

namespace velk::sim {

using ByteVector = std::vector<std::byte>;

inline ByteVector ToVector(Bytes bytes) { return {bytes.begin(), bytes.end()}; }

struct StoredVariable {
  uint32_t attributes;
  ByteVector data;

  friend bool operator==(const StoredVariable&, const StoredVariable&) = default;
};

using VariableMap = std::map<VariableName, StoredVariable>;

class Variables : public Device<Variables> {
 public:
  Variables(efi::RuntimeServices& services, VariableMap stored);

  // The test's own access: no rule applies, nothing is logged and nothing fails.
  void Set(const VariableId& id, Bytes data, uint32_t attributes = efi::kPersistentRuntime);
  void Erase(const VariableId& id);
  const StoredVariable* Find(const VariableId& id) const;
  // Empty when the variable is missing.
  ByteVector Get(const VariableId& id) const;

  void WriteProtect(const VariableId& id);

  // What a reset leaves.
  VariableMap NonVolatile() const;

  // Every SetVariable call so far, refused ones too.
  std::vector<VariableName> writes;
  // Every name that GetVariable was asked for, found or not.
  std::set<VariableName> reads;
  // A planned write fails with kDeviceError; so does a planned step of the name walk.
  FailurePlan write_failure;
  FailurePlan walk_failure;

 private:
  Status GetVariable(const char16_t* name, const Guid* vendor, uint32_t* attributes, size_t* size, void* data);
  Status GetNextVariableName(size_t* size, char16_t* name, Guid* vendor);
  Status SetVariable(const char16_t* name, const Guid* vendor, uint32_t attributes, size_t size, const void* data);
  Status QueryVariableInfo(uint32_t attributes, uint64_t* storage, uint64_t* remaining, uint64_t* largest);

  VariableMap variables_;
  std::set<VariableName> write_protected_;
};

}  // namespace velk::sim
