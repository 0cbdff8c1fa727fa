/*
 * Stands in for the firmware's variable services by keeping every variable in one ordered map. The
 * constructor takes that map as it was stored and puts four functions into the runtime services
 * table, so code under test reaches the map through the table while a test uses `Set`, `Erase` and
 * `Find` directly. Service calls go through planned failures, write protection and the attribute
 * and size rules before they touch the map. `NonVolatile` gives the map that a next instance can
 * start from.
 */
#include "simulator/variables.h"

#include "base/text.h"
#include "platform/pool.h"
#include "simulator/scheduler.h"

namespace velk::sim {
namespace {

// 32768 bytes of data, not counting the name: a write of exactly that size passes, and one of
// 32769 is refused.
constexpr size_t kLargestVariable = size_t{32} << 10;
// Only the data counts against it, and nothing refuses a write when it is full.
constexpr uint64_t kStorageSize = uint64_t{1} << 20;

VariableName KeyOf(const VariableId& id) { return {std::u16string{id.name}, id.vendor}; }

// Zero passes because `SetVariable` takes it as a request to delete. Any other value needs boot
// service access and no bit outside `kPersistentRuntime`.
bool AreValid(uint32_t attributes) {
  return attributes == 0 ||
         ((attributes & efi::kVariableBootServiceAccess) && !(attributes & ~efi::kPersistentRuntime));
}

}  // namespace

Variables::Variables(efi::RuntimeServices& services, VariableMap stored) : variables_(std::move(stored)) {
  services.GetVariable = kService<&Variables::GetVariable>;
  services.GetNextVariableName = kService<&Variables::GetNextVariableName>;
  services.SetVariable = kService<&Variables::SetVariable>;
  services.QueryVariableInfo = kService<&Variables::QueryVariableInfo>;
}

void Variables::Set(const VariableId& id, Bytes data, uint32_t attributes) {
  variables_[KeyOf(id)] = {attributes, ToVector(data)};
}

void Variables::Erase(const VariableId& id) { variables_.erase(KeyOf(id)); }

// The pointer leads into the map: it stays valid while other variables come and go, but not once
// this one is erased.
const StoredVariable* Variables::Find(const VariableId& id) const {
  const auto found = variables_.find(KeyOf(id));
  return found == variables_.end() ? nullptr : &found->second;
}

ByteVector Variables::Get(const VariableId& id) const {
  const StoredVariable* variable = Find(id);
  return variable ? variable->data : ByteVector{};
}

void Variables::WriteProtect(const VariableId& id) { write_protected_.insert(KeyOf(id)); }

VariableMap Variables::NonVolatile() const {
  VariableMap kept = variables_;
  std::erase_if(kept, [](const auto& entry) { return !(entry.second.attributes & efi::kVariableNonVolatile); });
  return kept;
}

Status Variables::GetVariable(const char16_t* name, const Guid* vendor, uint32_t* attributes, size_t* size,
                              void* data) {
  Scheduler::Current().RequireAtMost(efi::Tpl::kCallback);
  if (!name || !vendor || !size) return Status::kInvalidParameter;
  reads.emplace(name, *vendor);
  const StoredVariable* variable = Find({name, *vendor});
  if (!variable) return Status::kNotFound;
  TRY(AnswerSized(variable->data, size, data));
  if (attributes) *attributes = variable->attributes;
  return Status::kSuccess;
}

Status Variables::GetNextVariableName(size_t* size, char16_t* name, Guid* vendor) {
  if (walk_failure.FailsNow()) return Status::kDeviceError;
  // The walk goes on from a name that must still exist, so erasing the variable returned last
  // makes the next step fail here.
  if (*name != 0 && !Find({name, *vendor})) return Status::kInvalidParameter;
  const auto next = *name == 0 ? variables_.begin() : variables_.upper_bound({name, *vendor});
  if (next == variables_.end()) return Status::kNotFound;
  TRY(AnswerSized(TerminatedBytesOf(next->first.name), size, name));
  *vendor = next->first.vendor;
  return Status::kSuccess;
}

Status Variables::SetVariable(const char16_t* name, const Guid* vendor, uint32_t attributes, size_t size,
                              const void* data) {
  Scheduler::Current().RequireAtMost(efi::Tpl::kCallback);
  if (ViewOf(name).empty() || !vendor || (size != 0 && !data)) return Status::kInvalidParameter;
  // Logged ahead of the checks below, so writes that they refuse are in the log too.
  const VariableName key = writes.emplace_back(name, *vendor);
  if (write_failure.FailsNow()) return Status::kDeviceError;
  if (write_protected_.contains(key)) return Status::kWriteProtected;
  const StoredVariable* old = Find(key);
  // Zero attributes don't count as a change, since they delete. Deleting by size 0 still needs
  // zero or the stored attributes.
  const bool changes_attributes = old && attributes != 0 && attributes != old->attributes;
  if (!AreValid(attributes) || changes_attributes || size > kLargestVariable) return Status::kInvalidParameter;
  if (size == 0 || attributes == 0) return variables_.erase(key) != 0 ? Status::kSuccess : Status::kNotFound;
  Set(key, BytesAt(data, size), attributes);
  return Status::kSuccess;
}

Status Variables::QueryVariableInfo(uint32_t attributes, uint64_t* storage, uint64_t* remaining, uint64_t* largest) {
  if (!storage || !remaining || !largest || !AreValid(attributes) || attributes == 0) return Status::kInvalidParameter;
  uint64_t used = 0;
  for (const auto& [name, variable] : variables_) {
    // Volatile and non-volatile variables fill separate budgets. With non-volatile data of 100 and
    // 28 bytes, a non-volatile query leaves 1048576 - 128 = 1048448.
    if ((variable.attributes & efi::kVariableNonVolatile) == (attributes & efi::kVariableNonVolatile))
      used += variable.data.size();
  }
  *storage = kStorageSize;
  *remaining = used < kStorageSize ? kStorageSize - used : 0;
  *largest = kLargestVariable;
  return Status::kSuccess;
}

}  // namespace velk::sim
