#include "boot/legacy/bbs_priorities.h"

#include <algorithm>

#include "boot/legacy/legacy_groups.h"
#include "platform/legacy_bios.h"

namespace velk::boot {
namespace {

bool AnyButFirstOrBarred(uint16_t priority) { return priority != 0 && priority != efi::kBbsDoNotBoot; }
bool Unprioritised(uint16_t priority) { return priority == efi::kBbsUnprioritised; }

// Hands out rising priorities, after taking back those of any earlier attempt.
class PriorityList {
 public:
  explicit PriorityList(BbsTable table) : table_(table) {
    for (efi::BbsEntry& entry : table_) {
      if (entry.boot_priority < efi::kBbsDoNotBoot) entry.boot_priority = efi::kBbsUnprioritised;
    }
  }

  void Add(uint16_t index) {
    if (index < table_.size()) table_[index].boot_priority = next_++;
  }

  // Bars the option's disabled devices, and adds those of the others whose present priority is `open`.
  bool AddGroup(const BootOptionRecord& option, bool (*open)(uint16_t priority)) {
    const auto group = StoredGroupOf(option);
    if (!group) return false;
    for (const LegacyDeviceEntry& device : option.devices) {
      if (!std::ranges::contains(group->devices, device.bbs_index)) Bar(device.bbs_index);
    }
    for (const uint16_t entry : group->devices) {
      if (IsEnabledDevice(entry) && entry < table_.size() && open(table_[entry].boot_priority)) Add(entry);
    }
    return true;
  }

 private:
  void Bar(uint16_t index) {
    if (index < table_.size()) table_[index].boot_priority = efi::kBbsDoNotBoot;
  }

  BbsTable table_;
  uint16_t next_ = 0;
};

}  // namespace

Status SetBbsPriorities(OptionTable& table, std::span<const uint16_t> options) {
  PriorityList list{TRY(GetBbsTable())};
  for (const BootOptionRecord* option : LegacyOptionsOf(table, options)) list.AddGroup(*option, AnyButFirstOrBarred);
  return Status::kSuccess;
}

Status PrioritizeLegacyDevice(OptionTable& table, const BootOptionRecord& option, size_t position) {
  if (position >= option.devices.size()) return Status::kInvalidParameter;
  PriorityList list{TRY(GetBbsTable())};
  list.Add(option.devices[position].bbs_index);
  for (const BootOptionRecord* each : LegacyOptionsOf(table, table.StoredOrder())) {
    if (!list.AddGroup(*each, Unprioritised)) break;
  }
  return Status::kSuccess;
}

}  // namespace velk::boot
