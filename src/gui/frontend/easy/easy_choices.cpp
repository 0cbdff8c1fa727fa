/*
 * Works out easy mode's choices from plain values: the next tuning level, the list of memory
 * profiles and a rearranged boot order.
 */
#include "gui/frontend/easy/easy_choices.h"

#include <algorithm>

#include "resources/string_ids.h"

namespace velk::frontend {
namespace {

using efi::MemoryProfiles;

// The highest level that the arrows reach.
uint8_t LastSteppedLevel(TuningSteps steps) { return steps.levels >= 2 ? static_cast<uint8_t>(steps.levels - 2) : 0; }

uint8_t SkipFirst(uint8_t level, uint8_t instead, TuningSteps steps) {
  return steps.skips_first && level == 0 ? instead : level;
}

}  // namespace

// With four levels the arrows reach 0 to 2: 2 is followed by 0, or by 1 where the first is
// skipped, and level 3 goes the same way. With two levels or fewer the result is 0 even then.
uint8_t NextTuningLevel(uint8_t level, TuningSteps steps) {
  const uint8_t next = level >= LastSteppedLevel(steps) ? 0 : static_cast<uint8_t>(level + 1);
  return SkipFirst(next, std::min<uint8_t>(1, LastSteppedLevel(steps)), steps);
}

uint8_t PreviousTuningLevel(uint8_t level, TuningSteps steps) {
  const uint8_t last = LastSteppedLevel(steps);
  const uint8_t previous = level == 0 || level > last ? last : static_cast<uint8_t>(level - 1);
  return SkipFirst(previous, last, steps);
}

MemoryProfileChoices ListMemoryProfiles(const efi::MemoryProfileProtocol* protocol) {
  MemoryProfileChoices choices;
  const MemoryProfiles support = protocol ? protocol->GetSupportType() : MemoryProfiles::kNone;
  if (support == MemoryProfiles::kFirst || support == MemoryProfiles::kBoth)
    choices.entries.push_back(strings::kMemoryProfile1);
  if (support == MemoryProfiles::kSecond || support == MemoryProfiles::kBoth)
    choices.entries.push_back(strings::kMemoryProfile2);
  choices.entries.push_back(strings::kDisabled);
  // More than one entry means that the protocol reported support, so it is not null here.
  const uint8_t selection =
      choices.entries.size() > 1 ? protocol->GetSelection() : efi::MemoryProfileProtocol::kDisabled;
  choices.current = selection < choices.disabled() ? selection : choices.disabled();
  return choices;
}

std::optional<std::vector<uint16_t>> ArrangeBootOrder(std::span<const uint16_t> order, std::span<const uint16_t> shown,
                                                      std::span<const uint16_t> dropped) {
  if (!std::ranges::is_permutation(shown, dropped)) return std::nullopt;
  std::vector<uint16_t> arranged(order.begin(), order.end());
  auto next = dropped.begin();
  for (uint16_t& entry : arranged) {
    // Order {5, 3, 7, 1} with {5, 7} shown and {7, 5} dropped becomes {7, 3, 5, 1}. The test
    // against the end matters when `order` holds a shown option twice.
    if (next != dropped.end() && std::ranges::contains(shown, entry)) entry = *next++;
  }
  return arranged;
}

}  // namespace velk::frontend
