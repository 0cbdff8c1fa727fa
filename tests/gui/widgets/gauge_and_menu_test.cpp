// The dial gauge and the menu that slides in from the right.
#include "gui/widgets/control_fixture.h"
#include "gui/widgets/pictures/dial_gauge.h"

namespace velk::gui {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

using GaugeTest = test::ControlTest;

TEST_F(GaugeTest, TheNeedlesTurnOverTheArcAndTheMajorTicksCountToTheFullScale) {
  auto& gauge = Make<CVerticalScale>(Page(), {{kWidth, 200}, {kHeight, 200}, {kStartAngle, 0}, {kEndAngle, 270}});
  Load(gauge, {}, VALUE_UINT16, BytesOf(uint16_t{450}));
  EXPECT_EQ(gauge.GetNeedleAngle(), 225);
  EXPECT_EQ(gauge.GetValueLabel().GetText(), u"450");
  EXPECT_THAT(gauge.GetTickLabels(),
              ElementsAre("0", "100", "200", "300", "400", "500", "600", "700", "800", "900"));
  // A value of one byte is not read past its end.
  Load(gauge, {}, VALUE_UINT8, BytesOf(uint8_t{180}));
  EXPECT_EQ(gauge.GetNeedleAngle(), 90 + 54);
}

TEST_F(GaugeTest, AFullTurnLeavesOutTheLastLabelAndAnArcOfNothingHasOneTick) {
  auto& full = Make<CVerticalScale>(Page(), {{kWidth, 200}, {kHeight, 200}, {kStartAngle, 0}, {kEndAngle, 360}});
  EXPECT_THAT(full.GetTickLabels(), ElementsAreArray({"0", "75", "150", "225", "300", "375", "450", "525", "600",
                                                      "675", "750", "825"}));
  auto& bare = Make<CVerticalScale>(Page(), {{kWidth, 200}, {kHeight, 200}});
  Load(bare, {}, VALUE_UINT16, BytesOf(uint16_t{900}));
  EXPECT_EQ(bare.GetNeedleAngle(), 90);
  EXPECT_THAT(bare.GetTickLabels(), ElementsAre("0"));
  Settle();
}

}  // namespace
}  // namespace velk::gui
