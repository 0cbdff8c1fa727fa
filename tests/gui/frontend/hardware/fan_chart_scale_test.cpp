/*
 * Checks the conversion of fan curves between degrees with duties of 0 to 255 and the pixels of
 * the chart, in both directions, for single curves and for a whole record.
 */
#include "gui/frontend/hardware/fan_chart_scale.h"

#include <gmock/gmock.h>

namespace velk::frontend {
namespace {

using gui::FanCurveSet;
using testing::ElementsAre;

const FanCurveSet kCurve{{0, 20, 41, 60, 100}, {0, 64, 128, 200, 255}};

TEST(FanChartScaleTest, DegreesAndDutiesBecomeTheNearestPixelsAndComeBackAsTheyWere) {
  // 100 degrees span 495 pixels, so 41 degrees lie at 202.95 and round to 203. Duties count
  // downwards from 246: 200 is 78 per cent, which lands on pixel 54 and comes back as 199.
  const FanCurveSet points = ScalePointToChart(kCurve);
  EXPECT_THAT(points.temperature, ElementsAre(0, 99, 203, 297, 495));
  EXPECT_THAT(points.duty, ElementsAre(246, 185, 123, 54, 0));
  const FanCurveSet back = ScalePointFromChart(points);
  EXPECT_EQ(back.temperature, kCurve.temperature);
  // A duty goes through a whole per cent on the way.
  EXPECT_THAT(back.duty, ElementsAre(0, 64, 128, 199, 255));
  // Below the plot the duty does not wrap.
  EXPECT_THAT(ScalePointFromChart({{}, {300, 0, 0, 0, 0}}).duty, ElementsAre(0, 255, 255, 255, 255));
}

TEST(FanChartScaleTest, PointsArePlacedInWholePixelsCutTowardZeroAndEveryCurveOfARecordIsScaled) {
  const FanCurveSet placed = PlacePointsOnChart(kCurve);
  EXPECT_THAT(placed.temperature, ElementsAre(0, 99, 202, 297, 495));
  // The height above the bottom is what gets cut: 78 per cent of 246 is 191.88, taken as 191,
  // which leaves 55 where rounding gave 54.
  EXPECT_THAT(placed.duty, ElementsAre(246, 185, 123, 55, 0));
  gui::FanRecord record{.standard = kCurve, .turbo = kCurve, .silent = kCurve, .full_speed = kCurve, .manual = kCurve};
  ScaleFanCurveToChart(record);
  for (const FanCurveSet* curve :
       {&record.standard, &record.turbo, &record.silent, &record.full_speed, &record.manual}) {
    EXPECT_EQ(*curve, ScalePointToChart(kCurve));
  }
}

}  // namespace
}  // namespace velk::frontend
