/*
 * Converts a fan curve between degrees and duties on one side and chart pixels on the other. The
 * conversions hand a pair of small functions to one shared loop, and duties pass through per cent
 * on the way, so they take on the precision of whole per cents. Pixels count from the top, so a
 * higher duty gives a smaller y.
 */
#include "gui/frontend/hardware/fan_chart_scale.h"

#include <cmath>

#include "gui/frontend/hardware/fan_control.h"
#include "gui/widgets/pictures/fan_curve_chart.h"

namespace velk::frontend {
namespace {

using gui::FanCurveSet;
using gui::kPlotHeight;
using gui::kPlotWidth;

constexpr uint32_t kHundred = 100;

// Adding a half before the cut rounds to the nearest pixel; 100 per cent gives 0, the top edge.
uint32_t YOfPercent(uint32_t percent) {
  const float y = static_cast<float>(kPlotHeight) - static_cast<float>(percent * kPlotHeight) / kHundred;
  return static_cast<uint32_t>(std::trunc(y + 0.5F));
}

template <typename Temperature, typename Duty>
FanCurveSet Convert(const FanCurveSet& from, Temperature temperature, Duty duty) {
  FanCurveSet to{};
  for (size_t index = 0; index < gui::kFanCurvePoints; ++index) {
    to.temperature[index] = temperature(from.temperature[index]);
    to.duty[index] = duty(from.duty[index]);
  }
  return to;
}

}  // namespace

FanCurveSet ScalePointToChart(const FanCurveSet& curve) {
  return Convert(
      curve, [](uint32_t degrees) { return static_cast<uint32_t>(gui::XOfTemperature(static_cast<int>(degrees))); },
      [](uint32_t duty) { return YOfPercent(PercentOfDuty(duty)); });
}

// A negative result of `DutyAt` is raised to 0, or the cast to unsigned would turn it into full
// duty.
FanCurveSet ScalePointFromChart(const FanCurveSet& points) {
  return Convert(
      points, [](uint32_t x) { return static_cast<uint32_t>(gui::TemperatureAt(static_cast<int>(x))); },
      [](uint32_t y) { return DutyOfPercent(static_cast<uint32_t>(std::max(gui::DutyAt(static_cast<int>(y)), 0))); });
}

void ScaleFanCurveToChart(gui::FanRecord& record) {
  for (FanCurveSet* curve : {&record.standard, &record.turbo, &record.silent, &record.full_speed, &record.manual}) {
    *curve = ScalePointToChart(*curve);
  }
}

FanCurveSet PlacePointsOnChart(const FanCurveSet& curve) {
  return Convert(
      curve, [](uint32_t degrees) { return degrees * kPlotWidth / kHundred; },
      [](uint32_t duty) { return kPlotHeight - PercentOfDuty(duty) * kPlotHeight / kHundred; });
}

}  // namespace velk::frontend
