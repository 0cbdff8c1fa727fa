#include "engine/special_action_table.h"

#include <algorithm>
#include <utility>

#include "engine/engine_state.h"

namespace velk::engine {

void ConnectSpecialControlActionTable(std::span<const SpecialControlActionRow> table) {
  Engine().tables.special_actions = table;
}

std::span<const SpecialControlActionRow> SpecialControlActionTable() { return Engine().tables.special_actions; }

bool RunSpecialControlActionHandler(uint16_t target) {
  const std::span<const SpecialControlActionRow> table = SpecialControlActionTable();
  const auto row = std::ranges::find(table, target, [](auto& entry) { return std::to_underlying(entry.code); });
  if (row == table.end()) return false;
  row->handler();
  return true;
}

}  // namespace velk::engine
