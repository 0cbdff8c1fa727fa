#include "boot/options/order_store.h"

#include <algorithm>

#include "engine/settings/save.h"
#include "engine/variables/variable_cache.h"
#include "platform/protocols.h"
#include "uefi/board/event_groups.h"

namespace velk::boot {
namespace {

// Every option that is still stored, changed or not.
Status StoreAttributes(const BootOptionRecord& record) {
  Buffer data = ReadVariable(record.variable).value_or({});
  if (!ReadAt<uint32_t>(data, 0)) return Status::kSuccess;
  TRY(WriteAt(data, 0, record.attributes));
  return WriteVariable(record.variable, efi::kPersistentRuntime, data);
}

Status StoreActiveBits(OptionTable& table, const Order& edited) {
  Status first_failure = Status::kSuccess;
  for (BootOptionRecord& record : table.records()) {
    if (record.IsHidden()) continue;
    record.attributes &= ~kLoadOptionActive;
    if (std::ranges::contains(edited, record.number)) record.attributes |= kLoadOptionActive;
    KeepFirstFailure(first_failure, StoreAttributes(record));
  }
  return first_failure;
}

// Names every option once. The disabled places go to the disabled options, in table order.
Order OrderToStore(OptionTable& table, const Order& edited) {
  Order order;
  const auto take = [&](const BootOptionRecord* record) {
    const bool is_new = record && !std::ranges::contains(order, record->number);
    if (is_new) order.push_back(record->number);
    return is_new;
  };
  const auto take_disabled = [&](const BootOptionRecord& record) { return record.IsDisabled() && take(&record); };
  for (const uint16_t entry : edited) {
    entry == table.disabled_value() ? std::ranges::any_of(table.records(), take_disabled) : take(table.Find(entry));
  }
  for (const BootOptionRecord& record : table.records()) take(&record);
  return order;
}

Status WriteOrder(const OptionTable& table, const Order& order) {
  if (table.order_variable() == kBootOrder && order != table.StoredOrder()) SignalEventGroup(efi::kOrderChangedGroup);
  return ReplaceVariable(table.order_variable(), efi::kPersistentRuntime, OrderBytes(order));
}

}  // namespace

Status StoreOptionOrder(OptionTable& table) {
  const Order edited = OrderFromBytes(engine::VariableCache().View(table.cache_index()));
  const bool all_deleted = table.count() == 0 && table.HasDeletions();
  if (!table.complete() || (edited.empty() && !all_deleted)) return Status::kSuccess;
  Status first_failure = StoreActiveBits(table, edited);
  KeepFirstFailure(first_failure, WriteOrder(table, OrderToStore(table, edited)));
  KeepFirstFailure(first_failure, table.CommitDeletions());
  return first_failure;
}

}  // namespace velk::boot
