#include "boot/options/enumeration.h"

#include <algorithm>

#include "base/text.h"
#include "boot/devices/drive_names.h"
#include "boot/legacy/legacy_lists.h"
#include "boot/options/boot_list.h"
#include "boot/options/key_options.h"
#include "boot/options/option_names.h"
#include "boot/startup.h"
#include "engine/variables/variable_cache.h"

namespace velk::boot {
namespace {

// The numbers of options, for the board's forms.
constexpr VariableId kBootOptionCount{u"BootManager", "B4909CF3-7B93-4751-9BD8-5BA8220B9BB2"_guid};
constexpr VariableId kDriverOptionCount{u"DriverManager", "C0B4FB05-15E5-4588-9FE9-B3D39C067715"_guid};

using Records = std::vector<BootOptionRecord>;

Result<BootOptionRecord> ReadOption(const NumberedVariable& name) {
  const Buffer data = TRY(ReadVariable(name.variable));
  return BootOptionRecord{TRY(ParseLoadOption(data)), name.number, name.variable};
}

// Of two spellings of one name, the first that can be read counts.
Records ReadOptions(std::span<const NumberedVariable> names) {
  Records records;
  for (const NumberedVariable& name : names) {
    if (std::ranges::contains(records, name.number, &BootOptionRecord::number)) continue;
    if (auto record = ReadOption(name)) records.push_back(*std::move(record));
  }
  return records;
}

Records WithDriveSizes(Records records) {
  for (BootOptionRecord& record : records) {
    if (const auto size = GetDevicePathDeviceName(record.device_path)) {
      record.description = WithoutTrailingBlanks(record.description) + *size;
    }
  }
  return records;
}

void ReadFirstBootOption(OptionTable& options) {
  const Order order = options.CurrentOrder();
  std::vector<NumberedVariable> first;
  if (!order.empty()) first.push_back({BootOptionVariable(order.front()), order.front()});
  options.Replace(WithDriveSizes(ReadOptions(first)), false);
}

Order NormalOrder(OptionTable& table) {
  Order order;
  const auto take = [&](const BootOptionRecord* record, bool active) {
    if (record && record->IsActive() == active && !std::ranges::contains(order, record->number)) {
      order.push_back(record->number);
    }
  };
  for (const uint16_t number : table.StoredOrder()) take(table.Find(number), true);
  for (const BootOptionRecord& record : table.records()) take(&record, true);
  for (const BootOptionRecord& record : table.records()) take(&record, false);
  MoveHiddenOptionsLast(table, order);
  return order;
}

Status StoreNormalOrder(OptionTable& table, const VariableId& count_variable) {
  Status status = ReplaceVariable(table.order_variable(), efi::kPersistentRuntime, OrderBytes(NormalOrder(table)));
  KeepFirstFailure(status, WriteVariable(count_variable, efi::kVolatileBootOnly, BytesOf(table.count())));
  return status;
}

Status NormalizeBootOrder(OptionTable& options) {
  Status status = StoreNormalOrder(options, kBootOptionCount);
  KeepFirstFailure(status, BuildLegacyDeviceLists(options));
  engine::RefreshCachedVariable(engine::kBootOrderVariable);
  engine::RefreshCachedVariable(engine::kLegacyOrderVariable);
  KeepFirstFailure(status, PublishBootListCount(options));
  return status;
}

Status NormalizeDriverOrder(OptionTable& options) {
  const Status status = StoreNormalOrder(options, kDriverOptionCount);
  engine::RefreshCachedVariable(engine::kDriverOrderVariable);
  return status;
}

Status ReadAllOptions(Startup& startup) {
  const std::vector<VariableName> names = TRY(ListVariables());
  startup.boot_options.Replace(WithDriveSizes(ReadOptions(TRY(FindNumberedVariables(names, u"Boot")))), true);
  startup.driver_options.Replace(ReadOptions(TRY(FindNumberedVariables(names, u"Driver"))), true);
  ReadBootHotKeyOptions(names);
  Status status = NormalizeBootOrder(startup.boot_options);
  KeepFirstFailure(status, NormalizeDriverOrder(startup.driver_options));
  return status;
}

}  // namespace

Status EnumerateBootOptions(Startup& startup) {
  startup.boot_options.Replace({}, false);
  startup.driver_options.Replace({}, false);
  if (StoredBootFlow() != BOOT_FLOW_FAST_BOOT) return ReadAllOptions(startup);
  ReadBootHotKeyOptions({});
  ReadFirstBootOption(startup.boot_options);
  return Status::kSuccess;
}

}  // namespace velk::boot
