// The containers whose children are dragged into a new order.
#include <random>

#include "gui/framework/input/focus_manager.h"
#include "gui/widgets/containers/reorder_containers.h"
#include "gui/widgets/control_fixture.h"
#include "gui/widgets/text/text_button.h"

namespace velk::gui {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::UnorderedElementsAreArray;

class ReorderTest : public test::ControlTest {
 protected:
  static constexpr int kListX = 100, kListY = 50, kRowHeight = 30, kSpacing = 4, kPitch = kRowHeight + kSpacing;

  // Rows with the ids 100, 101, ... in a vertical or horizontal list.
  CScrollReorderContainer& List(size_t rows, ListDirection direction = ListDirection::kVertical) {
    const bool vertical = direction == ListDirection::kVertical;
    auto& list = Make<CScrollReorderContainer>(Page(), {{kX, kListX},
                                                        {kY, kListY},
                                                        {kWidth, vertical ? 260 : 900},
                                                        {kHeight, vertical ? 600 : 90},
                                                        {kDirection, direction},
                                                        {kListSpacing, kSpacing}});
    std::vector<uint16_t> ids;
    for (size_t row = 0; row < rows; ++row) {
      Make<CTextButton>(list, {{kWidth, vertical ? 200 : kRowHeight}, {kHeight, kRowHeight}, {kFocusable, true}},
                        u"Row");
      ids.push_back(static_cast<uint16_t>(100 + row));
    }
    list.Bind({.value = WidgetValue{VALUE_NONE, std::as_bytes(std::span{ids})}});
    Settle();
    return list;
  }

  // From the middle of a child, in small steps, and released there.
  void Drag(const CView& child, int dx, int dy) {
    const int x = child.GetAbsX() + child.GetWidth() / 2;
    const int y = child.GetAbsY() + child.GetHeight() / 2;
    pointer_.MoveTo(x, y);
    pointer_.Press();
    Settle();
    constexpr int kSteps = 8;
    for (int step = 1; step <= kSteps; ++step) {
      pointer_.MoveTo(x + dx * step / kSteps, y + dy * step / kSteps);
      Settle();
    }
  }
  void Release() {
    pointer_.Release();
    Settle();
  }

  static CView& Row(const CScrollReorderContainer& list, size_t index) {
    CView* row = const_cast<CScrollReorderContainer&>(list).GetContentView()->GetFirstChild();
    for (; index > 0; --index) row = row->GetNextSibling();
    return *row;
  }

  // The ids of the last report.
  std::vector<uint16_t> reported_;

  ReorderTest() {
    on_report_ = [this](ActionId /*id*/, const WidgetEvent& event) {
      if (const auto* ids = event.Get<std::span<const uint16_t>>()) reported_.assign(ids->begin(), ids->end());
    };
  }
};

TEST_F(ReorderTest, ARowDraggedLessThanHalfWayGoesBackAndOnePastTheMiddleOfTheNextTakesItsPlace) {
  auto& list = List(4);
  CView& second = Row(list, 1);
  Drag(second, 0, kPitch / 2 - 4);
  Release();
  EXPECT_EQ(second.GetY(), kPitch);
  EXPECT_THAT(reported_, ElementsAre(100, 101, 102, 103));

  CView& third = Row(list, 2);
  Drag(second, 0, kPitch * 2 / 3);
  EXPECT_EQ(third.GetY(), kPitch) << "the exchange happens during the drag";
  Release();
  EXPECT_EQ(second.GetY(), 2 * kPitch);
  EXPECT_THAT(reported_, ElementsAre(100, 102, 101, 103));
  EXPECT_THAT(list.GetIds(), ElementsAre(100, 102, 101, 103));
  EXPECT_EQ(&Row(list, 2), &second);
}

TEST_F(ReorderTest, ARowStaysInItsColumnAndBetweenTheEndsOfTheList) {
  auto& list = List(3);
  CView& first = Row(list, 0);
  Drag(first, 40, -200);
  EXPECT_EQ(first.GetY(), 0);
  EXPECT_EQ(first.GetX(), 0);
  Release();
  CView& last = Row(list, 2);
  Drag(last, -30, 300);
  EXPECT_EQ(last.GetY(), 2 * kPitch);
  Release();
  EXPECT_THAT(reported_, ElementsAre(100, 101, 102));
}

TEST_F(ReorderTest, SixteenRowsDraggedEveryWayAreEachReportedOnceInTheOrderInWhichTheyStand) {
  for (const ListDirection direction : {ListDirection::kVertical, ListDirection::kHorizontal}) {
    auto& list = List(16, direction);
    const bool vertical = direction == ListDirection::kVertical;
    std::vector<uint16_t> all(16);
    std::iota(all.begin(), all.end(), uint16_t{100});
    std::mt19937 random{5};
    for (int drag = 0; drag < 30; ++drag) {
      const int distance = static_cast<int>(random() % 9) * kPitch / 2 - 2 * kPitch;
      Drag(Row(list, random() % 16), vertical ? 7 : distance, vertical ? distance : 7);
      Release();
      ASSERT_THAT(reported_, UnorderedElementsAreArray(all));
      ASSERT_THAT(list.GetIds(), ElementsAreArray(reported_));
      for (size_t row = 1; row < 16; ++row) {
        const CView& view = Row(list, row);
        EXPECT_EQ(vertical ? view.GetY() : view.GetX(), static_cast<int>(row) * kPitch);
      }
    }
    EXPECT_NE(reported_, all);
    list.GetView().Remove();
    Settle();
  }
}

TEST_F(ReorderTest, UpOnTheFirstRowIsPassedOnAndHomeAndEndGoToTheEndsOfTheFocusOrder) {
  auto& list = List(5);
  Focus(*Row(list, 0).GetController()->As<CWidget>());
  EXPECT_TRUE(list.HandleEvent(engine::ACTION_UP));
  EXPECT_EQ(Focused(), Row(list, 0).GetController());
  EXPECT_TRUE(list.HandleEvent(engine::ACTION_DOWN));
  EXPECT_EQ(Focused(), Row(list, 1).GetController());
  EXPECT_TRUE(list.HandleEvent(engine::ACTION_END));
  EXPECT_EQ(Focused(), Row(list, 4).GetController());
  EXPECT_FALSE(list.HandleEvent(engine::ACTION_PAGE_UP));
  // Only the ids that were given are taken; the rest keep theirs.
  const uint16_t two[] = {7, 8};
  list.Bind({.value = WidgetValue{VALUE_NONE, std::as_bytes(std::span{two})}});
  EXPECT_THAT(list.GetIds(), ElementsAre(7, 8, 102, 103, 104));
}

TEST_F(ReorderTest, TheWrappingContainerPutsTheFocusInTheOrderInWhichItsChildrenStand) {
  auto& box =
      Make<CReorderContainer>(Page(), {{kX, 100}, {kY, 50}, {kWidth, 400}, {kHeight, 300}, {kHorizontalGap, 10}});
  std::vector<CWidget*> tiles;
  for (int tile = 0; tile < 4; ++tile) {
    tiles.push_back(&Make<CTextButton>(box, {{kWidth, 100}, {kHeight, 40}, {kFocusable, true}}, u"Tile"));
  }
  Settle();
  EXPECT_EQ(tiles[3]->GetView().GetY(), 40) << "the fourth tile wraps";
  Drag(tiles[0]->GetView(), 90, 0);
  Release();
  Focus(*tiles[1]);
  EXPECT_TRUE(box.HandleEvent(engine::ACTION_RIGHT));
  EXPECT_EQ(Focused(), tiles[0]);
  EXPECT_TRUE(box.HandleEvent(engine::ACTION_RIGHT));
  EXPECT_EQ(Focused(), tiles[2]);
}

// A tile wider than its box cannot be kept inside at both ends: it keeps to the start, and the drag comes to rest.
TEST_F(ReorderTest, ATileWiderThanItsBoxKeepsToTheStart) {
  auto& narrow = Make<CReorderContainer>(Page(), {{kX, 100}, {kY, 400}, {kWidth, 80}, {kHeight, 100}});
  CView& wide = Make<CTextButton>(narrow, {{kWidth, 120}, {kHeight, 40}, {kFocusable, true}}, u"Tile").GetView();
  Settle();
  for (const int dx : {-50, 50}) {
    Drag(wide, dx, 0);
    EXPECT_EQ(wide.GetX(), 0) << dx;
    Release();
  }
}

}  // namespace
}  // namespace velk::gui
