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

size_t CountBootListEntries(OptionTable& options) {
  size_t count = 0;
  for (const BootOptionRecord& record : options.records()) count += EntriesOf(&record);
  return count;
}

std::optional<BootListEntry> FindBootListEntry(OptionTable& options, size_t index) {
  for (const uint16_t number : OrderWithDisabledOptions(options)) {
    const BootOptionRecord* option = options.Find(number);
    if (index < EntriesOf(option)) return BootListEntry{option, index};
    index -= EntriesOf(option);
  }
  return std::nullopt;
}

std::optional<std::u16string> GetBootListEntryName(OptionTable& options, size_t index) {
  const auto [option, device] = FindBootListEntry(options, index).value_or(BootListEntry{});
  if (!option || !option->IsListed()) return std::nullopt;
  return option->IsLegacy() ? option->devices[device].name : option->description;
}

bool BootListEntryDisabled(OptionTable& options, size_t index, DisabledTest test) {
  const auto entry = FindBootListEntry(options, index);
  if (!entry) return options.CurrentOrder().empty();
  if (!entry->option) return true;
  if (entry->option->IsLegacy()) return LegacyDeviceDisabled(options, *entry->option, entry->device, test);
  return BootOptionDisabled(options, *entry->option, test);
}

Status PublishBootListCount(OptionTable& options) {
  const auto count = static_cast<uint16_t>(CountBootListEntries(options));
  return WriteVariable(kBootListCount, efi::kVolatileBootOnly, BytesOf(count));
}

}  // namespace velk::boot
