// The function keys that act anywhere in setup. Their handlers are the front-end's, so the driver supplies the table.
#pragma once

#include <span>

#include "uefi/board/key_code.h"

namespace velk::engine {

struct SetupHotKeyEntry {
  efi::KeyEntry key;
  void (*handler)();
  uint64_t flag;  // Text-mode hot keys copy it; nothing acts on it.
};
static_assert(sizeof(SetupHotKeyEntry) == 24);

// The table must outlive its use. It is empty until it is connected.
void ConnectSetupHotKeyTable(std::span<const SetupHotKeyEntry> table);
std::span<const SetupHotKeyEntry> SetupHotKeyTable();

// Runs the handler of every row that matches. Always false: the key stays available to the caller.
bool DispatchSetupHotKey(const efi::KeyRecord& key);

}  // namespace velk::engine
