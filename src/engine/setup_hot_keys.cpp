/*
 * Keeps only a span of the connected table, so its rows must outlive their use; a key runs the
 * handler of each matching row, in table order.
 */
#include "engine/setup_hot_keys.h"

#include "base/keys.h"
#include "engine/engine_state.h"

namespace velk::engine {

void ConnectSetupHotKeyTable(std::span<const SetupHotKeyEntry> table) { Engine().tables.hot_keys = table; }

std::span<const SetupHotKeyEntry> SetupHotKeyTable() { return Engine().tables.hot_keys; }

bool DispatchSetupHotKey(const efi::KeyRecord& key) {
  for (const SetupHotKeyEntry& row : SetupHotKeyTable()) {
    if (MatchKey(key, row.key)) row.handler();
  }
  return false;
}

}  // namespace velk::engine
