// What setup does to the boot, driver and legacy orders: editing them in the cache and storing them at a save.
#pragma once

#include "boot/records/option_tables.h"
#include "engine/load_options.h"

namespace velk::boot {

// Gives the entry at `position` a new value, and moves the others so that each option stands once and the `disabled`
// places come last. A position outside the order changes nothing.
void EditOrderEntry(std::span<uint16_t> order, size_t position, uint16_t value, uint16_t disabled);

// The engine's way to the option tables.
engine::LoadOptions& SetupLoadOptions();

}  // namespace velk::boot
