#include "boot/legacy/legacy_groups.h"

#include <algorithm>

#include "boot/startup.h"
#include "engine/variables/variable_cache.h"

namespace velk::boot {
namespace {

using engine::LegacyGroup;

}  // namespace

efi::BbsDeviceType BbsTypeOf(const BootOptionRecord& option) {
  const auto node = option.device_path.FirstNode();
  return node ? node->Fields<efi::BbsDeviceType>() : efi::BbsDeviceType{};
}

std::optional<LegacyGroup> GroupOf(const BootOptionRecord& option, Bytes legacy_order) {
  return option.group_offset ? engine::ReadLegacyGroup(legacy_order, *option.group_offset) : std::nullopt;
}

std::optional<LegacyGroup> StoredGroupOf(const BootOptionRecord& option) {
  return GroupOf(option, ReadVariable(engine::kLegacyDevOrder).value_or({}));
}

std::optional<LegacyGroup> CurrentGroupOf(const BootOptionRecord& option) {
  const Bytes cached = engine::VariableCache().View(engine::kLegacyOrderVariable);
  return cached.empty() ? StoredGroupOf(option) : GroupOf(option, cached);
}

bool GroupsFillOrder(std::span<const LegacyGroup> groups, Bytes legacy_order) {
  return legacy_order.size() == (groups.empty() ? 0 : groups.back().offset + groups.back().size());
}

std::vector<BootOptionRecord*> LegacyOptionsOf(OptionTable& options, std::span<const uint16_t> order) {
  std::vector<BootOptionRecord*> legacy;
  for (const uint16_t number : order) {
    BootOptionRecord* option = options.Find(number);
    if (option && option->IsLegacy() && !std::ranges::contains(legacy, option)) legacy.push_back(option);
  }
  return legacy;
}

std::optional<size_t> PositionInGroup(const LegacyGroup& group, size_t offset) {
  const size_t first = group.offset + LegacyGroup::kHeadSize;
  if (offset < first || offset >= group.offset + group.size()) return std::nullopt;
  return (offset - first) / sizeof(uint16_t);
}

Result<size_t> AppendGroup(Buffer& legacy_order, const LegacyGroup& group) {
  const size_t offset = legacy_order.size();
  const auto length = static_cast<uint16_t>(group.size() - sizeof(group.device_type));
  TRY(legacy_order.Append(BytesOf(group.device_type)));
  TRY(legacy_order.Append(BytesOf(length)));
  TRY(legacy_order.Append(OrderBytes(group.devices)));
  return offset;
}

std::optional<std::u16string> GetLegacyOptionName(const BootOptionRecord& option) {
  const auto group = CurrentGroupOf(option);
  if (!group || group->devices.empty()) return std::nullopt;
  if (!IsEnabledDevice(group->devices.front())) return u"Disabled in BBS Order";
  const auto device = std::ranges::find(option.devices, group->devices.front(), &LegacyDeviceEntry::bbs_index);
  return device == option.devices.end() ? option.description : device->name;
}

bool LegacyDeviceDisabled(const OptionTable& options, const BootOptionRecord& option, size_t position,
                          DisabledTest test) {
  const auto group = CurrentGroupOf(option);
  if (BootOptionDisabled(options, option, test) || !group) return true;
  if (position >= std::min(group->devices.size(), option.devices.size())) return true;
  if (test == DisabledTest::kInactive) return !IsEnabledDevice(group->devices[position]);
  return !std::ranges::contains(group->devices, option.devices[position].bbs_index);
}

const BootOptionRecord* CurrentLegacyGroup(Startup& startup) {
  const std::optional<uint16_t> number = startup.current_legacy_group;
  return number ? startup.boot_options.Find(*number) : nullptr;
}

void SelectLegacyGroup(Startup& startup, size_t position) {
  for (const BootOptionRecord& option : startup.boot_options.records()) {
    if (option.IsLegacy() && option.IsListed() && position-- == 0) startup.current_legacy_group = option.number;
  }
}

std::optional<uint16_t> GetNeighbourLegacyDevice(Startup& startup, size_t offset, bool next) {
  const BootOptionRecord* const shown = CurrentLegacyGroup(startup);
  const auto group = shown ? CurrentGroupOf(*shown) : std::nullopt;
  const auto position = group ? PositionInGroup(*group, offset) : std::nullopt;
  if (!position) return std::nullopt;
  const Order& devices = group->devices;
  const size_t neighbour = next ? *position + 1 : std::max<size_t>(*position, 1) - 1;
  const bool moves =
      IsEnabledDevice(devices[*position]) && neighbour < devices.size() && IsEnabledDevice(devices[neighbour]);
  return devices[moves ? neighbour : *position];
}

}  // namespace velk::boot
