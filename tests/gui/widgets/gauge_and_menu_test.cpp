// The dial gauge and the menu that slides in from the right.
#include "gui/framework/input/focus_manager.h"
#include "gui/widgets/containers/popup_menu.h"
#include "gui/widgets/control_fixture.h"
#include "gui/widgets/pictures/dial_gauge.h"
#include "gui/widgets/text/text_button.h"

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
  EXPECT_THAT(gauge.GetTickLabels(), ElementsAre("0", "100", "200", "300", "400", "500", "600", "700", "800", "900"));
  // A value of one byte is not read past its end.
  Load(gauge, {}, VALUE_UINT8, BytesOf(uint8_t{180}));
  EXPECT_EQ(gauge.GetNeedleAngle(), 90 + 54);
}

TEST_F(GaugeTest, AFullTurnLeavesOutTheLastLabelAndAnArcOfNothingHasOneTick) {
  auto& full = Make<CVerticalScale>(Page(), {{kWidth, 200}, {kHeight, 200}, {kStartAngle, 0}, {kEndAngle, 360}});
  EXPECT_THAT(full.GetTickLabels(),
              ElementsAreArray({"0", "75", "150", "225", "300", "375", "450", "525", "600", "675", "750", "825"}));
  auto& bare = Make<CVerticalScale>(Page(), {{kWidth, 200}, {kHeight, 200}});
  Load(bare, {}, VALUE_UINT16, BytesOf(uint16_t{900}));
  EXPECT_EQ(bare.GetNeedleAngle(), 90);
  EXPECT_THAT(bare.GetTickLabels(), ElementsAre("0"));
  Settle();
}

class MenuTest : public test::ControlTest {
 protected:
  static constexpr int kMenuX = 600, kMenuY = 100, kMenuWidth = 200;

  MenuTest() {
    outside_ = &Make<CTextButton>(Page(), {{kX, 10}, {kY, 10}, {kWidth, 100}, {kHeight, 30}, {kFocusable, true}});
    menu_ = &Make<CPopupMenuContainer>(Page(), {{kX, kMenuX},
                                                {kY, kMenuY},
                                                {kWidth, kMenuWidth},
                                                {kHeight, 300},
                                                {kDirection, ListDirection::kVertical},
                                                {kListSpacing, 4}});
    for (int item = 0; item < 3; ++item) {
      items_.push_back(&Make<CTextButton>(*menu_, {{kWidth, 140}, {kHeight, 30}, {kFocusable, true}}, u"Item"));
    }
    Focus(*outside_);
    Settle();
  }

  void HoverAt(int x, int y) {
    pointer_.MoveTo(x, y);
    Settle();
  }
  void Open() {
    HoverAt(kMenuX + kMenuWidth - 5, kMenuY + 5);
    RunFor(Milliseconds(CPopupMenuContainer::kSlideMilliseconds + 100));
  }

  CWidget* outside_ = nullptr;
  CPopupMenuContainer* menu_ = nullptr;
  std::vector<CWidget*> items_;
};

TEST_F(MenuTest, OnlyTheTopRightCornerOpensTheMenuWhichThenSlidesInToItsPlace) {
  for (const auto& [x, y] : {std::pair{kMenuX + 10, kMenuY + 5}, {kMenuX + kMenuWidth - 5, kMenuY + 40}}) {
    HoverAt(x, y);
    EXPECT_FALSE(menu_->IsOpen());
    HoverAt(5, 700);
  }
  HoverAt(kMenuX + kMenuWidth - 5, kMenuY + 5);
  EXPECT_TRUE(menu_->IsSliding());
  RunFor(Milliseconds(350));
  EXPECT_GT(menu_->GetView().GetX(), kMenuX);
  RunFor(Milliseconds(450));
  EXPECT_FALSE(menu_->IsSliding());
  EXPECT_TRUE(menu_->IsOpen());
  EXPECT_EQ(menu_->GetView().GetX(), kMenuX);
  EXPECT_TRUE(menu_->GetContentView()->IsVisible());
}

TEST_F(MenuTest, UpAndDownStayInsideTheMenuAndTheLastItemPassesDownOn) {
  Open();
  Focus(*items_[0]);
  EXPECT_TRUE(menu_->HandleEvent(engine::ACTION_DOWN));
  EXPECT_EQ(Focused(), items_[1]);
  EXPECT_TRUE(menu_->HandleEvent(engine::ACTION_DOWN));
  EXPECT_FALSE(menu_->HandleEvent(engine::ACTION_DOWN));
  EXPECT_EQ(Focused(), items_[2]);
  EXPECT_TRUE(menu_->HandleEvent(engine::ACTION_UP));
  EXPECT_EQ(Focused(), items_[1]);
  // A menu that has never had the focus has no item to step from.
  auto& fresh = Make<CPopupMenuContainer>(Page(), {{kWidth, 100}, {kHeight, 100}});
  EXPECT_FALSE(fresh.HandleEvent(engine::ACTION_DOWN));
}

TEST_F(MenuTest, OnlyLeavingToTheLeftClosesTheMenuWhichThenGivesUpTheFocus) {
  Open();
  Focus(*items_[1]);
  for (const auto& [x, y] : {std::pair{kMenuX + kMenuWidth + 20, kMenuY + 50}, {kMenuX + 50, kMenuY + 400}}) {
    HoverAt(kMenuX + 50, kMenuY + 50);
    HoverAt(x, y);
    EXPECT_TRUE(menu_->IsOpen());
  }
  // Through an item.
  HoverAt(kMenuX + 50, kMenuY + 15);
  HoverAt(kMenuX - 10, kMenuY + 15);
  EXPECT_FALSE(menu_->IsOpen());
  RunFor(Milliseconds(CPopupMenuContainer::kSlideMilliseconds + 100));
  EXPECT_FALSE(menu_->GetView().IsVisible());
  EXPECT_EQ(menu_->GetView().GetX(), kMenuX);
  EXPECT_EQ(Focused(), outside_);
  // Hidden, the corner is not found.
  HoverAt(kMenuX + kMenuWidth - 5, kMenuY + 5);
  EXPECT_FALSE(menu_->IsOpen());
}

}  // namespace
}  // namespace velk::gui
