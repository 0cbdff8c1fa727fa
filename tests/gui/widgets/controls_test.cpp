// The switch, the clock, the date and time controls, the favourites entry and the picture widgets.
#include "engine/hii_strings.h"
#include "gui/widgets/control_fixture.h"
#include "gui/widgets/controls/clock_display.h"
#include "gui/widgets/controls/icon_text_button.h"
#include "gui/widgets/pictures/curve_preview.h"
#include "gui/widgets/pictures/progress_bar.h"
#include "gui/widgets/pictures/slide_image.h"
#include "gui/widgets/pictures/spin_animation.h"
#include "support/text_machine.h"

namespace velk::gui {
namespace {

using efi::ScanCode;
using engine::ACTION_SELECT;
using graphics::Point;
using testing::ElementsAre;
using testing::IsEmpty;

using ControlsTest = test::ControlTest;

// The first click, at x 20, lands on the half that already shows the state and changes nothing,
// while x 100 lies on the other half and turns the switch off. The widget only asks for the change
// and its owner, reached through on_report_, carries it out. Without that handler Enter therefore
// leaves the state as it was.
TEST_F(ControlsTest, ASwitchFlipsByEnterOrByAClickOnItsOtherHalfButOnlyThroughItsOwner) {
  auto& toggle = Switch(Page(), true);
  Focus(toggle);
  Click(20, 10);
  EXPECT_TRUE(toggle.IsOn());
  Click(100, 10);
  EXPECT_FALSE(toggle.IsOn());
  Press(u'\r');
  EXPECT_TRUE(toggle.IsOn());
  on_report_ = nullptr;
  Press(u'\r');
  EXPECT_TRUE(toggle.IsOn());
}

// The clock starts two seconds before midnight on a Sunday, so three seconds later the weekday,
// date and time must all have rolled over together. Reading then fails for another second, and the
// labels must keep the last good reading rather than go blank.
TEST_F(ControlsTest, TheClockRunsPastMidnightAndKeepsItsTextsWhenItCannotBeRead) {
  const efi::Time eve{.year = 2023, .month = 12, .day = 31, .hour = 23, .minute = 59, .second = 58};
  ASSERT_EQ(firmware_.clock.SetTime(&eve), Status::kSuccess);
  const std::vector<std::byte> strings = test::PublishEngineStrings(firmware_);
  auto& clock = Make<CClockDisplay>(Page(), {{kWidth, 170}, {kHeight, 40}});
  const auto shown = [&] {
    return Narrow(Format(u"%s %s %s", clock.GetWeekdayLabel().GetText(), clock.GetDateLabel().GetText(),
                         clock.GetTimeLabel().GetText()));
  };
  EXPECT_EQ(shown(), "Sunday 12/31/2023 23:59");
  RunFor(Seconds(3));
  firmware_.clock.broken = true;
  RunFor(Seconds(1));
  EXPECT_EQ(shown(), "Monday 01/01/2024 00:00");
  Click(160, 8);
  EXPECT_THAT(TakeReports(clock), ElementsAre(ACTION_SELECT));
}

TEST_F(ControlsTest, TheClockNamesTheDayInTheLanguageOfSetup) {
  const efi::Time monday{.year = 2024, .month = 1, .day = 1};
  ASSERT_EQ(firmware_.clock.SetTime(&monday), Status::kSuccess);
  const std::vector<std::byte> strings = test::PublishEngineStrings(firmware_);
  engine::SetSetupLanguage("de-DE");
  auto& clock = Make<CClockDisplay>(Page(), {{kWidth, 170}, {kHeight, 40}});
  EXPECT_EQ(clock.GetWeekdayLabel().GetText(), u"Montag");
  // The language is set by a free function and not through the fixture, so the test clears it
  // itself before it ends.
  engine::SetSetupLanguage({});
}

// The editor opens on the day, with the month to its right and the year to its left, and the
// fields wrap round, so a second < goes from the year to the month. Stepping up from 28 February
// wraps to the 1st in 2023 but reaches the 29th in 2024. Three steps from 31 January pass February
// and still end on 30 April, so the day is cut for the month it ends in, not for those passed. The
// year 2100 wraps to 1990, while 2150 counts on to 2151.
TEST_F(ControlsTest, DatesAreSteppedInTheEditorAndNeverSetToADayThatDoesNotExist) {
  // In `keys`, ^ and v step, and < and > change the field.
  const std::tuple<efi::Time, std::string_view, std::u16string_view> cases[] = {
      {{2023, 2, 28}, "^", u"02/01/2023"}, {{2024, 2, 28}, "^", u"02/29/2024"},
      {{2100, 2, 1}, "v", u"02/28/2100"},  {{2026, 1, 31}, ">^^^", u"04/30/2026"},
      {{2100, 1, 1}, "<^", u"01/01/1990"}, {{2150, 12, 1}, "<^<^", u"01/01/2151"}};
  const std::map<char, ScanCode> scan_codes{
      {'^', ScanCode::kUp}, {'v', ScanCode::kDown}, {'<', ScanCode::kLeft}, {'>', ScanCode::kRight}};
  for (const auto& [start, keys, expected] : cases) {
    auto& date = DateOrTime<CDateControl>(Page(), start);
    Focus(date);
    Press(u'\r');
    for (const char key : keys) Press(scan_codes.at(key));
    Press(u'\r');
    EXPECT_EQ(Narrow(date.GetLabel().GetText()), Narrow(expected));
    // The number of reports does not depend on the keys: the four presses of >^^^ give the same
    // three as a single step, because stepping inside the editor adds none.
    EXPECT_THAT(TakeReports(date), ElementsAre(ITEM_EVENT_REFRESH, ACTION_SELECT, ITEM_EVENT_REFRESH));
    EXPECT_EQ(Focused(), &date);
  }
}

TEST_F(ControlsTest, TheTimeEditorIsWorkedByItsButtonsAndLeftWithoutAValueInThreeWays) {
  auto& time = DateOrTime<CTimeControl>(Page(), {.hour = 23, .minute = 0, .second = 30});
  // The two clicks step the hour up and the minute down. Each field wraps without carrying into
  // its neighbour, so 23:00:30 becomes 00:59:30 once it is accepted.
  const auto step_and = [&](const std::function<void()>& finish) {
    Focus(time);
    Press(u'\r');
    Click(28, 12);
    Click(96, 68);
    finish();
    EXPECT_FALSE(time.IsEditing());
    return time.GetLabel().GetText();
  };
  // The three ways of discarding come first, as each expects the untouched start value; the
  // accepting click changes that value and has to be last.
  EXPECT_EQ(step_and([&] { Click(150, 96); }), u"23:00:30");
  EXPECT_EQ(step_and([&] { Press(ScanCode::kEscape); }), u"23:00:30");
  EXPECT_EQ(step_and([&] { Click(600, 600); }), u"23:00:30");
  EXPECT_EQ(step_and([&] { Click(40, 96); }), u"00:59:30");

  // Without its data the control has nothing to edit, so Enter must not open the editor.
  time.SetUserData({});
  Press(u'\r');
  EXPECT_FALSE(time.IsEditing());
}

TEST_F(ControlsTest, AFavouriteIsOpenedByF4OrTheThirdButtonAndRemovedByDeleteOrItsMarker) {
  auto& entry = Make<CIconTextButton>(Page(), {{kWidth, 200}, {kHeight, 30}}, u"Fast Boot");
  std::vector<int> requests;
  // The request is read without a check, so each report of this widget has to carry an int.
  on_report_ = [&](ActionId, const WidgetEvent& event) { requests.push_back(*event.Get<int>()); };
  Focus(entry);
  Press(u'\r');
  Click(50, 15);
  pointer_.Click(190, 15, efi::PointerButton::kThird);
  Settle();
  // Enter, a plain click on the body and a third-button click on the marker at the right edge must
  // all stay without effect; the marker answers only to the plain click further down.
  EXPECT_THAT(requests, IsEmpty());
  Press(ScanCode::kF4);
  Press(ScanCode::kDelete);
  pointer_.Click(50, 15, efi::PointerButton::kThird);
  Click(190, 15);
  EXPECT_THAT(requests, ElementsAre(kOpenEntry, kRemoveEntry, kOpenEntry, kRemoveEntry));
}

// The bar has two pixels less than the widget, here 200. A maximum of 0 counts as 100, so 50 fills
// half, and 150 of 100 runs on to 300 pixels. For 3,000,000,000 of 4,000,000,000 the product with
// 200 does not fit 32 bits, yet the result must be 150. A widget one pixel wide must give 0 and
// not a negative width.
TEST_F(ControlsTest, TheProgressBarNeitherWrapsNorClamps) {
  auto& progress = Make<CProgressBar>(Page(), {{kWidth, 202}, {kHeight, 10}});
  for (const auto& [value, maximum, width] :
       {std::tuple{50u, 0u, 100}, {150u, 100u, 300}, {3'000'000'000u, 4'000'000'000u, 150}}) {
    progress.SetProgress(value, maximum);
    EXPECT_EQ(progress.GetBarView().GetWidth(), width);
  }
  progress.GetView().SetWidth(1);
  progress.SetProgress(100, 100);
  EXPECT_EQ(progress.GetBarView().GetWidth(), 0);
}

TEST_F(ControlsTest, TheFanPlaysItsFramesBackwardsAndNeverLeavesItsSet) {
  auto& fan = Make<CSpinAnimation>(Page(), {{kWidth, 40}, {kHeight, 40}});
  std::vector<int> frames;
  fan.SetTickCallback([&](uint64_t tick) {
    // The speed changes before the frame is recorded, so tick 8 already shows a picture of the
    // six-frame set, 1839 to 1844. Counting down from 1842 it reaches 1839 at tick 11 and wraps to
    // 1844 at tick 12, where the fan is stopped and no further frame may follow.
    if (tick == 8) fan.SetSpeed(SpinSpeed::kSixFrames);
    if (tick >= 7) frames.push_back(fan.GetShownImageId());
    if (tick == 12) fan.Run(false);
  });
  fan.SetSpeed(SpinSpeed::kTenFrames);
  fan.Run(true);
  RunFor(Seconds(1));
  EXPECT_THAT(frames, ElementsAre(1847, 1842, 1841, 1840, 1839, 1844));
}

TEST_F(ControlsTest, ASlideThatIsStartedAgainStillEndsInItsPlace) {
  auto& slide = Make<CSlideImage>(Page(), {{kWidth, 100}, {kHeight, 40}, {kImageId, pictures::kSwitchOn}});
  // Each transition is cut off about halfway by the next one. The last slide begins while the
  // front view is still only about half as wide as the widget, so it must restore the width as
  // well as the position.
  for (const SlideMode mode : {SlideMode::kSlide, SlideMode::kWiden, SlideMode::kSlide}) {
    slide.SetMode(mode);
    slide.StartTransition();
    RunFor(Milliseconds(200));
    EXPECT_NEAR(mode == SlideMode::kSlide ? slide.GetFrontView().GetX() : slide.GetFrontView().GetWidth(), 50, 5);
  }
  RunFor(Milliseconds(300));
  EXPECT_EQ(slide.GetFrontView().GetBounds(), slide.GetView().GetBounds());
}

TEST_F(ControlsTest, ThePreviewDrawsTheCurveOfTheRecordsProfileAndNothingOfAShortRecord) {
  FanRecord fan{.profile = FanProfile::kManual, .manual = {{10, 30, 50, 70, 90}, {50, 40, 30, 20, 10}}};
  const CurveDisplay display{.shows_fan_curve = 1};
  auto& preview = Make<CCurvePreview>(Page(), {{kWidth, 120},
                                               {kHeight, 80},
                                               {kPlotOriginX, 5},
                                               {kPlotOriginY, 5},
                                               {kFanRecord, BytesOf(fan)},
                                               {kCurveDisplay, BytesOf(display)}});
  // Points are the stored pixels plus the origin of 5, so x 30 and y 40 become 35 and 45. The
  // manual curve runs level from the left edge to its second point, which is why the first point
  // has y 45 and not 55. The corner at y 75 and the end at x 115 are the plot's borders.
  EXPECT_THAT(preview.GetPoints(), ElementsAre(Point{5, 75}, Point{5, 45}, Point{15, 45}, Point{35, 45}, Point{55, 35},
                                               Point{75, 25}, Point{95, 15}, Point{115, 15}));
  // Only four bytes, starting one byte into the display record, are passed; the points drawn
  // earlier must disappear and not linger.
  const AttributeEntry short_display[] = {{kCurveDisplay, BytesOf(display).subspan(1, 4)}};
  preview.ApplyAttributes(short_display);
  EXPECT_THAT(preview.GetPoints(), IsEmpty());
}

}  // namespace
}  // namespace velk::gui
