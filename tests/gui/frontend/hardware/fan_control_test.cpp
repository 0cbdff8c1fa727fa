/*
 * Runs the fan control against a logging register driver or the board's own simulated fans. The
 * fixture fills the cached settings and base curves first; InitFanControl then builds its records
 * from them, and ApplyFanProfile turns a profile into register writes and stored settings. Most
 * expectations are the exact sequence of those writes, so their order counts as well as their
 * values. Tests that need other settings must change them before InitFanControl runs.
 */
#include "gui/frontend/hardware/fan_control.h"

#include "board/hardware/fans.h"
#include "gui/frontend/hardware/hardware_fixture.h"
#include "platform/protocols.h"
#include "uefi/board/fans.h"

namespace velk::frontend {
namespace {

using gui::FanCurveSet;
using testing::ElementsAre;
using enum gui::FanHeaderType;
using enum gui::FanProfile;

// Each write as "bank:register=value ".
std::string writes;

// With every register reading as zero, the logged values hold only the bits that the fan control
// sets itself.
Status EFIAPI ReadZero(uint8_t, uint8_t, uint8_t* value) {
  *value = 0;
  return Status::kSuccess;
}
Status EFIAPI LogWrite(uint8_t bank, uint8_t index, uint8_t value) {
  writes += Narrow(Format(u"%d:%02X=%02X ", bank, index, value));
  return Status::kSuccess;
}

class FanControlTest : public HardwareTest {
 protected:
  FanControlTest() {
    FanBaseCurves curves{.turbo_lead = {{{0, 5, 8}, {0, 10}}}, .silent_lag = {{{0, 5, 5}, {0, 15}}}};
    // Each header gets the same two curves, the first for PWM and the second for DC. The duties
    // show which one was used: PWM starts at 51 (33 hex), DC at 153 (99 hex).
    curves.bases.fill({{{{20, 35, 50, 62, 70}, {51, 77, 128, 191}}, {{20, 40, 50, 62, 70}, {153, 166, 191, 224}}}});
    CopyBytes(base_curves_, BytesOf(curves));
    for (size_t header = 0; header < 3; ++header) Settings(header).control_mode = FanControlMode::kAutomatic;
  }

  // A view into the cached variable, not a copy: a test reads here what the fan control stored,
  // and what it writes here is what the fan control finds.
  FanSettings& Settings(size_t header) { return reinterpret_cast<FanSettings*>(dorla_.data())[header]; }
  void Start() {
    ASSERT_TRUE(InstallProtocol(controller_));
    ASSERT_EQ(InitFanControl(), Status::kSuccess);
  }
  // Clears the log first, so the result holds the writes of this one call.
  static std::string Apply(uint32_t header, gui::FanProfile profile, gui::FanHeaderType mode, FanCurveSet points = {},
                           bool fan_off = false) {
    writes.clear();
    ApplyFanProfile(header, profile, points, mode, fan_off);
    return writes;
  }

  MutableBytes dorla_ = Cache(kFanSettingsVariable, 54);
  MutableBytes base_curves_ = Cache(kFanBaseCurvesVariable, 74);
  efi::FanRegisterProtocol controller_{.Read = ReadZero, .Write = LogWrite};
};

// Slopes are in eighths of a duty step per degree, cut to whole numbers. Standard PWM rises from
// 51 to 77 between 20 and 35 degrees: 26 * 8 / 15 gives 13, or 0D. From there to full duty at 50
// degrees it is 178 * 8 / 15, or 94; the second slope register takes the 81 above the first, with
// the top bit set: D1. DC has a single slope: 102 * 8 / 20 gives 40, or 28 hex.
TEST_F(FanControlTest, EachPresetProgramsItsSequence) {
  Start();
  EXPECT_EQ(writes, "");
  const std::string end = "2:25=00 2:29=00 0:16=80 0:0A=80 0:0A=00 ";
  const struct {
    gui::FanProfile profile;
    gui::FanHeaderType mode;
    std::string writes;
  } cases[] = {
      {kStandard, kPwm, "2:21=00 0:68=80 0:69=14 0:6A=32 0:6B=33 0:6C=0D 0:6D=00 2:20=23 2:23=00 2:21=D1 " + end},
      {kSilent, kPwm, "2:21=00 0:68=80 0:69=14 0:6A=37 0:6B=33 0:6C=0A 0:6D=00 2:20=28 2:23=00 2:21=D4 " + end},
      {kTurbo, kPwm, "2:21=00 0:68=80 0:69=14 0:6A=2A 0:6B=33 0:6C=14 0:6D=00 2:20=1E 2:23=00 2:21=E2 " + end},
      {kStandard, kDc, "0:68=80 0:69=14 0:6A=28 0:6B=99 0:6C=28 0:6D=00 2:21=00 " + end},
      {kSilent, kDc, "0:68=80 0:69=14 0:6A=37 0:6B=99 0:6C=17 0:6D=00 2:21=00 " + end},
      {kTurbo, kDc, "0:68=80 0:69=14 0:6A=1E 0:6B=99 0:6C=51 0:6D=00 2:21=00 " + end},
      {kFullSpeed, kPwm, "0:68=80 0:6B=FF 2:21=00 2:25=00 2:29=00 "},
      {kFullSpeed, kDc, "0:68=80 0:6B=FF 2:21=00 2:25=00 2:29=00 "},
      {kStandard, kFixed, ""},
  };
  for (const auto& row : cases) EXPECT_EQ(Apply(kChassisFan1Header, row.profile, row.mode), row.writes);
  // Full speed changes the control mode but leaves the last preset, turbo, as the stored profile.
  // The kFixed row after it wrote nothing and stored nothing.
  EXPECT_EQ(Settings(1).control_mode, FanControlMode::kFullSpeed);
  EXPECT_EQ(Settings(1).profile, std::to_underlying(kTurbo));
  EXPECT_THAT(Apply(kCpuFanHeader, kStandard, kFixed), testing::StartsWith("2:11=00 0:60=80 0:61=14 0:62=32"));
}

TEST_F(FanControlTest, AManualCurveIsStoredAndProgrammed) {
  Start();
  SetFanHeaderMode(kChassisFan2Header, kDc);
  // The first slope is 20 duty steps over 20 degrees, so 8; the second is 120 over 30, so 32, and
  // the 24 above the first become 98 with the top bit. As the fan may stop, the last write is 1E,
  // the curve's 30 degrees, instead of 80.
  EXPECT_EQ(Apply(kChassisFan2Header, kManual, kDc, {{0, 30, 50, 80, 75}, {153, 100, 120, 240, 255}}, true),
            "2:31=00 0:71=1E 0:72=50 0:73=64 0:74=08 2:30=32 2:33=00 2:31=98 2:35=00 2:39=00 "
            "0:17=80 0:0A=80 0:0A=00 0:70=1E ");
  // Stored from the highest point down, with duties in per cent: 240 becomes 94 and 120 becomes
  // 47. The 80 degrees are stored as 75, although the register received 80.
  EXPECT_THAT(std::span(reinterpret_cast<const uint8_t*>(&Settings(2)), 16),
              ElementsAre(2, 3, 0, 0, 0, 75, 94, 0, 50, 0, 47, 0, 30, 0, 60, 1));

  // The second slope register can only add to the first slope. A curve that flattens therefore
  // gets one line from 30 to 70 degrees: 160 * 8 / 40 is 32, or 20 hex, with nothing added.
  const FanCurveSet flattening{{0, 30, 40, 70, 75}, {51, 60, 200, 220, 255}};
  EXPECT_THAT(Apply(kCpuFanHeader, kManual, kFixed, flattening), testing::HasSubstr("0:64=20 2:10=28 2:13=00 2:11=80"));
  // 204 duty steps over 5 degrees would need a slope of 326, so the field stops at its largest
  // value, 7F, below the top bit.
  const FanCurveSet steep{{0, 30, 35, 40, 75}, {51, 51, 51, 255, 255}};
  EXPECT_THAT(Apply(kCpuFanHeader, kManual, kFixed, steep), testing::HasSubstr("2:11=FF"));
}

TEST_F(FanControlTest, RecordsFollowTheSettingsTheDetectedModeAndTheCalibration) {
  Settings(0).control_mode = FanControlMode::kFullSpeed;
  Settings(1).upper_temperature = 90;
  Settings(1).upper_duty = 200;
  Settings(1).fan_off = 1;
  const std::array<uint8_t, 7> features{0, 0, 1};
  ASSERT_EQ(WriteVariable({u"SetupHWMFeatures", boot::kBoardSetupGuid}, efi::kPersistentRuntime, BytesOf(features)),
            Status::kSuccess);
  ASSERT_EQ(board::InstallFans(), Status::kSuccess);
  // The board's fans must be installed by now to answer the request, and InitFanControl must come
  // later to find the results.
  SignalEventGroup(efi::kFanCalibrationRequest);
  ASSERT_EQ(InitFanControl(), Status::kSuccess);

  const auto& [cpu, first, second] = FindProtocol<FanTableProtocol>()->records;
  EXPECT_TRUE(cpu.profile == kFullSpeed && cpu.header_type == kFixed);
  EXPECT_TRUE(first.header_type == kDc && first.fan_off);
  // The stored 90 degrees and 200 per cent come back as the limits, 75 and 255.
  EXPECT_EQ(first.manual, (FanCurveSet{{0, 0, 5, 75, 75}, {153, 0, 0, 255, 255}})) << "calibrated for the other mode";
  EXPECT_EQ(second.minimum_duty, DutyOfPercent(26));
}

TEST_F(FanControlTest, TheBoardsFansFollowTheProgrammedCurve) {
  ASSERT_EQ(board::InstallFans(), Status::kSuccess);
  ASSERT_EQ(InitFanControl(), Status::kSuccess);
  // Starting from zero means that even the silent profile must keep the fan turning.
  int32_t slower = 0;
  for (const auto profile : {kSilent, kStandard, kFullSpeed}) {
    Apply(kChassisFan1Header, profile, kPwm);
    EXPECT_GT(board::FanRpm(1, 44), slower);
    slower = board::FanRpm(1, 44);
  }
  // 44 degrees lie below the curve's 50, where a fan that is allowed to stop stands still.
  Apply(kChassisFan1Header, kManual, kDc, {{0, 50, 60, 70, 75}, {153, 153, 200, 255, 255}}, true);
  EXPECT_EQ(board::FanRpm(1, 44), 0);
}

TEST_F(FanControlTest, SwitchingAChassisHeaderChangesOnlyItsBits) {
  Start();
  hardware.registers = {{0xFEC30000, 0x100}, {0xFEC30008, 0xFF}};
  SetFanHeaderMode(kChassisFan1Header, kDc);
  SetFanHeaderMode(kChassisFan2Header, kDc);
  SetFanHeaderMode(kChassisFan1Header, kPwm);
  // 0x100 gains only bit 4, and 0xFF loses only bits 3 and 4; the other bits keep their values.
  EXPECT_THAT(hardware.registers, ElementsAre(testing::Pair(0xFEC30000, 0x110), testing::Pair(0xFEC30008, 0xE7)));
}

TEST_F(FanControlTest, CurvesOfZerosDivideByNothing) {
  std::ranges::fill(base_curves_, std::byte{0});
  Start();
  // Equal temperatures leave no span to divide by, so the slope becomes the largest one, 7F.
  EXPECT_THAT(Apply(kChassisFan1Header, kStandard, kDc), testing::HasSubstr("0:6C=7F"));
}

TEST(FanCurve, ClampKeepsAnOrderlyCurveAndMendsAnother) {
  std::array<uint32_t, 5> temperatures{0, 30, 40, 50, 60};
  ClampFanCurve(temperatures, 20);
  EXPECT_THAT(temperatures, ElementsAre(20, 30, 40, 50, 60));
  temperatures = {0, 74, 74, 90, 90};
  ClampFanCurve(temperatures, 0);
  // The top is held at 75 degrees, and the inner points give way downwards in steps of 5: 74
  // becomes 70 and the other 74 becomes 65.
  EXPECT_THAT(temperatures, ElementsAre(0, 65, 70, 75, 75));
}

}  // namespace
}  // namespace velk::frontend
