// The boot list: the boot options in the order of "BootOrder", each legacy option standing for its devices.
#pragma once

#include <optional>
#include <string>

#include "boot/records/option_tables.h"

namespace velk::boot {

struct BootListEntry {
  const BootOptionRecord* option = nullptr;  // Null where the order names an option that does not exist.
  size_t device = 0;                         // The place in a legacy option's device list.
};

// For a legacy option, the name of the first device of its group.
std::u16string GetBootOptionName(const BootOptionRecord& option);

// Each of these reads the list of the boot options in `options`.
size_t CountBootListEntries(OptionTable& options);
std::optional<BootListEntry> FindBootListEntry(OptionTable& options, size_t index);
std::optional<std::u16string> GetBootListEntryName(OptionTable& options, size_t index);
// False beyond the list, unless there is no order at all.
bool BootListEntryDisabled(OptionTable& options, size_t index, DisabledTest test = DisabledTest::kInactive);

// Tells the board's forms the number of entries, through "BootNowCount".
Status PublishBootListCount(OptionTable& options);

}  // namespace velk::boot
