/*
 * Checks how views place, order, hit and notify each other, and that a long list stays within
 * tight limits of memory and stack. The tests build small trees under the shared page and read
 * positions back at once. Work that is put off, such as running listeners, happens only when
 * Settle is called.
 */
#include "gui/framework/views/view.h"

#include <gmock/gmock.h>
#include <pthread.h>

#include "gui/framework/display/offscreen_surface.h"
#include "gui/framework/gestures/scroll_bar.h"
#include "gui/framework/text/text_label.h"
#include "gui/framework/views/list_layout.h"
#include "support/gui_fixture.h"

namespace velk::gui {
namespace {

class ViewTest : public test::GuiTest {
 protected:
  // The size is set before the parent is told of the child, so a layout meets it with its final
  // size.
  static CView& Box(CView& parent, int width, int height) {
    CView& view = parent.AddChild();
    view.SetSize(width, height);
    parent.NotifyChildAdded(view);
    return view;
  }
};

TEST_F(ViewTest, AListSkipsHiddenAndExcludedChildrenAndClosesGaps) {
  CView& list = Box(Page(), 0, 0);
  list.SetFitBoth(true);
  const auto layout = MakeRef<CListLayout>(Orientation::kHorizontal);
  layout->SetStart(10);
  layout->SetSpacing(5);
  list.SetLayout(layout);
  CView& first = Box(list, 100, 7);
  Box(list, 30, 50).SetVisible(false);
  Box(list, 1, 1).SetLayoutExcluded(true);
  CView& last = Box(list, 50, 7);
  // The first box ends at 10 + 100, and one spacing of 5 puts the last at 115. The hidden and the
  // excluded box add neither width nor spacing. The list ends at 115 + 50 = 165, with no spacing
  // after the last item.
  EXPECT_EQ(last.GetX(), 115);
  EXPECT_EQ(list.GetWidth(), 165);
  first.Remove();
  EXPECT_EQ(last.GetX(), 10);
}

// A removed child is no item of the layout any more, so linking, which happens long after it is freed, never reaches
// it; children that are no items stay in front of the items, in their order.
TEST_F(ViewTest, LinkingSkipsRemovedItemsAndPutsTheItemsAfterTheOtherChildren) {
  CView& list = Box(Page(), 0, 0);
  CView& label = Box(list, 5, 5);
  CView& caption = Box(list, 5, 5);
  const auto layout = MakeRef<CListLayout>(Orientation::kVertical);
  // The label and the caption were added before the list had a layout, so they never become its
  // items.
  list.SetLayout(layout);
  CView& first = Box(list, 10, 10);
  CView& middle = Box(list, 10, 10);
  CView& last = Box(list, 10, 10);
  middle.Remove();
  Settle();
  EXPECT_THAT(layout->GetItems(), testing::ElementsAre(&first, &last));
  // These two calls mix the items with the other children, which gives LinkItems an order to
  // restore.
  first.BringToFront();
  caption.BringToFront();
  layout->LinkItems(list);
  std::vector<CView*> children;
  for (CView& child : list.Children()) children.push_back(&child);
  EXPECT_THAT(children, testing::ElementsAre(&label, &caption, &first, &last));
}

TEST_F(ViewTest, AlignedChildrenFollowTheirParentsSize) {
  CView& parent = Box(Page(), 10, 10);
  CView& child = Box(parent, 50, 20);
  child.SetAlignOffsetY(3);
  child.SetHAlign(Alignment::kCentre);
  child.SetVAlign(Alignment::kEnd);
  parent.SetPosition(200, 300);
  parent.SetSize(101, 100);
  // Across, (101 - 50) / 2 rounds down to 25, giving 225. Down, the end alignment gives 300 + 100
  // - 20 = 380, and the offset of 3 counts inwards from that edge, giving 377.
  EXPECT_EQ(child.GetBounds(), graphics::IntRect::FromSize(225, 377, 50, 20));
}

TEST_F(ViewTest, HitTestsPassThroughWhatTakesNoPointerButNotThroughClips) {
  CView& parent = Box(Page(), 50, 50);
  CView& target = Box(parent, 100, 100);
  CView& cover = Box(parent, 100, 100);
  target.SetAcceptsPointer(true);
  // The point lies outside the parent's 50 by 50 but inside both children, which stick out of it.
  // The cover was added last and so is hit first, unless only views that accept the pointer count.
  // Once the parent clips, neither child can be reached there.
  EXPECT_EQ(Page().HitTest(70, 70, false), &cover);
  EXPECT_EQ(Page().HitTest(70, 70, true), &target);
  parent.SetClipChildren(true);
  EXPECT_EQ(Page().HitTest(70, 70, true), &Page());
}

TEST_F(ViewTest, ListenersRunOnceAPassAndNotAfterTheirOwnerIsGone) {
  CView& watched = Box(Page(), 1, 1);
  CView& owner = Box(Page(), 1, 1);
  int calls = 0;
  // This listener may not run at all. The one added after it must therefore go first, and removing
  // the owner there must cancel this one although the same pass is already under way.
  watched.AddListener(owner, kXChanged, [] { ADD_FAILURE(); });
  watched.AddListener(watched, kXChanged, [&] {
    ++calls;
    owner.Remove();
  });
  watched.SetX(1);
  watched.SetX(2);
  Settle();
  EXPECT_EQ(calls, 1);
}

void ScrollTwoThousandRows(CView& page) {
  auto& bar = page.Add<CScrollBar>(Axes::kY);
  bar.GetView().SetSize(400, 300);
  CView& content = bar.GetView().AddChild();
  content.SetWidth(400);
  content.SetFitHeight(true);
  content.SetLayout(MakeRef<CListLayout>(Orientation::kVertical));
  bar.SetContent(content);
  for (int i = 0; i < 2000; ++i) {
    auto& row = content.Add<CTextLabel>();
    row.GetView().SetSize(400, 20);
    row.SetText(u"Row");
  }
  // Every other row has to move when the first one grows: 1999 * 20 + 40 = 40020.
  content.GetFirstChild()->SetHeight(40);
  EXPECT_EQ(content.GetHeight(), 40020);
  content.SetY(-20000);
  page.Render();
  // The list is far taller than its 300 pixel window, so pixels for all rows would break this
  // limit of 1 MiB.
  EXPECT_LT(GetPixelMemoryInUse(), 1U << 20);
  // Removing the bar here leaves the caller's Settle to run on the same small stack after two
  // thousand rows have gone.
  bar.GetView().Remove();
}

TEST_F(ViewTest, ALongListFitsTheFirmwaresStack) {
  // Code that recursed once per row, in layout, drawing or removal, could exhaust this stack,
  // while the much larger one of a normal test thread would hide it.
  constexpr size_t kFirmwareStack = 128 * 1024;
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, kFirmwareStack), 0);
  const auto run = [](void*) -> void* {
    ScrollTwoThousandRows(Page());
    Settle();
    return nullptr;
  };
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attributes, run, nullptr), 0);
  // The thread works on the fixture's page, so it has to end before the test does.
  pthread_join(thread, nullptr);
}

}  // namespace
}  // namespace velk::gui
