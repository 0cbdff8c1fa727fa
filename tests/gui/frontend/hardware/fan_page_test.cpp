// The fan page, driven through whole setup on the reference board.
#include "boot/board_setup.h"
#include "engine/hii_strings.h"
#include "gui/frontend/dialogs/change_log.h"
#include "gui/frontend/dialogs/dialog_fixture.h"
#include "gui/frontend/hardware/fan_control.h"
#include "gui/widgets/controls/toggle_switch.h"
#include "gui/widgets/pictures/fan_curve_chart.h"
#include "uefi/board/fans.h"

namespace velk::frontend {
namespace {

using gui::FanHeaderType;
using gui::FanProfile;

class FanPageTest : public DialogTest {
 protected:
  void Open() {
    Press(ScanCode::kF6);
    ASSERT_TRUE(Shows(strings::kFanPageTitle));
  }

  // Finds items by what is visible now, so one that belongs to a fan not being shown is left out.
  // Items without a view are skipped.
  static std::vector<SetupItemNode*> ItemsOfType(gui::WidgetType type) {
    std::vector<SetupItemNode*> found;
    ShownPage()->ForEachItem([&](SetupItemNode& node) {
      if (node.widget_type() == type && node.view() && node.view()->IsVisible()) found.push_back(&node);
    });
    return found;
  }
  // Expects exactly one visible chart, so it can only be used while the fan page is open. The
  // chart changes with the chosen fan, so ask again after choosing another.
  static SetupItemNode& ShownChartItem() {
    const auto charts = ItemsOfType(gui::WIDGET_TYPE_FAN_CURVE_CHART);
    EXPECT_EQ(charts.size(), 1U);
    return *charts.front();
  }
  static gui::CFanCurveChart& ShownChart() { return *ShownChartItem().view()->GetControllerAs<gui::CFanCurveChart>(); }
  // A button that is not found, or has no widget, counts as inactive. An EXPECT_FALSE on it
  // therefore does not prove that the button is there.
  static bool IsActive(efi::StringId text) {
    const SetupItemNode* button = FindText(engine::EngineText(text));
    return button && button->widget() && button->widget()->IsActive();
  }
  // Of the shown chart. A press brings a point to the front, so the views change their order.
  static gui::CView& MiddlePoint() { return *ShownChartItem().children()[2]->view(); }
  // Drags with a press, four moves and a release, letting the page settle after each so that it
  // handles them one by one. The offsets are in pixels and y grows downwards, so a negative `dy`
  // raises the duty.
  void DragMiddlePointBy(int dx, int dy) {
    const gui::CView& point = MiddlePoint();
    // The start is read before the press and kept, because the point's own position changes while
    // it is dragged.
    const int x = point.GetAbsX() + point.GetWidth() / 2;
    const int y = point.GetAbsY() + point.GetHeight() / 2;
    pointer.MoveTo(x, y);
    pointer.Press();
    Settle();
    constexpr int kSteps = 4;
    for (int step = 1; step <= kSteps; ++step) {
      // Multiplying before dividing makes the last step land exactly on the target: -40 goes
      // through -10, -20 and -30.
      pointer.MoveTo(x + dx * step / kSteps, y + dy * step / kSteps);
      Settle();
    }
    pointer.Release();
    Settle();
  }
};

TEST_F(FanPageTest, OpensFromAdvancedModeOnlyAndEscapeLeadsBack) {
  Open();
  EXPECT_TRUE(Shows(strings::kCpuFan));
  EXPECT_EQ(ShownChart().GetMode(), CurrentFanRecord(kCpuFanHeader)->profile);
  Press(ScanCode::kEscape);
  EXPECT_TRUE(NoDialogIsUp());

  // With the list of changes up instead of the advanced pages, F6 must do nothing.
  CallInLoop(ShowLastModifiedPage);
  Press(ScanCode::kF6);
  EXPECT_FALSE(Shows(strings::kFanPageTitle));
}

TEST_F(FanPageTest, OnlyTheChassisFansHaveTheirModeSwitch) {
  Open();
  EXPECT_TRUE(ItemsOfType(gui::WIDGET_TYPE_TOGGLE_SWITCH).empty());
  Choose(strings::kChassisFan1);
  const auto switches = ItemsOfType(gui::WIDGET_TYPE_TOGGLE_SWITCH);
  ASSERT_EQ(switches.size(), 1U);
  // "On" stands for PWM and "off" for DC.
  EXPECT_EQ(switches.front()->view()->GetControllerAs<gui::CToggleSwitch>()->IsOn(),
            CurrentFanRecord(kChassisFan1Header)->header_type == FanHeaderType::kPwm);
}

// Each side of the switch names a mode; a click on the other one chooses it.
TEST_F(FanPageTest, AClickOnTheOtherSideOfTheModeSwitchChoosesThatMode) {
  Open();
  Choose(strings::kChassisFan2);
  const gui::CView& view = *ItemsOfType(gui::WIDGET_TYPE_TOGGLE_SWITCH).front()->view();
  const int y = view.GetAbsY() + view.GetHeight() / 2;
  // The right half is DC and the left half PWM. Clicking both in turn means that at least the
  // second click has to change the mode, whatever it was at first.
  for (const auto& [x, type] : {std::pair{view.GetAbsX() + view.GetWidth() * 3 / 4, FanHeaderType::kDc},
                                std::pair{view.GetAbsX() + view.GetWidth() / 4, FanHeaderType::kPwm}}) {
    pointer.Click(x, y);
    Settle();
    EXPECT_EQ(CurrentFanRecord(kChassisFan2Header)->header_type, type);
  }
}

TEST_F(FanPageTest, AProfileGoesToTheFanAtOnce) {
  Open();
  Choose(strings::kChassisFan2);
  Choose(strings::kFanTurbo);
  EXPECT_EQ(ShownChart().GetMode(), FanProfile::kTurbo);
  EXPECT_EQ(CurrentFanRecord(kChassisFan2Header)->profile, FanProfile::kTurbo);
  EXPECT_NE(CurrentFanRecord(kCpuFanHeader)->profile, FanProfile::kTurbo);
  // Undo stays inactive because a preset needs no Apply; only the chosen fan's record has changed.
  EXPECT_FALSE(IsActive(strings::kFanUndo));
}

TEST_F(FanPageTest, ADraggedPointWaitsForApplyAndUndoPutsItBack) {
  Open();
  Choose(strings::kFanManual);
  // A copy, since applying the drag later changes the record itself.
  const gui::FanCurveSet before = CurrentFanRecord(kCpuFanHeader)->manual;
  const int saved_y = MiddlePoint().GetY();

  // Pressing and releasing a point without moving it is not a change.
  DragMiddlePointBy(0, 0);
  EXPECT_FALSE(IsActive(strings::kFanUndo));

  DragMiddlePointBy(0, -40);
  EXPECT_EQ(MiddlePoint().GetY(), saved_y - 40);
  EXPECT_TRUE(IsActive(strings::kFanUndo));
  EXPECT_TRUE(IsActive(strings::kFanApply));
  Choose(strings::kFanUndo);
  EXPECT_EQ(MiddlePoint().GetY(), saved_y);
  // Undo moves the point on the chart back, and the record never took the dragged value.
  EXPECT_EQ(CurrentFanRecord(kCpuFanHeader)->manual, before);

  DragMiddlePointBy(0, -40);
  Choose(strings::kFanApply);
  EXPECT_FALSE(IsActive(strings::kFanUndo));
  // Index 2 is the middle one of the five points. Only the direction is checked, since pixels do
  // not convert back to exact duties.
  EXPECT_GT(CurrentFanRecord(kCpuFanHeader)->manual.duty[2], before.duty[2]);
}

TEST_F(FanPageTest, OptimizeAllHasTheFansCalibratedAndStaysOnThePage) {
  const VariableId flags{efi::kFanCalibrationFlagName, boot::kBoardSetupGuid};
  Open();
  // The variable must be absent first, or finding it afterwards would prove nothing about the
  // button.
  ASSERT_EQ(firmware.variables.Find(flags), nullptr);
  Choose(strings::kFanOptimizeAll);
  EXPECT_NE(firmware.variables.Find(flags), nullptr);
  EXPECT_TRUE(Shows(strings::kFanPageTitle));
  EXPECT_EQ(ShownChart().GetMode(), CurrentFanRecord(kCpuFanHeader)->profile);
}

TEST_F(FanPageTest, LooksLikeItsPicture) {
  Open();
  // A chassis fan in manual mode brings both the mode switch and the movable curve into the
  // picture.
  Choose(strings::kChassisFan1);
  Choose(strings::kFanManual);
  const graphics::Bitmap screen = test::PictureOf(firmware.display.pixels(), firmware.display.width());
  EXPECT_TRUE(test::MatchesScreenshot(screen, "fan_page"));
}

}  // namespace
}  // namespace velk::frontend
