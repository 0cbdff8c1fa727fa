#include "board/setup/default_orders.h"

#include <algorithm>

#include "resources/board_ids.h"

namespace velk::board {
namespace {

constexpr VariableId kDefaultBootOrder{u"DefaultBootOrder", "45CF35F6-0D6E-4D04-856A-0370A5B16F53"_guid};
constexpr VariableId kDefaultDriverOrder{u"DefaultDriverOrder", "DE788BED-B6E2-4290-BDC8-2ABB65D62178"_guid};
constexpr VariableId kDefaultLegacyOrder{u"DefaultLegacyDevOrder", "3C4EAD08-45AE-4315-8D15-A60EAA8CAF69"_guid};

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
