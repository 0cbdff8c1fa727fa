// The fan-curve chart and the rules by which its points are dragged.
#include "gui/widgets/pictures/fan_curve_chart.h"
#include "gui/framework/screen/root_controller.h"
#include "gui/framework/text/label_box.h"
#include "gui/widgets/control_fixture.h"
#include "gui/widgets/text/text_button.h"

namespace velk::gui {
namespace {

using graphics::Point;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Builds a manual chart with draggable buttons and moves them with the simulated pointer.
// Positions are in pixels of the plot, where a smaller y means a higher duty.
class ChartTest : public test::ControlTest {
 protected:
  static constexpr int kChartX = 100, kChartY = 100, kPointSize = 21;

  // Points at 0, 20, 40, 60 and 96 degrees, from a duty of 20 % up to 100 %.
  static FanRecord Record() {
    FanRecord record{.header_type = FanHeaderType::kDc,
                     .turbo = {{0, 100, 200, 300, 400}, {200, 150, 100, 50, 0}},
                     .manual = {{0, 99, 198, 297, 474}, {197, 160, 123, 80, 0}}};
    return record;
  }

  CFanCurveChart& Chart(size_t points = kFanCurvePoints, Bytes record = BytesOf(Record())) {
    auto& chart = Make<CFanCurveChart>(
        Page(), {{kX, kChartX}, {kY, kChartY}, {kWidth, kPlotWidth}, {kHeight, kPlotHeight}, {kFanRecord, record}});
    // The buttons must exist before RestorePoints, which places them from the record. points_
    // keeps growing when a test makes a second chart, so indices then count across both.
    for (size_t point = 0; point < points; ++point) {
      points_.push_back(&Make<CTextButton>(chart, {{kWidth, kPointSize}, {kHeight, kPointSize}}));
    }
    chart.SetMode(FanProfile::kManual);
    chart.RestorePoints();
    Settle();
    return chart;
  }

  CView& PointView(size_t index) const { return points_[index]->GetView(); }

  // Leaves the button held so that a test can look at the state in mid-drag; Release ends it. The
  // pointer starts at the middle of the point, and a distance of 0 is a plain press.
  void Drag(size_t index, int dx, int dy) {
    const CView& point = PointView(index);
    const int x = point.GetAbsX() + kPointSize / 2;
    const int y = point.GetAbsY() + kPointSize / 2;
    pointer_.MoveTo(x, y);
    pointer_.Press();
    Settle();
    constexpr int kSteps = 10;
    // Moving in ten settled steps lets the chart apply its limits along the way and not just at
    // the target; the last step lands exactly on dx and dy.
    for (int step = 1; step <= kSteps; ++step) {
      pointer_.MoveTo(x + dx * step / kSteps, y + dy * step / kSteps);
      Settle();
    }
  }
  void Release() {
    pointer_.Release();
    Settle();
  }

  std::vector<CWidget*> points_;
};

TEST_F(ChartTest, TheTemperaturesAndDutiesOfPixelsRoundToTheNearestWhole) {
  EXPECT_EQ(TemperatureAt(99), 20);
  EXPECT_EQ(DutyAt(123), 50);
  EXPECT_EQ(XOfTemperature(55), 272);
  EXPECT_EQ(DutyAt(0), 100);
  EXPECT_EQ(DutyAt(kPlotHeight), 0);
}

TEST_F(ChartTest, InnerPointsKeepFiveDegreesApartAndStayRightOfTheFirstPoint) {
  auto& chart = Chart();
  // The drag aims at 198 + 150 = 348, beyond the neighbour at 297. It must stop at 272, the pixel
  // of 55 degrees.
  Drag(2, 150, 0);
  EXPECT_EQ(PointView(2).GetX(), 272) << "5 degrees short of the point at 60";
  Release();
  Drag(1, -150, 0);
  // The gap of five degrees does not apply to the first point, whose x can be reached exactly.
  EXPECT_EQ(PointView(1).GetX(), PointView(0).GetX());
  Release();
  EXPECT_TRUE(chart.IsChanged());
  // Each finished drag is reported once, however many moves it had.
  EXPECT_EQ(TakeReports(chart), std::vector<uint32_t>(2, engine::ACTION_SELECT));
  chart.RestorePoints();
  EXPECT_FALSE(chart.IsChanged());
  EXPECT_THAT(chart.GetPoints(), ElementsAre(0, 99, 198, 297, 474, 197, 160, 123, 80, 0));
}

TEST_F(ChartTest, TheDutyNeverFallsFromLeftToRightNorLeavesTheRangeOfTheEndPoints) {
  auto& chart = Chart();
  // From y 80 the target would be -70, so the point is held at 0, the height of the last one.
  Drag(3, 0, -150);
  EXPECT_EQ(PointView(3).GetY(), 0) << "not above the last point's duty";
  Release();
  Drag(2, 0, 50);
  Drag(2, 0, -200);
  EXPECT_EQ(PointView(2).GetY(), 0);
  EXPECT_EQ(PointView(3).GetY(), 0);
  Release();
  // The second point aims at 160 + 200 = 360 and is stopped at the first point's 197.
  Drag(1, 0, 200);
  EXPECT_EQ(PointView(1).GetY(), 197) << "not below the first point's duty";
  Release();
  // The record is compared only after SavePoints has written the dragged positions into it.
  chart.SavePoints();
  const FanCurveSet& saved = chart.GetRecord().manual;
  EXPECT_TRUE(std::ranges::is_sorted(saved.duty, std::greater{})) << "higher up is a smaller y";
}

TEST_F(ChartTest, TheTooltipShowsTheDraggedPointAndNeedsRoomBelowTheRightOfThePointer) {
  Chart();
  const CLabelBox& tooltip = GetRootController().GetTooltip();
  Drag(2, 0, 0);
  // An offset of 10 is the middle of the 21-pixel button, so the point stays at 40 degrees and 50
  // %.
  pointer_.MoveTo(PointView(2).GetAbsX() + 10, PointView(2).GetAbsY() + 10);
  Settle();
  EXPECT_TRUE(tooltip.GetView().IsVisible());
  EXPECT_EQ(tooltip.GetLabel().GetText(), u"Temperature: 40\u00B0C\nFan Power Duty: 50%");
  Release();
  EXPECT_FALSE(tooltip.GetView().IsVisible());

  // Near the right edge it stays where it was.
  Drag(3, 0, 0);
  const graphics::IntRect shown = tooltip.GetView().GetBounds();
  pointer_.MoveTo(1024 - 100, 300);
  Settle();
  EXPECT_EQ(tooltip.GetView().GetBounds(), shown);
  Release();
}

TEST_F(ChartTest, APresetShowsItsStoredCurveAndHasNothingToDrag) {
  auto& chart = Chart();
  chart.SetMode(FanProfile::kTurbo);
  for (const CWidget* point : points_) EXPECT_FALSE(point->GetView().IsVisible());
  const float floor = static_cast<float>(kPlotHeight);
  // The curve gets a corner on the floor and a start at the left edge in front of the five stored
  // points, and an end at the right edge behind them. The stored first point has x 0 and coincides
  // with the start, hence the repeated point.
  EXPECT_THAT(chart.GetCurves(),
              ElementsAre(ElementsAre(Point{0, floor}, Point{0, 200}, Point{0, 200}, Point{100, 150}, Point{200, 100},
                                      Point{300, 50}, Point{400, 0}, Point{kPlotWidth, 0})));
  chart.SetMode(FanProfile::kManual);
  chart.SetFanOff(true);
  const auto curves = chart.GetCurves();
  ASSERT_THAT(curves, SizeIs(2));
  EXPECT_EQ(curves[1][1], (Point{99, floor})) << "along the bottom to the second point";
  chart.SetFanOff(false);
  // With the fan on, the manual curve starts at the second point's height, 160, and not at the
  // first point's 197.
  EXPECT_EQ(chart.GetCurves()[1][1], (Point{0, 160}));
}

TEST_F(ChartTest, WithoutFivePointsOrARecordTheManualCurveIsNeitherDrawnNorDragged) {
  auto& chart = Chart(3, {});
  EXPECT_THAT(chart.GetCurves(), IsEmpty());
  EXPECT_THAT(chart.GetPoints(), ElementsAre(0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(chart.GetRecord().header_type, FanHeaderType::kPwm);
  auto& full = Chart();
  // Three points of the first chart and five of the second make eight, so index 6 is the fourth
  // point of the full chart. Losing one point must be enough to stop the drawing.
  points_[points_.size() - 2]->GetView().Remove();
  Settle();
  EXPECT_THAT(full.GetCurves(), IsEmpty());
  Settle();
}

}  // namespace
}  // namespace velk::gui
