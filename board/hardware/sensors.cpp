#include "board/hardware/sensors.h"

#include <algorithm>
#include <cstdlib>

#include "board/hardware/fans.h"
#include "platform/protocols.h"

namespace velk::board {
namespace {

using efi::Sensor;

// Walks up and down around a middle value, a step for each reading.
class Drifting {
 public:
  constexpr Drifting(int32_t middle, int32_t step) : middle_(middle), step_(step) {}

  int32_t Next() {
    constexpr int32_t kReach = 3;
    phase_ = (phase_ + 1) % (4 * kReach);
    return middle_ + step_ * (std::abs(phase_ - 2 * kReach) - kReach);
  }
  int32_t middle() const { return middle_; }

 private:
  int32_t middle_;
  int32_t step_;
  int32_t phase_ = 0;
};

struct Drifts {
  Drifting cpu_temperature{440, 7};
  Drifting board_temperature{335, 3};
  Drifting core_voltage{1248, 8};
  Drifting rail_3v3{3328, 8};
  Drifting rail_5v{5020, 10};
  // Too high on purpose, so that a warning can be seen.
  Drifting rail_12v{13344, 24};
  Drifting fan_wobble{0, 4};
};

// Each start of the board begins the walks afresh.
Drifts drifts;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): the sensors' calls find it here

constexpr int32_t kTenths = 10;
constexpr size_t kCpuFanHeader = 0;

int IdleDegrees() { return drifts.cpu_temperature.middle() / kTenths; }

int32_t FanSpeed(size_t header) {
  const int32_t rpm = FanRpm(header, IdleDegrees());
  return rpm == 0 ? 0 : rpm + drifts.fan_wobble.Next();
}

// The processor idles at the middle temperature with its fan as the controller starts it. A curve that gives the fan
// less at that temperature warms it by this much for each per cent less, so that starving the fan shows as a warning.
constexpr int kPowerOnIdleDutyPercent = 61;
constexpr int32_t kTenthsPerDutyPercentLess = 11;

int32_t CpuTemperature() {
  const int less = std::max(kPowerOnIdleDutyPercent - FanDutyPercent(kCpuFanHeader, IdleDegrees()), 0);
  return drifts.cpu_temperature.Next() + less * kTenthsPerDutyPercentLess;
}

int32_t EFIAPI Read(Sensor sensor) { return ReadSensor(sensor); }

// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): the firmware keeps its address once installed
efi::SensorsProtocol sensors{Read, Read, Read};

efi::NormalRangesProtocol normal_ranges{
    .core_millivolts = kNormalCoreMillivolts,
    .memory_millivolts = kNormalMemoryMillivolts,
    .rail_3v3_millivolts = kNormal3V3Millivolts,
    .rail_5v_millivolts = kNormal5VMillivolts,
    .rail_12v_millivolts = kNormal12VMillivolts,
    .cpu_degrees = kNormalCpuDegrees,
    .board_degrees = kNormalBoardDegrees,
};
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

template <uint64_t kMillivolts>
Status InstallSupply(const Guid& supply) {
  struct Meter {
    static Status EFIAPI Read(uint64_t* millivolts) {
      *millivolts = kMillivolts;
      return Status::kSuccess;
    }
  };
  // The firmware keeps the interface's address once it is installed.
  static efi::VoltageProtocol meter{Meter::Read};
  return InstallInterface(supply, &meter).status();
}

}  // namespace

Status InstallSensors() {
  drifts = {};
  TRY(InstallSupply<1248>(efi::kCpuVoltage));
  TRY(InstallSupply<1025>(efi::kSocVoltage));
  TRY(InstallSupply<1200>(efi::kMemoryVoltage));
  TRY(InstallSupply<1050>(efi::kChipsetVoltage));
  TRY(InstallSupply<2500>(efi::kChipsetIoVoltage));
  TRY(InstallSupply<1800>(efi::kPllVoltage));
  TRY(InstallSupply<600>(efi::kTerminationVoltage));
  TRY(InstallSupply<2500>(efi::kWordLineVoltage));
  TRY(InstallSupply<1800>(efi::kStandbyVoltage));
  TRY(InstallProtocol(normal_ranges));
  return InstallProtocol(sensors).status();
}

int32_t ReadSensor(Sensor sensor) {
  switch (sensor) {
    case Sensor::kCpuTemperature:
      return CpuTemperature();
    case Sensor::kBoardTemperature:
      return drifts.board_temperature.Next();
    case Sensor::kCoreVoltage:
      return drifts.core_voltage.Next();
    case Sensor::kRail3V3:
      return drifts.rail_3v3.Next();
    case Sensor::kRail5V:
      return drifts.rail_5v.Next();
    case Sensor::kRail12V:
      return drifts.rail_12v.Next();
    case Sensor::kCpuFan:
      return FanSpeed(0);
    case Sensor::kChassisFan1:
      return FanSpeed(1);
    case Sensor::kChassisFan2:
      return FanSpeed(2);
    default:
      return 0;
  }
}

}  // namespace velk::board
