// Between a fan's curve in degrees and duties out of 255, and the same curve in the pixels of its chart.
#pragma once

#include "gui/widgets/fan_record.h"

namespace velk::frontend {

// Rounded to the nearest pixel, degree and duty.
gui::FanCurveSet ScalePointToChart(const gui::FanCurveSet& curve);
gui::FanCurveSet ScalePointFromChart(const gui::FanCurveSet& points);
// All five curves of the record.
void ScaleFanCurveToChart(gui::FanRecord& record);

// Where a point first stands on the chart, in whole pixels cut toward zero.
gui::FanCurveSet PlacePointsOnChart(const gui::FanCurveSet& curve);

}  // namespace velk::frontend
