#include "boot/records/option_tables.h"

#include <algorithm>
#include <ranges>

#include "base/format.h"
#include "boot/startup.h"
#include "engine/variables/variable_cache.h"

namespace velk::boot {

void OptionTable::Replace(std::vector<BootOptionRecord> records, bool complete) {
  records_ = std::move(records);
  complete_ = complete;
  deleted_.clear();
  disabled_value_ = UINT16_MAX;
  while (disabled_value_ > 0 && Find(disabled_value_)) --disabled_value_;
}

BootOptionRecord* OptionTable::Find(uint16_t number) {
  const auto record = std::ranges::find(records_, number, &BootOptionRecord::number);
  return record == records_.end() ? nullptr : &*record;
}

Order OptionTable::StoredOrder() const { return OrderFromBytes(ReadVariable(order_variable_).value_or({})); }

Order OptionTable::CurrentOrder() const {
  const Bytes cached = engine::VariableCache().View(cache_index_);
  return cached.empty() ? StoredOrder() : OrderFromBytes(cached);
}

void OptionTable::Delete(uint16_t number) {
  const auto record = std::ranges::find(records_, number, &BootOptionRecord::number);
  if (record == records_.end()) return;
  deleted_.push_back({static_cast<size_t>(record - records_.begin()), std::move(*record)});
  records_.erase(record);
}

void OptionTable::UndoDeletions() {
  for (DeletedOption& option : std::views::reverse(deleted_)) {
    const auto position = static_cast<ptrdiff_t>(std::min(option.position, records_.size()));
    records_.insert(records_.begin() + position, std::move(option.record));
  }
  deleted_.clear();
}

// One that cannot be deleted stays listed, so that the next save tries again.
Status OptionTable::CommitDeletions() {
  Status first_failure = Status::kSuccess;
  std::erase_if(deleted_, [&](const DeletedOption& option) {
    const Status status = ReplaceVariable(option.record.variable, efi::kPersistentRuntime, {});
    KeepFirstFailure(first_failure, status);
    return Succeeded(status);
  });
  return first_failure;
}

bool BootOptionDisabled(const OptionTable& options, const BootOptionRecord& option, DisabledTest test) {
  if (test == DisabledTest::kInactive) return !option.IsActive();
  return !std::ranges::contains(options.CurrentOrder(), option.number);
}

VariableName BootOptionVariable(uint16_t number) { return {Format(u"Boot%04X", number)}; }

Order OrderFromBytes(Bytes bytes) {
  Order order(bytes.size() / sizeof(uint16_t));
  CopyBytes(std::as_writable_bytes(std::span{order}), bytes);
  return order;
}

void MoveHiddenOptionsLast(OptionTable& table, Order& order) {
  const auto listed = [&](uint16_t number) { return !table.Find(number) || table.Find(number)->IsListed(); };
  SwapToFront(order, listed);
}

}  // namespace velk::boot
