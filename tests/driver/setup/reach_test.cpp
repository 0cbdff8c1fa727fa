// What the keyboard reaches in advanced mode, and where the focus goes.
#include "gui/framework/input/focus_manager.h"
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

TEST_F(ReachTest, PagingReachesBothEndsOfALongPage) {
  constexpr uint16_t kRows = 40;
  Ifr rows;
  for (uint16_t id = 1; id <= kRows; ++id) rows.append_range(Checkbox({id, id}));
  AddDriver({Form(1, {rows})});
  Enter();
  OpenForm(1, kFormSetGuid);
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
