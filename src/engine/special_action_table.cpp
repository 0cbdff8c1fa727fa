#include "engine/special_action_table.h"

#include <algorithm>
#include <utility>

namespace velk::engine {
namespace {

std::span<const SpecialControlActionRow> action_table;

}  // namespace

void ConnectSpecialControlActionTable(std::span<const SpecialControlActionRow> table) { action_table = table; }

std::span<const SpecialControlActionRow> SpecialControlActionTable() { return action_table; }

bool RunSpecialControlActionHandler(uint16_t target) {
  const auto row = std::ranges::find(action_table, target, [](auto& entry) { return std::to_underlying(entry.code); });
  if (row == action_table.end()) return false;
  row->handler();
  return true;
}

}  // namespace velk::engine
