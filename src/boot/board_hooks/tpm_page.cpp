#include "boot/board_hooks/tpm_page.h"

#include <algorithm>

#include "boot/board_setup.h"
#include "engine/variables/variable_cache.h"
#include "platform/hardware.h"
#include "platform/protocols.h"
#include "platform/variables.h"
#include "uefi/board/board_services.h"

namespace velk::boot {
namespace {

constexpr VariableId kActiveBanks{u"PCRBitmap", "70FFF0FF-A543-45B9-8BE3-1BDB90412080"_guid};
constexpr efi::PhysicalAddress kTpmAccessRegister = 0xFED40000;
constexpr uint8_t kNobodyAnswers = 0xFF;

namespace fields = setup_fields;

// A byte of a field of "Setup", counted from the field's start.
struct SetupByte {
  SetupField field;
  size_t index;

  constexpr size_t offset() const { return field.offset + index; }
};

constexpr SetupByte kTpmMissing{fields::kTpmMoreStates, 4};

// Each takes a byte of the TPM's state.
struct StateByte {
  SetupByte setting;
  size_t source;
};
constexpr StateByte kStateBytes[] = {
    {{fields::kTpmMoreStates, 6}, 19}, {{fields::kTpmMoreStates, 3}, 3},  {{fields::kTpmStates, 0}, 4},
    {{fields::kTpmMoreStates, 2}, 8},  {{fields::kTpmStates, 1}, 9},      {{fields::kTpmStates, 2}, 10},
    {{fields::kTpmStates, 3}, 11},     {{fields::kTpmMoreStates, 0}, 12}, {{fields::kTpmMoreStates, 1}, 13},
    {{fields::kTpmMoreStates, 5}, 14}, {{fields::kTpmLastState, 0}, 23},
};
static_assert(std::ranges::all_of(kStateBytes, [](const StateByte& byte) {
  return byte.setting.index < byte.setting.field.size && byte.setting.offset() != kTpmMissing.offset();
}));

// A bank's setting holds the bank's own bit.
constexpr size_t kBankCount = 5;
static_assert(fields::kTpmActiveBanks.size == kBankCount && fields::kTpmSupportedBanks.size == kBankCount);

void WriteSetting(size_t offset, uint8_t value) {
  Ignore(engine::WriteCached(engine::kSetupVariable, offset, value),
         "the bytes lie inside the board's Setup: only a missing Setup fails, and then nothing of it is saved");
}

void WriteBanks(SetupField field, size_t count, uint32_t banks) {
  for (size_t bank = 0; bank < count; ++bank) WriteSetting(field.offset + bank, banks & 1U << bank);
}

// The last bank's setting is the exception: it holds 1.
void WriteSupportedBanks(uint32_t banks) {
  constexpr size_t kLastBank = kBankCount - 1;
  WriteBanks(fields::kTpmSupportedBanks, kLastBank, banks);
  WriteSetting(fields::kTpmSupportedBanks.offset + kLastBank, banks >> kLastBank & 1);
}

bool IsExpectedTpmMissing() {
  return ReadCurrentByte<fields::kTpmDevice>().value_or(0) != 0 && ReadRegister8(kTpmAccessRegister) == kNobodyAnswers;
}

}  // namespace

void RestorePcrBankSettings() {
  const auto* tpm = FindProtocol<efi::TpmInformationProtocol>();
  if (!tpm) return;
  for (const auto [setting, source] : kStateBytes) WriteSetting(setting.offset(), tpm->state[source]);
  WriteSetting(kTpmMissing.offset(), IsExpectedTpmMissing());
  if (const auto banks = ReadAt<uint8_t>(ReadVariable(kActiveBanks).value_or({}), 0)) {
    WriteBanks(fields::kTpmActiveBanks, kBankCount, *banks);
  }
  WriteSupportedBanks(tpm->supported_banks);
}

}  // namespace velk::boot
