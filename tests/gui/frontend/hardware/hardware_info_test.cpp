#include "gui/frontend/hardware/hardware_info.h"

#include "engine/variables/save.h"
#include "gui/frontend/hardware/fan_control.h"
#include "gui/frontend/hardware/hardware_fixture.h"
#include "gui/frontend/hardware/register_readout.h"
#include "gui/frontend/hardware/storage_list.h"
#include "gui/frontend/hardware/tuning_preset.h"
#include "platform/protocols.h"
#include "uefi/board/board_config.h"
#include "uefi/board/readings.h"

namespace velk::frontend {
namespace {

using enum SystemInfo;

constexpr VariableId kSetup{u"Setup", boot::kBoardSetupGuid};

int32_t reading = 0;
int32_t EFIAPI Read(efi::Sensor) { return reading; }

TEST_F(HardwareTest, ABareBoardGivesZerosAndKeepsItsRegistersUntouched) {
  InitHardwareInfo();
  SetFanHeaderMode(kChassisFan1Header, gui::FanHeaderType::kDc);
  ApplyFanProfile(kChassisFan1Header, gui::FanProfile::kManual, {}, gui::FanHeaderType::kDc, true);
  SetTuningPreset(TuningPreset::kOptimal);
  RefreshTuningPreset();
  EXPECT_FALSE(GetSystemInfoText(kProcessorSpeed));
  EXPECT_FALSE(IsRegisterReadoutKey(2038));
  EXPECT_EQ(GetRegisterReadoutText(2038, kChannelAColumn), u"");
  EXPECT_EQ(GetRegisterReadoutText(1862, kVoltageColumn), u"0.000V");
  EXPECT_EQ(GetDimmText(3), u"\x1B[;37;mDIMM_B2: \x1B[;45;m");
  EXPECT_FALSE(GetDimmText(4));
  EXPECT_EQ(GetHardwareRecord(6)->value, u"\x1B[;45;mN/A");
  EXPECT_FALSE(GetHardwareRecord(7));
  EXPECT_THAT(hardware.accesses, testing::IsEmpty());
  EXPECT_FALSE(engine::ResetNeeded());
}

TEST_F(HardwareTest, ReadingsAreFormattedAndMarkedOutsideTheirRange) {
  Cache(kSetup, 454);
  Cache(kFanSettingsVariable, 54)[offsetof(FanSettings, low_limit)] = std::byte{5};
  efi::SensorsProtocol sensors{Read, Read, Read};
  efi::ClocksProtocol clocks{};
  ASSERT_TRUE(InstallProtocol(sensors) && InstallProtocol(clocks));
  const struct {
    SystemInfo item;
    int32_t value;
    std::u16string_view text;
  } cases[] = {
      {kRail3V3, 3630, u"3.630 V"},
      {kRail3V3, 3631, u"\x1B[;42;m3.631 V"},
      {kRail12V, 10799, u"\x1B[;42;m10.799 V"},
      {kCpuTemperature, 849, u"84°C"},
      {kCpuTemperature, 850, u"\x1B[;42;m85°C"},
      {kCpuFan, 600, u"\x1B[;42;m600 RPM"},
      {kCpuFan, 601, u"601 RPM"},
      {kChassisFan1, 50, u"50 RPM"},
      {kChassisFan1, 0, u"\x1B[;37;mN/A"},
      {kRatio, 40000, u"40x"},
      {kRatio, 36050, u"36.05x"},
      {kRatio, 0, u"0x"},
      {kProcessorName, 0, u" "},
  };
  for (const auto& row : cases) {
    clocks.ratio_thousandths = reading = row.value;
    EXPECT_EQ(GetSystemInfoText(row.item)->text, row.text);
  }
  EXPECT_FALSE(GetSystemInfoText(SystemInfo{19}));
}

efi::ProcessorRecord processor;

Status EFIAPI GetProcessor(efi::ProcessorInfoProtocol*, size_t, const efi::ProcessorRecord** record) {
  *record = &processor;
  return Status::kSuccess;
}
Status EFIAPI GetWordyModule(size_t, efi::MemoryModuleRecord* record) {
  record->vendor.fill(u'v');
  record->size_mb = record->speed_mhz = UINT32_MAX;
  return Status::kSuccess;
}

TEST_F(HardwareTest, LongNames) {
  Cache(kSetup, 454);
  Cache(kFanSettingsVariable, 54);
  efi::ProcessorInfoProtocol info{GetProcessor};
  efi::MemoryModulesProtocol modules{GetWordyModule};
  ASSERT_TRUE(InstallProtocol(info) && InstallProtocol(modules));
  processor.name = "A processor whose name runs past the end";
  EXPECT_EQ(GetSystemInfoText(kProcessorName)->text, u"A processor whose name runs past the\nend");
  processor.name = "OneProcessorWhoseNameHasNoBlankUntilItIs over";
  EXPECT_EQ(GetSystemInfoText(kProcessorName)->text, Widen(processor.name));
  EXPECT_EQ(GetDimmText(0)->size(), 80U);
}

TEST_F(HardwareTest, ThePresetLeadsItsSettingsUntilSomebodyElseChangesThem) {
  Cache(kSetup, 454);
  const MutableBytes settings =
      Cache({u"VARSTORE_OCMR_SETTINGS_NAME", "C05FBA7D-7A92-49E0-BCEE-233B14DCA803"_guid}, 96);
  SetTuningPreset(TuningPreset::kPowerSaving);
  EXPECT_FALSE(engine::ResetNeeded());
  SetTuningPreset(TuningPreset::kOptimal);
  EXPECT_TRUE(engine::ResetNeeded() && settings[15] == std::byte{1} && settings[20] == std::byte{0});

  settings[15] = std::byte{0};
  ReloadTuningPreset();
  RefreshTuningPreset();
  EXPECT_EQ(*GetTuningPreset(), TuningPreset::kOptimal);
  settings[20] = std::byte{1};
  RefreshTuningPreset();
  EXPECT_EQ(*GetTuningPreset(), TuningPreset::kCustomised);
}

uint8_t family_code = 0;

Status EFIAPI ReadFamilyCode(efi::BoardConfigProtocol*, uint32_t, uint8_t* value) {
  *value = family_code;
  return Status::kSuccess;
}

class ReadoutTest : public HardwareTest {
 protected:
  ReadoutTest() {
    Ignore(InstallProtocol(config_), "the fixture's own set-up; the checks that follow show when it went wrong");
  }

  efi::BoardConfigProtocol config_{.ReadByte = ReadFamilyCode};
};

TEST_F(ReadoutTest, TheFamilyDecidesWhichControllerIsChannelA) {
  std::map<uint64_t, uint64_t> network{{0x150200, 40}, {0x150204, 38 << 8}};
  hardware.on_access = [&](auto&) { hardware.registers[0xF80000BC] = network[hardware.registers[0xF80000B8]]; };
  for (const auto& [code, column] : {std::pair{2, kChannelAColumn}, {3, kChannelBColumn}, {0x85, kChannelAColumn}}) {
    family_code = code;
    EXPECT_EQ(IsRegisterReadoutKey(2044), ReadoutKind::kTiming);
    EXPECT_EQ(GetRegisterReadoutText(2044, column), u"   38");
    EXPECT_EQ(GetRegisterReadoutText(2044, 1 - column), u"");
  }
  EXPECT_EQ(IsRegisterReadoutKey(1978), ReadoutKind::kVoltage);
  EXPECT_FALSE(IsRegisterReadoutKey(2106));
}

TEST_F(ReadoutTest, TheFirstFamilyHasSpecialAndIndexedFields) {
  family_code = 1;
  hardware.registers = {{0xF80C2048, 1}, {0xF80C2094, 1 << 20}, {0xF80C22A0, 7 << 16 | 5}, {0xF80C209C, 49}};
  EXPECT_EQ(IsRegisterReadoutKey(2112), ReadoutKind::kTiming);
  EXPECT_EQ(GetRegisterReadoutText(2106, kChannelAColumn), u"    2");
  EXPECT_EQ(GetRegisterReadoutText(2050, kChannelAColumn), u"    5");
  EXPECT_EQ(GetRegisterReadoutText(2050, kChannelBColumn), u"    7");
  EXPECT_EQ(hardware.registers[0xF80C110C], 1U);
  EXPECT_EQ(GetRegisterReadoutText(2112, kChannelAColumn), u"    0") << "the controller never answers";
  hardware.on_access = [&](auto&) { hardware.registers[0xF80C2098] |= 1U << 31; };
  EXPECT_EQ(GetRegisterReadoutText(2112, kChannelAColumn), u" 53.3");
}

}  // namespace
}  // namespace velk::frontend
