// What the keyboard reaches in advanced mode, and where the focus and the pointer go.
#include <numeric>

#include "gui/framework/input/focus_manager.h"
#include "gui/framework/screen/screen_surface.h"
#include "gui/frontend/advanced/frame.h"
#include "setup_test.h"

namespace velk::test {
namespace {

using ReachTest = SetupTest;
using namespace frontend;

const gui::CView* Focused() { return gui::GetFocusManager().Find(gui::FocusSearch::kFocused); }

TEST_F(ReachTest, TabGoesThroughEveryButtonAroundThePageAndBackToItsRow) {
  Enter();
  Press(kDown);
  const ControlRow* row = FocusedRow();
  constexpr NodeId kTabOrder[] = {kClock,         kLanguageButton,     kFavouritesButton, kFanButton,
                                  kHotKeysButton, kLastModifiedButton, kEasyModeButton,   kFaqButton};
  for (const NodeId id : kTabOrder) {
    Press(u'\t');
    EXPECT_EQ(Focused(), AdvancedFrame()[id].view()) << id;
  }
  Press(u'\t');
  EXPECT_EQ(FocusedRow(), row);
  Press(u'\t');
  EXPECT_EQ(Focused(), AdvancedFrame()[kClock].view()) << "around again";
}

class LongPageTest : public ReachTest {
 protected:
  static constexpr uint16_t kRows = 40;

  LongPageTest() {
    Ifr rows;
    for (uint16_t id = 1; id <= kRows; ++id) rows.append_range(Checkbox({id, id}));
    AddDriver({Form(1, {rows})});
    Enter();
    OpenForm(1, kFormSetGuid);
  }

  // Of the switch in the row.
  static gui::CWidget& Value(const ControlRow& row) { return *row.node().children().back()->widget(); }
  static const ControlRow* RowAt(int x, int y) {
    for (const ControlRow* row : Rows()) {
      if (Value(*row).GetView().GetBounds().Contains(x, y)) return row;
    }
    return nullptr;
  }
};

TEST_F(LongPageTest, PagingReachesBothEnds) {
  std::vector<efi::QuestionId> seen;
  for (int press = 0; press < 6; ++press) {
    Press(kPageDown);
    seen.push_back(FocusedQuestion());
  }
  EXPECT_TRUE(std::ranges::is_sorted(seen));
  EXPECT_EQ(seen.back(), kRows);
  EXPECT_GT(seen[1], seen[0]) << "a second press goes on";
  for (int press = 0; press < 6; ++press) Press(kPageUp);
  EXPECT_EQ(FocusedQuestion(), 1);
}

TEST_F(LongPageTest, TheHoverFollowsTheWheelAndAKeyPutsThePointerAway) {
  const graphics::IntRect switch_bounds = Value(*Row(3)).GetView().GetBounds();
  const int x = std::midpoint(switch_bounds.left, switch_bounds.right);
  const int y = std::midpoint(switch_bounds.top, switch_bounds.bottom);
  pointer.MoveTo(x, y);
  Settle();
  EXPECT_TRUE(Value(*Row(3)).IsHovered());
  pointer.Wheel(-20);
  RunFor(Seconds(1));
  const ControlRow* under = RowAt(x, y);
  ASSERT_NE(under, nullptr);
  EXPECT_NE(under, Row(3)) << "the page has scrolled";
  EXPECT_TRUE(Value(*under).IsHovered());
  EXPECT_FALSE(Value(*Row(3)).IsHovered());

  const gui::CView& cursor = *gui::GetScreenSurface().GetCursorView();
  Press(kDown);
  EXPECT_FALSE(cursor.IsVisible());
  EXPECT_FALSE(Value(*RowAt(x, y)).IsHovered());
  pointer.MoveTo(x, y + 1);
  Settle();
  EXPECT_TRUE(cursor.IsVisible());
  EXPECT_TRUE(Value(*RowAt(x, y + 1)).IsHovered());
}

TEST_F(ReachTest, ASubPageOpensOnItsFirstSettingUnderAHeadingThatGoesBack) {
  Enter();
  OpenForm(engine::kAdvancedForm);
  Press(kDown);
  const ControlRow* link = FocusedRow();
  Press(kCharEnter);
  const efi::QuestionId first = Rows().front()->control().question_id;
  EXPECT_EQ(FocusedQuestion(), first);
  EXPECT_NE(AdvancedFrame()[kHelpText].shown.value, ItemValue::Text(u""));
  Press(kUp);
  EXPECT_EQ(FocusedQuestion(), first);
  Click(*Rows().front()->node().parent()->children().front());
  EXPECT_EQ(FocusedRow(), link);
}

}  // namespace
}  // namespace velk::test
