// What easy mode decides on its own, apart from its widgets: the steps of the tuning arrows, the choices of the memory
// profile, and where a dragged boot priority goes in the boot order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "uefi/board/memory_profile.h"
#include "uefi/hii.h"

namespace velk::frontend {

// The arrows go round every level but the last, which only a change of the settings reaches. On some processors the
// first level is not offered either.
struct TuningSteps {
  uint8_t levels = 0;
  bool skips_first = false;
};

uint8_t NextTuningLevel(uint8_t level, TuningSteps steps);
uint8_t PreviousTuningLevel(uint8_t level, TuningSteps steps);

// The entries of the memory-profile list, which always ends with "Disabled", and the one that is chosen. Without the
// protocol, or for a kind of support that it does not know, only "Disabled" is offered.
struct MemoryProfileChoices {
  std::vector<efi::StringId> entries;
  size_t current = 0;

  size_t disabled() const { return entries.size() - 1; }
};

MemoryProfileChoices ListMemoryProfiles(const efi::MemoryProfileProtocol* protocol);

// The boot order with the `shown` options put in the order in which they were dropped, each in one of the places that
// the shown options held; every other entry keeps its place. Nothing when `dropped` is not an arrangement of `shown`.
std::optional<std::vector<uint16_t>> ArrangeBootOrder(std::span<const uint16_t> order, std::span<const uint16_t> shown,
                                                      std::span<const uint16_t> dropped);

}  // namespace velk::frontend
