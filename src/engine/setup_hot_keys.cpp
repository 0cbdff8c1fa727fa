#include "engine/setup_hot_keys.h"

#include "base/keys.h"

namespace velk::engine {
namespace {

std::span<const SetupHotKeyEntry> hot_key_table;

}  // namespace

void ConnectSetupHotKeyTable(std::span<const SetupHotKeyEntry> table) { hot_key_table = table; }

std::span<const SetupHotKeyEntry> SetupHotKeyTable() { return hot_key_table; }

bool DispatchSetupHotKey(const efi::KeyRecord& key) {
  for (const SetupHotKeyEntry& row : hot_key_table) {
    if (MatchKey(key, row.key)) row.handler();
  }
  return false;
}

}  // namespace velk::engine
