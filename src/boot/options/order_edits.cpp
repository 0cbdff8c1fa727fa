#include "boot/options/order_edits.h"

#include <algorithm>
#include <functional>

#include "boot/legacy/legacy_groups.h"
#include "boot/legacy/legacy_store.h"
#include "boot/options/boot_list.h"
#include "boot/options/order_store.h"
#include "boot/startup.h"
#include "engine/variables/variable_cache.h"

namespace velk::boot {
namespace {

using engine::LegacyGroup;
using engine::OrderChoices;
using engine::OrderEdit;

void Disable(std::span<uint16_t> from_entry, uint16_t disabled) {
  std::shift_left(from_entry.begin(), from_entry.end(), 1);
  from_entry.back() = disabled;
}

// The option goes behind the enabled ones, whichever disabled place was chosen for it.
void Enable(std::span<uint16_t> order, uint16_t value, uint16_t disabled) {
  const auto first_disabled = std::ranges::find(order, disabled);
  const auto old_place = std::ranges::find(order, value);
  if (old_place < first_disabled) {
    std::rotate(old_place, old_place + 1, first_disabled);
    return;
  }
  if (old_place != order.end()) *old_place = disabled;
  *first_disabled = value;
}

void Exchange(std::span<uint16_t> order, size_t position, uint16_t value) {
  if (const auto old_place = std::ranges::find(order, value); old_place != order.end()) *old_place = order[position];
  order[position] = value;
}

// Hidden options that are not listed keep their places at the end.
std::span<uint16_t> ListedPart(OptionTable& table, Order& order) {
  const auto unlisted = [&](uint16_t number) { return table.Find(number) && !table.Find(number)->IsListed(); };
  return {order.begin(), std::ranges::find_if(order, unlisted)};
}

Result<OrderEdit> ReorderOptionEntry(OptionTable& table, size_t offset, uint16_t value) {
  Order order = table.CurrentOrder();
  EditOrderEntry(ListedPart(table, order), offset / sizeof(uint16_t), value, table.disabled_value());
  return OrderEdit{0, TRY(Buffer::CopyOf(OrderBytes(order)))};
}

Result<OrderEdit> MoveLegacyDeviceInGroup(Startup& startup, size_t offset, uint16_t value) {
  const BootOptionRecord* const shown = CurrentLegacyGroup(startup);
  auto group = shown ? CurrentGroupOf(*shown) : std::nullopt;
  const auto position = group ? PositionInGroup(*group, offset) : std::nullopt;
  if (!position) return Status::kNotFound;
  EditOrderEntry(group->devices, *position, value, startup.boot_options.disabled_value());
  return OrderEdit{group->offset + LegacyGroup::kHeadSize, TRY(Buffer::CopyOf(OrderBytes(group->devices)))};
}

void MarkDisabledOptions(OptionTable& table, MutableBytes bytes) {
  Order order = OrderFromBytes(bytes);
  const auto is_disabled = [&](uint16_t number) { return table.Find(number) && table.Find(number)->IsDisabled(); };
  std::ranges::replace_if(order, is_disabled, table.disabled_value());
  CopyBytes(bytes, OrderBytes(order));
}

void MarkDisabledDevices(uint16_t disabled, MutableBytes bytes) {
  for (LegacyGroup& group : engine::ReadLegacyGroups(bytes)) {
    std::ranges::replace_if(group.devices, std::not_fn(IsEnabledDevice), disabled);
    CopyBytes(bytes.subspan(group.offset + LegacyGroup::kHeadSize), OrderBytes(group.devices));
  }
}

OrderChoices OptionChoices(OptionTable& table) {
  OrderChoices list{.disabled_value = table.disabled_value()};
  for (const BootOptionRecord& record : table.records()) {
    list.choices.push_back({GetBootOptionName(record), record.number, record.IsListed()});
  }
  return list;
}

OrderChoices DeviceChoices(uint16_t disabled, const BootOptionRecord* option) {
  OrderChoices list{.disabled_value = disabled};
  if (!option || !option->group_offset) return list;
  list.first_entry_offset = *option->group_offset + LegacyGroup::kHeadSize;
  for (const LegacyDeviceEntry& device : option->devices) list.choices.push_back({device.name, device.bbs_index});
  return list;
}

bool IsLegacy(uint32_t order) { return order == engine::kLegacyOrderVariable; }

}  // namespace

void EditOrderEntry(std::span<uint16_t> order, size_t position, uint16_t value, uint16_t disabled) {
  if (position >= order.size() || order[position] == value) return;
  if (value == disabled) return Disable(order.subspan(position), disabled);
  if (order[position] == disabled) return Enable(order, value, disabled);
  Exchange(order, position, value);
}

void TableLoadOptions::MarkDisabledEntries(uint32_t order, MutableBytes bytes) {
  if (IsLegacy(order)) return MarkDisabledDevices(startup_.boot_options.disabled_value(), bytes);
  MarkDisabledOptions(TableOf(order), bytes);
}

Result<OrderEdit> TableLoadOptions::EditOrder(uint32_t order, size_t offset, uint16_t value) {
  return IsLegacy(order) ? MoveLegacyDeviceInGroup(startup_, offset, value)
                         : ReorderOptionEntry(TableOf(order), offset, value);
}

Status TableLoadOptions::StoreOrder(uint32_t order) {
  return IsLegacy(order) ? SyncLegacyDevOrder(startup_.boot_options) : StoreOptionOrder(TableOf(order));
}

Result<Buffer> TableLoadOptions::OrderLegacyGroupsByBootOrder(Bytes legacy_order) {
  return boot::OrderLegacyGroupsByBootOrder(startup_.boot_options, legacy_order);
}

void TableLoadOptions::RestoreDeletedOptions() {
  startup_.boot_options.UndoDeletions();
  startup_.driver_options.UndoDeletions();
}

std::optional<uint16_t> TableLoadOptions::SelectedLegacyOption() {
  const BootOptionRecord* const shown = CurrentLegacyGroup(startup_);
  return shown ? std::optional{shown->number} : std::nullopt;
}

OrderChoices TableLoadOptions::ListChoices(uint32_t order) {
  if (IsLegacy(order)) return DeviceChoices(startup_.boot_options.disabled_value(), CurrentLegacyGroup(startup_));
  return OptionChoices(TableOf(order));
}

std::optional<uint16_t> TableLoadOptions::GetNeighbourLegacyDevice(size_t offset, bool next) {
  return boot::GetNeighbourLegacyDevice(startup_, offset, next);
}

OptionTable& TableLoadOptions::TableOf(uint32_t order) const {
  return order == engine::kDriverOrderVariable ? startup_.driver_options : startup_.boot_options;
}

}  // namespace velk::boot
