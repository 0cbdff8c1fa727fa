// The actions that a board's exit and tool items can stand for. Their handlers are the front-end's, so the driver
// supplies the table.
#pragma once

#include <cstdint>
#include <span>

namespace velk::engine {

// The value with which such an item's condition compares its variable.
enum class SpecialControlAction : uint8_t {
  kSaveAndExit = 1,
  kExitWithoutSaving = 2,
  kSaveChanges = 3,
  kLoadPrevious = 4,
  kLoadDefaults = 5,
  kSaveUserDefaults = 6,
  kRestoreUserDefaults = 7,
  kShowSavePage = 9,
  kResetWithoutSaving = 10,
  kUpdateFirmware = 0x27,
};

struct SpecialControlActionRow {
  SpecialControlAction code;
  void (*handler)();
};

// The table must outlive its use. It is empty until it is connected.
void ConnectSpecialControlActionTable(std::span<const SpecialControlActionRow> table);
std::span<const SpecialControlActionRow> SpecialControlActionTable();

// Runs the handler of the first row whose code is `target`; false when there is none.
bool RunSpecialControlActionHandler(uint16_t target);

}  // namespace velk::engine
