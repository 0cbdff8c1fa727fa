// "Setup", the variable that holds most of the board's settings, and the only bytes of it that the driver reads or
// writes by their place. The resource compiler reads this file: a board's forms build only when "Setup" has this GUID
// and size, a question named after a field (fast_boot for kFastBoot) sits at that field with that width, and no other
// question of "Setup" overlaps a field. Keep each field on one line in this form.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/variables/variable_cache.h"
#include "platform/variables.h"

namespace velk::boot {

inline constexpr Guid kBoardSetupGuid = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;
inline constexpr VariableId kBoardSetup{u"Setup", kBoardSetupGuid};
inline constexpr size_t kBoardSetupSize = 454;

struct SetupField {
  size_t offset;
  size_t size;

  constexpr size_t end() const { return offset + size; }
};

namespace setup_fields {

// The start-up flow and its error prompt.
inline constexpr SetupField kFastBoot{4, 1};
inline constexpr SetupField kBootAfterPowerLoss{5, 1};
inline constexpr SetupField kErrorCode{363, 1};
inline constexpr SetupField kHaltOnError{364, 1};

// The TPM page, which setup fills from the TPM's own state at every entry.
inline constexpr SetupField kTpmStates{9, 4};
inline constexpr SetupField kTpmMoreStates{14, 7};
inline constexpr SetupField kTpmLastState{25, 1};
inline constexpr SetupField kTpmActiveBanks{28, 5};
inline constexpr SetupField kTpmSupportedBanks{33, 5};
inline constexpr SetupField kTpmDevice{40, 1};

// Legacy support, which a save settles; the other four bytes between them are carried along unchanged.
inline constexpr SetupField kLaunchCsm{436, 1};
inline constexpr SetupField kCsmInEffect{437, 1};
inline constexpr SetupField kBootDeviceKinds{442, 1};
inline constexpr SetupField kNetworkRom{443, 1};
inline constexpr SetupField kStorageRom{444, 1};
inline constexpr SetupField kVideoRom{445, 1};
inline constexpr SetupField kOtherRom{446, 1};

// The SATA controller setting, which is 1 while the controller is off.
inline constexpr SetupField kSataController{250, 1};

// Graphical setup.
inline constexpr SetupField kSetupStartMode{450, 1};
inline constexpr SetupField kTuningPreset{451, 1};
inline constexpr SetupField kSetupAnimation{452, 1};

}  // namespace setup_fields

using BoardSetup = std::array<uint8_t, kBoardSetupSize>;

// As it is stored, without setup's edits.
inline Result<BoardSetup> ReadBoardSetup() { return ReadAt<BoardSetup>(TRY(ReadVariable(kBoardSetup)), 0); }

// A one-byte field of a stored "Setup".
template <SetupField kField>
uint8_t ByteOf(const BoardSetup& setup) {
  static_assert(kField.size == 1);
  return setup[kField.offset];
}

// A one-byte field as setup has it now, with the user's edits.
template <SetupField kField>
Result<uint8_t> ReadCurrentByte() {
  static_assert(kField.size == 1);
  return engine::ReadCached<uint8_t>(engine::kSetupVariable, kField.offset);
}

}  // namespace velk::boot
