// The board's other variables whose bytes the driver reads or writes by their place. The resource compiler reads this
// file as it reads board_setup.h: a variable named here that the forms declare must have the size given below it, a
// question named after a field (power_saving for kPowerSaving) sits at that field of that variable with that width, and
// no other question of the variable overlaps a field. Keep each field on one line in this form, below the line of the
// variable that it lies in. A variable that the forms do not declare is the board's to write.
#pragma once

#include "boot/board_setup.h"
#include "engine/forms/board_forms.h"

namespace velk::boot {

// The tuning page's overclocking settings, two of which a tuning preset sets.
inline constexpr Guid kOverclockingGuid = "C05FBA7D-7A92-49E0-BCEE-233B14DCA803"_guid;
inline constexpr VariableId kOverclockingSettings{u"VARSTORE_OCMR_SETTINGS_NAME", kOverclockingGuid};
namespace overclocking_fields {
inline constexpr SetupField kPerformanceBoost{15, 1};
inline constexpr SetupField kPowerSaving{20, 1};
}  // namespace overclocking_fields

// Whether secure boot is on, on which the legacy support that a save settles depends.
inline constexpr VariableId kSecureBootSetup{u"SecureBootSetup", engine::kBoardFormSet};
namespace secure_boot_fields {
inline constexpr SetupField kOsType{0, 1};
}  // namespace secure_boot_fields

// The settings of the fans: one block for each header, in the order of the headers, each as long as the first.
inline constexpr VariableId kFanSettingsVariable{u"Dorla", kBoardSetupGuid};
inline constexpr size_t kFanSettingsSize = 54;
namespace fan_fields {
inline constexpr SetupField kCpuFanControl{0, 1};
inline constexpr SetupField kCpuFanProfile{1, 1};
inline constexpr SetupField kCpuFanLowLimit{4, 1};
inline constexpr SetupField kCpuFanUpperTemperature{5, 1};
inline constexpr SetupField kCpuFanUpperDuty{6, 1};
inline constexpr SetupField kCpuFanPwmMiddleTemperature{7, 1};
inline constexpr SetupField kCpuFanDcMiddleTemperature{8, 1};
inline constexpr SetupField kCpuFanPwmMiddleDuty{9, 1};
inline constexpr SetupField kCpuFanDcMiddleDuty{10, 1};
inline constexpr SetupField kCpuFanPwmLowerTemperature{11, 1};
inline constexpr SetupField kCpuFanDcLowerTemperature{12, 1};
inline constexpr SetupField kCpuFanPwmLowerDuty{13, 1};
inline constexpr SetupField kCpuFanDcLowerDuty{14, 1};

inline constexpr SetupField kChassisFan1Control{18, 1};
inline constexpr SetupField kChassisFan1Profile{19, 1};
inline constexpr SetupField kChassisFan1LowLimit{22, 1};
inline constexpr SetupField kChassisFan1UpperTemperature{23, 1};
inline constexpr SetupField kChassisFan1UpperDuty{24, 1};
inline constexpr SetupField kChassisFan1PwmMiddleTemperature{25, 1};
inline constexpr SetupField kChassisFan1DcMiddleTemperature{26, 1};
inline constexpr SetupField kChassisFan1PwmMiddleDuty{27, 1};
inline constexpr SetupField kChassisFan1DcMiddleDuty{28, 1};
inline constexpr SetupField kChassisFan1PwmLowerTemperature{29, 1};
inline constexpr SetupField kChassisFan1DcLowerTemperature{30, 1};
inline constexpr SetupField kChassisFan1PwmLowerDuty{31, 1};
inline constexpr SetupField kChassisFan1DcLowerDuty{32, 1};
inline constexpr SetupField kChassisFan1Stop{33, 1};

inline constexpr SetupField kChassisFan2Control{36, 1};
inline constexpr SetupField kChassisFan2Profile{37, 1};
inline constexpr SetupField kChassisFan2LowLimit{40, 1};
inline constexpr SetupField kChassisFan2UpperTemperature{41, 1};
inline constexpr SetupField kChassisFan2UpperDuty{42, 1};
inline constexpr SetupField kChassisFan2PwmMiddleTemperature{43, 1};
inline constexpr SetupField kChassisFan2DcMiddleTemperature{44, 1};
inline constexpr SetupField kChassisFan2PwmMiddleDuty{45, 1};
inline constexpr SetupField kChassisFan2DcMiddleDuty{46, 1};
inline constexpr SetupField kChassisFan2PwmLowerTemperature{47, 1};
inline constexpr SetupField kChassisFan2DcLowerTemperature{48, 1};
inline constexpr SetupField kChassisFan2PwmLowerDuty{49, 1};
inline constexpr SetupField kChassisFan2DcLowerDuty{50, 1};
inline constexpr SetupField kChassisFan2Stop{51, 1};
}  // namespace fan_fields

// The curves from which the fans' presets are made, which the board writes.
inline constexpr VariableId kFanBaseCurvesVariable{u"DorlaConfig", kBoardSetupGuid};
inline constexpr size_t kFanBaseCurvesSize = 74;

// What the board found on the fan headers, which the board writes: a 1 where a header drives its fan by voltage.
inline constexpr VariableId kMonitorFeatures{u"SetupHWMFeatures", kBoardSetupGuid};
namespace monitor_feature_fields {
inline constexpr SetupField kCpuFanIsDc{0, 1};
inline constexpr SetupField kChassisFan1IsDc{2, 1};
inline constexpr SetupField kChassisFan2IsDc{3, 1};
}  // namespace monitor_feature_fields

}  // namespace velk::boot
