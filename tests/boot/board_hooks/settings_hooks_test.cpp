// The handlers that work on the cached settings.
#include <gmock/gmock.h>

#include "boot/board_hooks/cpu_setup.h"
#include "boot/board_hooks/save_hooks.h"
#include "boot/board_hooks/tpm_page.h"
#include "boot/board_setup.h"
#include "boot/setup_data_fixture.h"
#include "engine/forms/board_forms.h"
#include "engine/settings/save.h"
#include "platform/default_variables.h"
#include "platform/protocols.h"
#include "uefi/board/board_services.h"
#include "uefi/board/event_groups.h"

namespace velk::boot {
namespace {

using testing::ElementsAre;

class SettingsHooksTest : public SetupDataTest {
 protected:
  std::span<uint8_t> CacheSetup(uint8_t fill, size_t size = sizeof(BoardSetup)) {
    return {reinterpret_cast<uint8_t*>(Cache(kBoardSetup, sim::ByteVector(size, std::byte{fill})).data()), size};
  }

  void CacheSecureBoot(uint8_t on) { Cache({u"SecureBootSetup", engine::kBoardFormSet}, BytesOf(on)); }
  static void Save() { SignalEventGroup(efi::kBeforeSaveGroup); }
};

TEST_F(SettingsHooksTest, TheFirstSaveOfEachEntrySettlesTheLegacySupport) {
  const auto setup = CacheSetup(9);
  PrepareSetupSaveHook(startup);
  setup[436] = 2;
  Save();
  EXPECT_THAT(setup.subspan(436, 12), ElementsAre(2, 2, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9));
  setup[436] = 0;
  Save();
  EXPECT_EQ(setup[437], 2) << "only the first save of an entry";

  PrepareSetupSaveHook(startup);
  Save();
  EXPECT_THAT(setup.subspan(436, 12), ElementsAre(0, 1, 9, 9, 9, 9, 0, 5, 5, 2, 5, 9));

  CacheSecureBoot(1);
  PrepareSetupSaveHook(startup);
  Save();
  EXPECT_EQ(setup[437], 2);

  machine.variables.Set({u"ForceCsmEnable", kBoardSetupGuid}, BytesOf(uint8_t{0}));
  PrepareSetupSaveHook(startup);
  Save();
  EXPECT_EQ(setup[437], 1);

  const auto too_short = CacheSetup(0, 446);
  PrepareSetupSaveHook(startup);
  Save();
  EXPECT_THAT(too_short, testing::Each(0));
}

TEST_F(SettingsHooksTest, SwitchingLegacySupportOnDropsTheDefaultOrders) {
  BoardSetup stored{};
  stored[437] = 2;
  machine.variables.Set(kBoardSetup, BytesOf(stored));
  machine.variables.Set(kDefaultBootOrder, BytesOf(uint16_t{1}));
  const auto setup = CacheSetup(2);
  PrepareSetupSaveHook(startup);
  Save();
  EXPECT_TRUE(machine.variables.Find(kDefaultBootOrder));
  setup[436] = 1;
  PrepareSetupSaveHook(startup);
  Save();
  EXPECT_FALSE(machine.variables.Find(kDefaultBootOrder));
}

TEST_F(SettingsHooksTest, CountsSavesAndReportsACountThatCouldNotBeStored) {
  EXPECT_EQ(IncrementSetupUpdateCount(), Status::kSuccess);
  EXPECT_EQ(IncrementSetupUpdateCount(), Status::kSuccess);
  machine.variables.write_failure.FailCall(0);
  EXPECT_TRUE(Failed(IncrementSetupUpdateCount()));
  EXPECT_EQ(*ReadVariableAs<uint32_t>({u"SetUpdateCountVar", "81C76078-BFDE-4368-9790-570914C01A65"_guid}), 2u);
}

TEST_F(SettingsHooksTest, TheTpmStateReturnsToItsSettings) {
  const auto setup = CacheSetup(99);
  RestorePcrBankSettings();
  EXPECT_THAT(setup, testing::Each(99));

  efi::TpmInformationProtocol tpm{.supported_banks = 0b11010};
  for (uint8_t index = 0; uint8_t& state : tpm.state) state = 100 + index++;
  ASSERT_TRUE(InstallProtocol(tpm));
  machine.hardware.registers[0xFED40000] = 0xFF;
  RestorePcrBankSettings();
  EXPECT_THAT(setup.subspan(9, 17),
              ElementsAre(104, 109, 110, 111, 99, 112, 113, 108, 103, 1, 114, 119, 99, 99, 99, 99, 123));
  EXPECT_THAT(setup.subspan(28, 10), ElementsAre(99, 99, 99, 99, 99, 0, 2, 0, 8, 1));

  machine.variables.Set({u"PCRBitmap", "70FFF0FF-A543-45B9-8BE3-1BDB90412080"_guid},
                        BytesOf(std::array<uint8_t, 20>{0b10110}));
  RestorePcrBankSettings();
  EXPECT_THAT(setup.subspan(28, 5), ElementsAre(0, 2, 4, 0, 16));
}

TEST_F(SettingsHooksTest, OnlyTheProcessorsOwnHandlerCopiesItsSetupData) {
  Cache({u"AmdSetup", "3A997502-647A-4C82-998E-52EF9486A247"_guid}, BytesOf(uint32_t{7}));
  machine.hardware.cpuid[0x80000001] = {.eax = 0x00810F81, .ebx = 1U << 28};
  EXPECT_EQ(GetCpuGeneration(), CpuGeneration::kUnknown);
  machine.hardware.cpuid[0x80000001].ebx = 2U << 28;
  CacheCpuSetupVariable(startup);
  CacheCpuSetupVariable2(startup);
  EXPECT_FALSE(startup.cpu_setup_at_setup_start.contains(CpuGeneration::kSecond));
  EXPECT_EQ(LoadUnsigned(startup.cpu_setup_at_setup_start[CpuGeneration::kThird]), 7u);
}

}  // namespace
}  // namespace velk::boot
