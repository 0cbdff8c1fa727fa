#include "boot/options/boot_list.h"

#include <algorithm>

#include "boot/legacy/legacy_groups.h"

namespace velk::boot {
namespace {

constexpr VariableId kBootListCount{u"BootNowCount", "052E6EB0-F240-42C5-8309-45874545C6B4"_guid};

size_t EntriesOf(const BootOptionRecord* option) { return option && option->IsLegacy() ? option->devices.size() : 1; }

// The disabled places of an edited order go to the options that it does not name.
Order OrderWithDisabledOptions(OptionTable& table) {
  Order order = table.CurrentOrder();
  const auto first_disabled = std::ranges::find(order, table.disabled_value());
  if (first_disabled == order.end()) return order;
  order.erase(first_disabled, order.end());
  for (const BootOptionRecord& record : table.records()) {
    if (!std::ranges::contains(order, record.number)) order.push_back(record.number);
  }
  return order;
}

}  // namespace

std::u16string GetBootOptionName(const BootOptionRecord& option) {
  return option.IsLegacy() ? GetLegacyOptionName(option).value_or(option.description) : option.description;
}

size_t CountBootListEntries() {
  size_t count = 0;
  for (const BootOptionRecord& record : BootOptionTable().records()) count += EntriesOf(&record);
  return count;
}

std::optional<BootListEntry> FindBootListEntry(size_t index) {
  for (const uint16_t number : OrderWithDisabledOptions(BootOptionTable())) {
    const BootOptionRecord* option = FindBootOption(number);
    if (index < EntriesOf(option)) return BootListEntry{option, index};
    index -= EntriesOf(option);
  }
  return std::nullopt;
}

std::optional<std::u16string> GetBootListEntryName(size_t index) {
  const auto [option, device] = FindBootListEntry(index).value_or(BootListEntry{});
  if (!option || !option->IsListed()) return std::nullopt;
  return option->IsLegacy() ? option->devices[device].name : option->description;
}

bool BootListEntryDisabled(size_t index, DisabledTest test) {
  const auto entry = FindBootListEntry(index);
  if (!entry) return BootOptionTable().CurrentOrder().empty();
  if (!entry->option) return true;
  if (entry->option->IsLegacy()) return LegacyDeviceDisabled(*entry->option, entry->device, test);
  return BootOptionDisabled(*entry->option, test);
}

Status PublishBootListCount() {
  return WriteVariable(kBootListCount, efi::kVolatileBootOnly, BytesOf(static_cast<uint16_t>(CountBootListEntries())));
}

}  // namespace velk::boot
