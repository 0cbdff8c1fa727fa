// The driver's own copy of the boot and driver options, and the variables that put them in order.
//
// A pointer to a record is good until its table is enumerated again or an option is deleted. Keep the option number.
#pragma once

#include <optional>
#include <vector>

#include "boot/records/load_option.h"
#include "engine/variables/variable_index.h"
#include "platform/variables.h"

namespace velk::boot {

// `HideHiddenOptions`: whether options with the hidden attribute are ordered last and left out of the lists.
inline constexpr bool kHideHiddenOptions = false;

inline constexpr VariableId kBootOrder{u"BootOrder"};
inline constexpr VariableId kDriverOrder{u"DriverOrder"};

// Option numbers, or the devices of a legacy group.
using Order = std::vector<uint16_t>;

struct LegacyDeviceEntry {
  uint16_t bbs_index = 0;
  std::u16string name;
};

struct BootOptionRecord : LoadOption {
  bool IsListed() const { return !(kHideHiddenOptions && IsHidden()); }
  // Setup neither disables nor enables a hidden option.
  bool IsDisabled() const { return !IsActive() && !IsHidden(); }

  uint16_t number = 0;
  VariableName variable;
  // Of a legacy option that has found its group in "LegacyDevOrder".
  std::optional<size_t> group_offset;
  std::vector<LegacyDeviceEntry> devices;
};

class OptionTable {
 public:
  OptionTable(VariableId order_variable, uint32_t cache_index)
      : order_variable_(order_variable), cache_index_(cache_index) {}

  // Starts over. A table that is not `complete` lacks options, so no order may be stored from it.
  void Replace(std::vector<BootOptionRecord> records, bool complete);
  bool complete() const { return complete_; }

  // In the order in which the variables were found.
  std::span<BootOptionRecord> records() { return records_; }
  uint16_t count() const { return static_cast<uint16_t>(records_.size()); }
  BootOptionRecord* Find(uint16_t number);

  // `DisabledOptionValue`: stands for a disabled entry in the orders that setup edits, and is no option's number.
  uint16_t& disabled_value() { return disabled_value_; }

  const VariableId& order_variable() const { return order_variable_; }
  uint32_t cache_index() const { return cache_index_; }
  Order StoredOrder() const;
  // With setup's edits; the stored one while nothing is cached.
  Order CurrentOrder() const;

  // A deleted option keeps its variable until the deletions are committed.
  void Delete(uint16_t number);
  bool HasDeletions() const { return !deleted_.empty(); }
  void UndoDeletions();
  Status CommitDeletions();

 private:
  struct DeletedOption {
    size_t position;
    BootOptionRecord record;
  };

  VariableId order_variable_;
  uint32_t cache_index_;
  std::vector<BootOptionRecord> records_;
  std::vector<DeletedOption> deleted_;
  uint16_t disabled_value_ = UINT16_MAX;
  bool complete_ = false;
};

enum class DisabledTest : uint8_t {
  kInactive,    // By the option's attribute, which changes only at a save.
  kNotInOrder,  // By the order as setup has edited it.
};

bool BootOptionDisabled(const OptionTable& options, const BootOptionRecord& option, DisabledTest test);

// "Boot####", spelled the regular way.
VariableName BootOptionVariable(uint16_t number);

// An odd last byte is ignored.
Order OrderFromBytes(Bytes bytes);
inline Bytes OrderBytes(std::span<const uint16_t> order) { return std::as_bytes(order); }

// Each entry that is not `wanted` changes places with the next one that is.
void SwapToFront(Order& order, std::predicate<uint16_t> auto wanted) {
  size_t next = 0;
  for (uint16_t& entry : order) {
    if (wanted(entry)) std::swap(entry, order[next++]);
  }
}

// Does nothing unless hidden options are hidden.
void MoveHiddenOptionsLast(OptionTable& table, Order& order);

}  // namespace velk::boot
