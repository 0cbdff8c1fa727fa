#include "engine/variables/default_orders.h"

#include <algorithm>

#include "engine/variables/legacy_order.h"
#include "engine/variables/variable_index.h"
#include "platform/default_variables.h"
#include "platform/device_path.h"
#include "platform/legacy_bios.h"

namespace velk::engine {
namespace {

constexpr uint32_t kHardDiskGroup = 2;

bool IsUsbDevicePath(const DevicePath& path) {
  using enum efi::NodeKind;
  return path.Find(kUsb) || path.Find(kUsbClass) || path.Find(kUsbWwid);
}

bool StartsWithUsbDevice(const LegacyGroup& group, BbsTable table) {
  if (group.devices.empty()) return false;
  const auto bbs_index = static_cast<uint8_t>(group.devices.front());
  if (bbs_index >= table.size()) return false;
  const auto path = DevicePath::OfHandle(table[bbs_index].device_handle);
  return path && IsUsbDevicePath(*path);
}

// Hard disks come in two groups, with and without USB.
bool AreSameKind(const LegacyGroup& left, const LegacyGroup& right, BbsTable table) {
  if (left.device_type != right.device_type) return false;
  return left.device_type != kHardDiskGroup || StartsWithUsbDevice(left, table) == StartsWithUsbDevice(right, table);
}

Result<std::vector<LegacyGroup>> ReadAllGroups(Bytes order) {
  std::vector<LegacyGroup> groups = ReadLegacyGroups(order);
  if (groups.empty() || groups.back().offset + groups.back().size() != order.size()) return Status::kVolumeCorrupted;
  return groups;
}

// The default groups in the sequence of the stored ones, or the stored order when the devices are no longer the same.
Result<Buffer> BuildDefaultLegacyDevOrder(Bytes default_order) {
  const BbsTable table = TRY(GetBbsTable());
  Buffer stored = TRY(ReadVariable(kLegacyDevOrder));
  if (stored.size() != default_order.size()) return Status::kBadBufferSize;
  const std::vector<LegacyGroup> default_groups = TRY(ReadAllGroups(default_order));
  Buffer fitted;
  for (const LegacyGroup& group : TRY(ReadAllGroups(stored))) {
    const auto match = std::ranges::find_if(default_groups,
                                            [&](const LegacyGroup& other) { return AreSameKind(group, other, table); });
    if (match != default_groups.end()) TRY(fitted.Append(default_order.subspan(match->offset, match->size())));
  }
  return std::move(fitted.size() == stored.size() ? fitted : stored);
}

Result<Buffer> ReadOrder(uint32_t order) {
  if (order == kLegacyOrderVariable) return BuildDefaultLegacyDevOrder(TRY(ReadVariable(kDefaultLegacyOrder)));
  return ReadVariable(order == kBootOrderVariable ? kDefaultBootOrder : kDefaultDriverOrder);
}

}  // namespace

Buffer ReadDefaultOrder(uint32_t order) { return ReadOrder(order).value_or({}); }

}  // namespace velk::engine
