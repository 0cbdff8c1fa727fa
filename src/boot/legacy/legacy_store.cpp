#include "boot/legacy/legacy_store.h"

#include <algorithm>

#include "boot/legacy/legacy_groups.h"
#include "engine/settings/save.h"
#include "engine/variables/variable_cache.h"
#include "platform/legacy_bios.h"
#include "platform/protocols.h"
#include "uefi/board/event_groups.h"

namespace velk::boot {
namespace {

using engine::LegacyGroup;

bool HoldsFirstDevice(const LegacyGroup& group, const BootOptionRecord& option) {
  return group.device_type == std::to_underlying(BbsTypeOf(option)) && !option.devices.empty() &&
         std::ranges::contains(group.devices, option.devices.front().bbs_index, BbsIndexOf);
}

void SignalIfChanged(Bytes legacy_order) {
  const Buffer stored = ReadVariable(engine::kLegacyDevOrder).value_or({});
  if (!SameBytes(stored, legacy_order)) SignalEventGroup(efi::kOrderChangedGroup);
}

// Builds the three results of a save, group by group.
class OrderWriter {
 public:
  Status Add(BootOptionRecord& option, LegacyGroup group) {
    option.group_offset = TRY(AppendGroup(edit_form_, group));
    TRY(NameDisabledDevices(option, group.devices));
    return AppendGroup(stored_form_, group).status();
  }

  Status AddUnchanged(const LegacyGroup& group) {
    TRY(AppendGroup(edit_form_, group));
    return AppendGroup(stored_form_, group).status();
  }

  Status Store() {
    engine::VariableCache().Entry(engine::kLegacyOrderVariable) = std::move(edit_form_);
    SignalIfChanged(stored_form_);
    uint32_t attributes = 0;
    if (!ReadVariable(engine::kLegacyDevOrder, &attributes)) attributes = efi::kPersistentRuntime;
    Status first_failure = WriteVariable(engine::kLegacyDevOrder, attributes, stored_form_);
    KeepFirstFailure(first_failure, ReplaceVariable(kDisabledDevices, efi::kPersistentBootOnly, disabled_paths_));
    return first_failure;
  }

 private:
  // The disabled places go to the option's devices that the group no longer names.
  Status NameDisabledDevices(const BootOptionRecord& option, Order& entries) {
    auto place = entries.begin();
    for (const LegacyDeviceEntry& device : option.devices) {
      if (std::ranges::contains(entries, device.bbs_index)) continue;
      place = std::find_if_not(place, entries.end(), IsEnabledDevice);
      if (place == entries.end()) break;
      *place++ = device.bbs_index | kDisabledDeviceMark;
      TRY(ListAsDisabled(device.bbs_index));
    }
    return Status::kSuccess;
  }

  Status ListAsDisabled(uint16_t index) {
    if (index >= table_.size()) return Status::kSuccess;
    const auto path = DevicePath::OfHandle(table_[index].device_handle);
    return path ? disabled_paths_.Append(path->bytes()) : Status::kSuccess;
  }

  BbsTable table_ = GetBbsTable().value_or({});
  Buffer edit_form_;
  Buffer stored_form_;
  Buffer disabled_paths_;
};

}  // namespace

Result<Buffer> OrderLegacyGroupsByBootOrder(OptionTable& options, Bytes legacy_order) {
  const std::vector<LegacyGroup> groups = engine::ReadLegacyGroups(legacy_order);
  if (!GroupsFillOrder(groups, legacy_order)) return Status::kVolumeCorrupted;
  Buffer arranged;
  for (BootOptionRecord* option : LegacyOptionsOf(options, options.StoredOrder())) {
    const auto group = std::ranges::find_if(groups, [&](const auto& each) { return HoldsFirstDevice(each, *option); });
    if (group != groups.end()) option->group_offset = TRY(AppendGroup(arranged, *group));
  }
  SignalIfChanged(arranged);
  return arranged;
}

Status SyncLegacyDevOrder(OptionTable& options) {
  std::vector<LegacyGroup> rest = engine::ReadLegacyGroups(engine::VariableCache().View(engine::kLegacyOrderVariable));
  const size_t group_count = rest.size();
  OrderWriter writer;
  for (BootOptionRecord* option : LegacyOptionsOf(options, options.StoredOrder())) {
    const auto group = std::ranges::find(rest, option->group_offset, &LegacyGroup::offset);
    if (group == rest.end()) continue;
    TRY(writer.Add(*option, *group));
    rest.erase(group);
  }
  // Without any option's device list, the disabled places could not be given their devices back.
  if (rest.size() == group_count) return Status::kSuccess;
  for (const LegacyGroup& group : rest) TRY(writer.AddUnchanged(group));
  return writer.Store();
}

}  // namespace velk::boot
