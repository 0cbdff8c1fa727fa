#include "boot/board_hooks/tpm_page.h"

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

// Offsets into "Setup". The banks take one byte each.
constexpr size_t kTpmMissing = 18;
constexpr size_t kFirstActiveBank = 28;
constexpr size_t kFirstSupportedBank = 33;
constexpr size_t kTpmExpected = 40;
constexpr size_t kBankCount = 5;

struct StateByte {
  size_t setting;
  size_t source;
};
constexpr StateByte kStateBytes[] = {{20, 19}, {17, 3},  {9, 4},   {16, 8},  {10, 9}, {11, 10},
                                     {12, 11}, {14, 12}, {15, 13}, {19, 14}, {25, 23}};

void WriteSetting(size_t offset, uint8_t value) {
  Ignore(engine::WriteCached(engine::kSetupVariable, offset, value),
         "the bytes lie inside the board's Setup: only a missing Setup fails, and then nothing of it is saved");
}

// A bank's setting holds the bank's own bit.
void WriteBanks(size_t first_setting, size_t count, uint32_t banks) {
  for (size_t bank = 0; bank < count; ++bank) WriteSetting(first_setting + bank, banks & 1U << bank);
}

// The last bank's setting is the exception: it holds 1.
void WriteSupportedBanks(uint32_t banks) {
  constexpr size_t kLastBank = kBankCount - 1;
  WriteBanks(kFirstSupportedBank, kLastBank, banks);
  WriteSetting(kFirstSupportedBank + kLastBank, banks >> kLastBank & 1);
}

bool IsExpectedTpmMissing() {
  return engine::ReadCached<uint8_t>(engine::kSetupVariable, kTpmExpected).value_or(0) != 0 &&
         ReadRegister8(kTpmAccessRegister) == kNobodyAnswers;
}

}  // namespace

void RestorePcrBankSettings() {
  const auto* tpm = FindProtocol<efi::TpmInformationProtocol>();
  if (!tpm) return;
  for (const auto [setting, source] : kStateBytes) WriteSetting(setting, tpm->state[source]);
  WriteSetting(kTpmMissing, IsExpectedTpmMissing());
  if (const auto banks = ReadAt<uint8_t>(ReadVariable(kActiveBanks).value_or({}), 0)) {
    WriteBanks(kFirstActiveBank, kBankCount, *banks);
  }
  WriteSupportedBanks(tpm->supported_banks);
}

}  // namespace velk::boot
