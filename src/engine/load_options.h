// What the engine needs of the boot and driver option tables, which the start-up code owns. `order` is always one of
// kBootOrderVariable, kDriverOrderVariable and kLegacyOrderVariable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/buffer.h"
#include "base/status.h"

namespace velk::engine {

// The bytes that replace part of a cached order after one of its entries was edited.
struct OrderEdit {
  size_t offset = 0;
  Buffer bytes;
};

struct OrderChoice {
  std::u16string name;
  uint16_t value = 0;
  bool listed = true;  // False for a hidden option while hidden options are not shown.
};

// What a priority control can be set to: the options in table order, or the devices of `CurrentLegacyGroup`.
struct OrderChoices {
  std::vector<OrderChoice> choices;
  uint16_t disabled_value = 0xFFFF;
  size_t first_entry_offset = 0;  // Where the entries of the legacy group start in their variable.
};

class LoadOptions {
 public:
  // Turns a stored order into its edit form: inactive entries become `DisabledOptionValue`.
  virtual void MarkDisabledEntries(uint32_t order, MutableBytes bytes) = 0;

  // Applies the choice of `value` for the entry at byte `offset` to a copy of the cached order.
  virtual Result<OrderEdit> EditOrder(uint32_t order, size_t offset, uint16_t value) = 0;

  // Stores the cached order with all that hangs on it (option attributes, deleted options, disabled devices) and
  // signals the order-changed group. Tries every write and returns the first failure.
  virtual Status StoreOrder(uint32_t order) = 0;

  // The groups of `legacy_order`, arranged as the stored "BootOrder" names them.
  virtual Result<Buffer> OrderLegacyGroupsByBootOrder(Bytes legacy_order) = 0;

  // Puts the options that were deleted since the last save back. Called before the cache is rebuilt.
  virtual void RestoreDeletedOptions() = 0;

  // The option number of `CurrentLegacyGroup`, if there is one.
  virtual std::optional<uint16_t> SelectedLegacyOption() = 0;

  virtual OrderChoices ListChoices(uint32_t order) = 0;

  // The device after or before the entry of `CurrentLegacyGroup` at byte `offset` of the cached order.
  virtual std::optional<uint16_t> GetNeighbourLegacyDevice(size_t /*offset*/, bool /*next*/) { return std::nullopt; }

 protected:
  ~LoadOptions() = default;
};

void ConnectLoadOptions(LoadOptions* options);

// Null while nothing is connected: the orders are then variables like any other.
LoadOptions* ConnectedLoadOptions();

}  // namespace velk::engine
