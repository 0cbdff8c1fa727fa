// A legacy boot option stands for a group of devices in "LegacyDevOrder". This looks into the groups.
#pragma once

#include <optional>
#include <string>

#include "boot/records/option_tables.h"
#include "engine/variables/legacy_order.h"
#include "uefi/legacy_bios.h"

namespace velk::boot {

// Added to the index of a disabled device in the stored order. In the cached order its place holds the boot options'
// disabled value.
inline constexpr uint16_t kDisabledDeviceMark = 0xFF00;
constexpr bool IsEnabledDevice(uint16_t entry) { return (entry & kDisabledDeviceMark) == 0; }
constexpr uint16_t BbsIndexOf(uint16_t entry) { return entry & ~kDisabledDeviceMark; }

// The device paths of the disabled devices, one after the other.
inline constexpr VariableId kDisabledDevices{u"DisabledDevs", "B4909CF3-7B93-4751-9BD8-5BA8220B9BB2"_guid};

efi::BbsDeviceType BbsTypeOf(const BootOptionRecord& option);

// Nothing when the option has no group, or no valid one.
std::optional<engine::LegacyGroup> GroupOf(const BootOptionRecord& option, Bytes legacy_order);
std::optional<engine::LegacyGroup> StoredGroupOf(const BootOptionRecord& option);
// With setup's edits; the stored one while nothing is cached.
std::optional<engine::LegacyGroup> CurrentGroupOf(const BootOptionRecord& option);

// False when a malformed group ended the reading of `groups`.
bool GroupsFillOrder(std::span<const engine::LegacyGroup> groups, Bytes legacy_order);

// The legacy options that a boot order names, each once.
std::vector<BootOptionRecord*> LegacyOptionsOf(OptionTable& options, std::span<const uint16_t> order);

// Which entry of the group lies at byte `offset` of the order.
std::optional<size_t> PositionInGroup(const engine::LegacyGroup& group, size_t offset);

// Appends the group to an order, and gives its offset there.
Result<size_t> AppendGroup(Buffer& legacy_order, const engine::LegacyGroup& group);

std::optional<std::u16string> GetLegacyOptionName(const BootOptionRecord& option);
bool LegacyDeviceDisabled(const OptionTable& options, const BootOptionRecord& option, size_t position,
                          DisabledTest test);

class Startup;

// The option whose group setup is showing, or null.
const BootOptionRecord* CurrentLegacyGroup(Startup& startup);
// Counts the legacy options in table order. Beyond the last, nothing changes.
void SelectLegacyGroup(Startup& startup, size_t position);

// The device before or after the entry of the current group that lies at byte `offset` of the cached order. Where the
// enabled devices end, and for a disabled entry, it is the entry itself.
std::optional<uint16_t> GetNeighbourLegacyDevice(Startup& startup, size_t offset, bool next);

}  // namespace velk::boot
