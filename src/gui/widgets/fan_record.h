// The curves of one fan header. Other drivers read these records too, so the layout is fixed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace velk::gui {

inline constexpr size_t kFanCurvePoints = 5;

// Degrees Celsius and duties out of 255; for a chart, the same points in pixels.
struct FanCurveSet {
  std::array<uint32_t, kFanCurvePoints> temperature;
  std::array<uint32_t, kFanCurvePoints> duty;

  bool operator==(const FanCurveSet&) const = default;
};

enum class FanProfile : uint32_t { kStandard = 0, kSilent = 1, kTurbo = 2, kManual = 3, kFullSpeed = 4 };
enum class FanHeaderType : uint32_t { kPwm = 0, kDc = 1, kFixed = 2 };

struct FanRecord {
  // Null for a number that is no profile.
  auto* Curve(this auto&& self, FanProfile of) {
    const std::array curves{&self.standard, &self.silent, &self.turbo, &self.manual, &self.full_speed};
    return static_cast<size_t>(of) < curves.size() ? curves[static_cast<size_t>(of)] : nullptr;
  }

  uint32_t header_id;
  FanProfile profile;
  FanHeaderType header_type;
  uint8_t fan_off_supported;
  uint8_t fan_off;
  uint16_t reserved;
  FanCurveSet standard;
  FanCurveSet turbo;
  FanCurveSet silent;
  FanCurveSet full_speed;
  FanCurveSet manual;
  uint32_t minimum_temperature;
  uint32_t minimum_duty;
};
static_assert(offsetof(FanRecord, standard) == 16 && offsetof(FanRecord, manual) == 176 && sizeof(FanRecord) == 224);

}  // namespace velk::gui
