#include "board/setup/default_orders.h"

#include <algorithm>

#include "platform/default_variables.h"
#include "resources/board_ids.h"

namespace velk::board {
namespace {

// Made afresh each time, for an order from an earlier boot would drop the options that have come since.
Status PublishSorted(const VariableId& order, const VariableId& default_order) {
  auto numbers = ReadVariable(order);
  if (!numbers) return Status::kSuccess;
  std::ranges::sort(numbers->As<uint16_t>());
  return WriteVariable(default_order, efi::kVolatileBootOnly, *numbers);
}

Status KeepFirstLegacyOrder() {
  const auto order = ReadVariable(places::kLegacyOption.variable);
  const auto kept = ReadVariable(kDefaultLegacyOrder);
  if (!order || (kept && kept->size() == order->size())) return Status::kSuccess;
  return WriteVariable(kDefaultLegacyOrder, efi::kPersistentBootOnly, *order);
}

}  // namespace

Status PublishDefaultOrders() {
  TRY(PublishSorted(places::kBootOption.variable, kDefaultBootOrder));
  TRY(PublishSorted(places::kDriverOption.variable, kDefaultDriverOrder));
  return KeepFirstLegacyOrder();
}

}  // namespace velk::board
