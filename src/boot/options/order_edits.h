// What setup does to the boot, driver and legacy orders: editing them in the cache and storing them at a save.
#pragma once

#include "boot/records/option_tables.h"
#include "engine/load_options.h"

namespace velk::boot {

// Gives the entry at `position` a new value, and moves the others so that each option stands once and the `disabled`
// places come last. A position outside the order changes nothing.
void EditOrderEntry(std::span<uint16_t> order, size_t position, uint16_t value, uint16_t disabled);

class Startup;

// The engine's way to the option tables of one start-up, which owns them.
class TableLoadOptions final : public engine::LoadOptions {
 public:
  explicit TableLoadOptions(Startup& startup) : startup_{startup} {}

  void MarkDisabledEntries(uint32_t order, MutableBytes bytes) override;
  Result<engine::OrderEdit> EditOrder(uint32_t order, size_t offset, uint16_t value) override;
  Status StoreOrder(uint32_t order) override;
  Result<Buffer> OrderLegacyGroupsByBootOrder(Bytes legacy_order) override;
  void RestoreDeletedOptions() override;
  std::optional<uint16_t> SelectedLegacyOption() override;
  engine::OrderChoices ListChoices(uint32_t order) override;
  std::optional<uint16_t> GetNeighbourLegacyDevice(size_t offset, bool next) override;

 private:
  OptionTable& TableOf(uint32_t order) const;

  Startup& startup_;
};

}  // namespace velk::boot
