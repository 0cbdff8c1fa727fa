/*
 * Checks the texts that the hardware pages show for sensors, memory, timings and the tuning
 * preset. Each test starts from a firmware without board protocols and adds only the caches and
 * fake drivers it needs, so the first one shows what is left when there are none. The fakes answer
 * from variables in this namespace, which a test changes between calls to see the text follow.
 * Register accesses are recorded by the simulator, which lets a test prove that none took place.
 */
#include "gui/frontend/hardware/hardware_info.h"

#include "engine/settings/save.h"
#include "gui/frontend/hardware/fan_control.h"
#include "gui/frontend/hardware/hardware_fixture.h"
#include "gui/frontend/hardware/register_readout.h"
#include "gui/frontend/hardware/storage_list.h"
#include "gui/frontend/hardware/tuning_preset.h"
#include "platform/protocols.h"
#include "uefi/board/memory_controller.h"
#include "uefi/board/readings.h"

namespace velk::frontend {
namespace {

using enum SystemInfo;

constexpr VariableId kSetup = boot::kBoardSetup;

// The one value that all three sensor functions return, whichever sensor is asked for.
int32_t reading = 0;
int32_t EFIAPI Read(efi::Sensor) { return reading; }

TEST_F(HardwareTest, ABareBoardGivesZerosAndKeepsItsRegistersUntouched) {
  InitHardwareInfo();
  // None of these setters finds a driver or a cached variable here, and each must return without
  // touching a register or asking for a reset.
  SetFanHeaderMode(kChassisFan1Header, gui::FanHeaderType::kDc);
  ApplyFanProfile(kChassisFan1Header, gui::FanProfile::kManual, {}, gui::FanHeaderType::kDc, true);
  SetTuningPreset(TuningPreset::kOptimal);
  RefreshTuningPreset();
  EXPECT_FALSE(GetSystemInfoText(kProcessorSpeed));
  EXPECT_FALSE(IsRegisterReadoutKey(2038));
  EXPECT_EQ(GetRegisterReadoutText(2038, kChannelAColumn), u"");
  EXPECT_EQ(GetRegisterReadoutText(1862, kVoltageColumn), u"0.000V");
  // There are four memory slots, 0 to 3. An empty slot still has its label, while index 4 gives no
  // text at all.
  EXPECT_EQ(GetDimmText(3), u"\x1B[;37;mDIMM_B2: \x1B[;45;m");
  EXPECT_FALSE(GetDimmText(4));
  EXPECT_EQ(GetHardwareRecord(6)->value, u"\x1B[;45;mN/A");
  EXPECT_FALSE(GetHardwareRecord(7));
  EXPECT_THAT(hardware.accesses, testing::IsEmpty());
  EXPECT_FALSE(engine::ResetNeeded());
}

TEST_F(HardwareTest, ReadingsAreFormattedAndMarkedOutsideTheirRange) {
  Cache(kSetup, boot::kBoardSetupSize);
  // Only the first record, the processor fan's, gets a limit. That is why 600 RPM is marked for it
  // below while 50 RPM on a chassis fan is not.
  Cache(kFanSettingsVariable, 54)[offsetof(FanSettings, low_limit)] = std::byte{5};
  efi::SensorsProtocol sensors{Read, Read, Read};
  efi::ClocksProtocol clocks{};
  ASSERT_TRUE(InstallProtocol(sensors) && InstallProtocol(clocks));
  reading = 20000;
  // Read before the ranges are installed, so even 20 V on the 12 V rail stays unmarked.
  EXPECT_EQ(GetSystemInfoText(kRail12V)->text, u"20.000 V") << "a board without ranges has nothing marked";
  efi::NormalRangesProtocol ranges{
      .rail_3v3_millivolts = {3000, 3300}, .rail_12v_millivolts = {11000, 12500}, .cpu_degrees = {0, 69}};
  ASSERT_TRUE(InstallProtocol(ranges));
  // Voltages come in millivolts and temperatures in tenths of a degree. 699 is cut to 69 and still
  // lies within the range, whose ends are included; 700 is 70 and gets marked. Ratios come in
  // thousandths and lose their trailing zeros, so 36050 reads 36.05x.
  const struct {
    SystemInfo item;
    int32_t value;
    std::u16string_view text;
  } cases[] = {
      {kRail3V3, 3300, u"3.300 V"},
      {kRail3V3, 3301, u"\x1B[;42;m3.301 V"},
      {kRail12V, 10999, u"\x1B[;42;m10.999 V"},
      {kCpuTemperature, 699, u"69°C"},
      {kCpuTemperature, 700, u"\x1B[;42;m70°C"},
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
    // The value goes to both sources, as a row does not say whether its item is read from a sensor
    // or from the clocks.
    clocks.ratio_thousandths = reading = row.value;
    EXPECT_EQ(GetSystemInfoText(row.item)->text, row.text);
  }
  EXPECT_FALSE(GetSystemInfoText(SystemInfo{19}));
}

efi::ProcessorRecord processor;

// Hands out the shared record itself, so a new name is seen at the next call without installing
// the protocol again.
Status EFIAPI GetProcessor(efi::ProcessorInfoProtocol*, size_t, const efi::ProcessorRecord** record) {
  *record = &processor;
  return Status::kSuccess;
}
Status EFIAPI GetWordyModule(size_t, efi::MemoryModuleRecord* record) {
  // Fills the whole vendor field and leaves no terminator, and the largest numbers add the most
  // digits: the longest text a module can cause.
  record->vendor.fill(u'v');
  record->size_mb = record->speed_mhz = UINT32_MAX;
  return Status::kSuccess;
}

TEST_F(HardwareTest, LongNames) {
  Cache(kSetup, boot::kBoardSetupSize);
  Cache(kFanSettingsVariable, 54);
  efi::ProcessorInfoProtocol info{GetProcessor};
  efi::MemoryModulesProtocol modules{GetWordyModule};
  ASSERT_TRUE(InstallProtocol(info) && InstallProtocol(modules));
  processor.name = "A processor whose name runs past the end";
  // The 40 characters are too long for one line, so the last blank becomes the line break.
  EXPECT_EQ(GetSystemInfoText(kProcessorName)->text, u"A processor whose name runs past the\nend");
  processor.name = "OneProcessorWhoseNameHasNoBlankUntilItIs over";
  // The first blank comes only after 40 characters, too late to break at, so the name stays whole.
  EXPECT_EQ(GetSystemInfoText(kProcessorName)->text, Widen(processor.name));
  EXPECT_EQ(GetDimmText(0)->size(), 80U);
}

TEST_F(HardwareTest, ThePresetLeadsItsSettingsUntilSomebodyElseChangesThem) {
  Cache(kSetup, boot::kBoardSetupSize);
  const MutableBytes settings =
      Cache({u"VARSTORE_OCMR_SETTINGS_NAME", "C05FBA7D-7A92-49E0-BCEE-233B14DCA803"_guid}, 96);
  SetTuningPreset(TuningPreset::kPowerSaving);
  // The settings are all zero already, which is what power saving wants, so nothing changes and no
  // reset is needed.
  EXPECT_FALSE(engine::ResetNeeded());
  SetTuningPreset(TuningPreset::kOptimal);
  EXPECT_TRUE(engine::ResetNeeded() && settings[15] == std::byte{1} && settings[20] == std::byte{0});

  // Reloading after a change keeps the preset. The change to byte 20 below is followed by a
  // refresh alone, and that counts as somebody else's and turns the preset to kCustomised.
  settings[15] = std::byte{0};
  ReloadTuningPreset();
  RefreshTuningPreset();
  EXPECT_EQ(*GetTuningPreset(), TuningPreset::kOptimal);
  settings[20] = std::byte{1};
  RefreshTuningPreset();
  EXPECT_EQ(*GetTuningPreset(), TuningPreset::kCustomised);
}

std::array<uint16_t, 2> asked_channels{};

efi::Boolean EFIAPI IsOwnTiming(uint16_t key) { return key == 4242; }

Status EFIAPI ReadOwnTiming(uint16_t key, uint8_t channel, char16_t* text) {
  // Counts the reads of each channel; `at` throws on a channel other than the two.
  ++asked_channels.at(channel);
  const std::u16string_view timing = key == 4242 && channel == kChannelBColumn ? u"   27" : u"";
  *std::ranges::copy(timing, text).out = u'\0';
  return Status::kSuccess;
}

TEST_F(HardwareTest, TheBoardNamesItsMemoryAndReadsItsTimings) {
  Cache(kSetup, boot::kBoardSetupSize);
  Cache(kFanSettingsVariable, 54);
  efi::ClocksProtocol clocks{.memory_mhz = 6400, .memory_mb = 32768};
  efi::MemoryControllerProtocol controller{
      .memory_kind = "LPDDR5", .IsTiming = IsOwnTiming, .ReadTiming = ReadOwnTiming};
  ASSERT_TRUE(InstallProtocol(clocks));
  EXPECT_EQ(GetSystemInfoText(kMemorySummary)->text, u"32768 MB (6400MHz)");
  ASSERT_TRUE(InstallProtocol(controller));
  // The memory's kind appears as soon as the controller is there, so the earlier text was not
  // kept.
  EXPECT_EQ(GetSystemInfoText(kMemorySummary)->text, u"32768 MB (LPDDR5 6400MHz)");
  EXPECT_EQ(IsRegisterReadoutKey(4242), ReadoutKind::kTiming);
  EXPECT_FALSE(IsRegisterReadoutKey(2038)) << "the driver knows no timing of its own";
  EXPECT_EQ(IsRegisterReadoutKey(1978), ReadoutKind::kVoltage);
  EXPECT_EQ(GetRegisterReadoutText(4242, kChannelAColumn), u"");
  EXPECT_EQ(GetRegisterReadoutText(4242, kChannelBColumn), u"   27");
  // One read for each text on its own channel: asking what kind a key is reads no timing.
  EXPECT_EQ(asked_channels, (std::array<uint16_t, 2>{1, 1}));
  EXPECT_THAT(hardware.accesses, testing::IsEmpty());
}

}  // namespace
}  // namespace velk::frontend
