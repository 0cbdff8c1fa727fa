#include "board/setup/default_orders.h"

#include <algorithm>
#include <functional>

#include "base/byte_reader.h"
#include "base/sort.h"
#include "platform/default_variables.h"
#include "resources/board_ids.h"

namespace velk::board {
namespace {

// Made afresh each time, for an order from an earlier boot would drop the options that have come since.
Status PublishSorted(const VariableId& order, const VariableId& default_order) {
  auto numbers = ReadVariable(order);
  if (!numbers) return Status::kSuccess;
  SortStably(numbers->As<uint16_t>(), std::less{});
  return WriteVariable(default_order, efi::kVolatileBootOnly, *numbers);
}

// Groups that fill the order exactly, each a device type, a length that counts itself, and two bytes per device.
bool IsWellFormedLegacyOrder(Bytes order) {
  constexpr size_t kLengthSize = sizeof(uint16_t);
  ByteReader reader{order};
  while (!reader.AtEnd()) {
    if (Failed(reader.Skip(sizeof(uint32_t)))) return false;
    const auto length = reader.Read<uint16_t>();
    if (!length || *length < kLengthSize || *length % kLengthSize != 0) return false;
    if (Failed(reader.Skip(*length - kLengthSize))) return false;
  }
  return !order.empty();
}

bool IsWellFormedLegacyOrder(const Result<Buffer>& order) { return order && IsWellFormedLegacyOrder(Bytes{*order}); }

// A malformed order is never kept, for loading defaults would bring it back.
Status KeepFirstLegacyOrder() {
  const auto order = ReadVariable(places::kLegacyOption.variable);
  const auto kept = ReadVariable(kDefaultLegacyOrder);
  if (!IsWellFormedLegacyOrder(order)) return Status::kSuccess;
  if (IsWellFormedLegacyOrder(kept) && kept->size() == order->size()) return Status::kSuccess;
  return WriteVariable(kDefaultLegacyOrder, efi::kPersistentBootOnly, *order);
}

}  // namespace

Status PublishDefaultOrders() {
  TRY(PublishSorted(places::kBootOption.variable, kDefaultBootOrder));
  TRY(PublishSorted(places::kDriverOption.variable, kDefaultDriverOrder));
  return KeepFirstLegacyOrder();
}

}  // namespace velk::board
