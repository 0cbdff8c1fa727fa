#include "boot/legacy/legacy_lists.h"

#include <algorithm>

#include "boot/legacy/legacy_groups.h"
#include "boot/legacy/legacy_names.h"
#include "platform/legacy_bios.h"

namespace velk::boot {
namespace {

using engine::LegacyGroup;

// For the board's forms: how many groups there are, and which is shown.
constexpr VariableId kGroupCount{u"LegacyDev", engine::kLegacyDevOrder.vendor};
constexpr VariableId kShownGroup{u"LegacyGroup", engine::kLegacyDevOrder.vendor};

struct Pairing {
  BootOptionRecord* option;
  LegacyGroup group;
};

// An option may name its device in a second path.
bool MatchBootOptionDevice(const BootOptionRecord& option, efi::Handle device) {
  const auto path = DevicePath::OfHandle(device);
  if (option.further_paths.empty() || !path) return true;
  if (const auto named = DevicePath::Parse(option.further_paths); named && *named == *path) return true;
  return !path->empty() && std::to_underlying(path->FirstNode()->type()) == std::to_underlying(BbsTypeOf(option));
}

bool IsGroupOf(const BootOptionRecord& option, const LegacyGroup& group, BbsTable table) {
  return !group.devices.empty() && group.device_type == std::to_underlying(BbsTypeOf(option)) &&
         MatchBootOptionDevice(option, table[BbsIndexOf(group.devices.front())].device_handle);
}

bool IsLegacyDeviceDisabled(const efi::BbsEntry& entry) {
  const auto path = DevicePath::OfHandle(entry.device_handle);
  if (!path) return true;
  const Buffer disabled = ReadVariable(kDisabledDevices).value_or({});
  Bytes rest = disabled;
  while (const auto listed = DevicePath::Parse(rest)) {
    if (*listed == *path) return true;
    rest = rest.subspan(listed->bytes().size());
  }
  return false;
}

// An index can come to mean another device, so the mark holds only for one that is still listed as disabled.
void RenewDisabledMarks(LegacyGroup& group, BbsTable table) {
  const bool always_enabled = group.device_type == std::to_underlying(efi::BbsDeviceType::kNetwork);
  for (uint16_t& entry : group.devices) {
    if (IsEnabledDevice(entry)) continue;
    if (always_enabled || !IsLegacyDeviceDisabled(table[BbsIndexOf(entry)])) entry = BbsIndexOf(entry);
  }
  SwapToFront(group.devices, IsEnabledDevice);
}

// An option that finds no group among the sound ones may have lost it to damage, which then fails the whole pairing.
Result<std::vector<Pairing>> PairOptions(OptionTable& options, const Order& boot_order, Bytes legacy_order,
                                         BbsTable table) {
  std::vector<LegacyGroup> groups = engine::ReadLegacyGroups(legacy_order);
  const bool is_damaged = !GroupsFillOrder(groups, legacy_order);
  for (LegacyGroup& group : groups) {
    std::erase_if(group.devices, [&](uint16_t entry) { return BbsIndexOf(entry) >= table.size(); });
  }
  std::vector<Pairing> pairings;
  for (BootOptionRecord* option : LegacyOptionsOf(options, boot_order)) {
    const auto group = std::ranges::find_if(groups, [&](const auto& each) { return IsGroupOf(*option, each, table); });
    if (group == groups.end() && is_damaged) return Status::kVolumeCorrupted;
    if (group == groups.end()) continue;
    pairings.push_back({option, std::move(*group)});
    groups.erase(group);
  }
  return pairings;
}

Result<Buffer> AdoptGroups(std::span<Pairing> pairings, BbsTable table) {
  Buffer legacy_order;
  for (auto& [option, group] : pairings) {
    RenewDisabledMarks(group, table);
    option->group_offset = TRY(AppendGroup(legacy_order, group));
    option->devices.clear();
    for (const uint16_t entry : group.devices) {
      option->devices.push_back({BbsIndexOf(entry), LegacyDeviceName(table, BbsIndexOf(entry))});
    }
  }
  return legacy_order;
}

bool IsUnpaired(const BootOptionRecord* option) { return !option || (option->IsLegacy() && !option->group_offset); }

// Gives the number of groups, and keeps in `written` the first failure to store an order.
Result<size_t> RebuildOrders(OptionTable& options, Status& written) {
  uint32_t attributes = 0;
  const auto table = GetBbsTable();
  const auto stored = ReadVariable(engine::kLegacyDevOrder, &attributes);
  Order boot_order = options.StoredOrder();
  if (!table || !stored || boot_order.empty()) return 0;
  std::vector<Pairing> pairings = TRY(PairOptions(options, boot_order, *stored, *table));
  written = ReplaceVariable(engine::kLegacyDevOrder, attributes, TRY(AdoptGroups(pairings, *table)));
  std::erase_if(boot_order, [&](uint16_t number) { return IsUnpaired(options.Find(number)); });
  KeepFirstFailure(written, ReplaceVariable(kBootOrder, efi::kPersistentRuntime, OrderBytes(boot_order)));
  return pairings.size();
}

}  // namespace

Status BuildLegacyDeviceLists(OptionTable& options) {
  Status stored = Status::kSuccess;
  const Result<size_t> groups = RebuildOrders(options, stored);
  // Orders that cannot be paired are left as they are, which is no failure to store them.
  if (!groups) return stored;
  KeepFirstFailure(stored, WriteVariable(kGroupCount, efi::kVolatileBootOnly, BytesOf(static_cast<uint16_t>(*groups))));
  KeepFirstFailure(stored, WriteVariable(kShownGroup, efi::kVolatileBootOnly, BytesOf(uint16_t{0})));
  return stored;
}

}  // namespace velk::boot
