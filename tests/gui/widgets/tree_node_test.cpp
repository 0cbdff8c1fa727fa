// The rows of a tree: expanding, collapsing and walking them, with the keys and with the pointer.
#include <pthread.h>

#include "gui/widgets/containers/tree_node.h"
#include "gui/widgets/control_fixture.h"

namespace velk::gui {
namespace {

using testing::ElementsAre;

// Tests of CTreeNodeContainer, whose rows are nodes of the same type nested in its content view.
// Most tests call Build and then work on its five nodes; the others make a list of their own.
// Layout is brought up to date with Settle before positions or visibility are read.
class TreeTest : public test::ControlTest {
 protected:
  static constexpr int kRowWidth = 400;

  // A node starts as high as its header, and kFitHeight lets it grow when its rows are shown.
  CTreeNodeContainer& Node(CView& parent, std::u16string_view text) {
    using namespace pictures;
    return Make<CTreeNodeContainer>(parent,
                                    {{kWidth, kRowWidth},
                                     {kHeight, CTreeNodeContainer::kHeaderHeight},
                                     {kFitHeight, true},
                                     {kFocusable, true},
                                     {kFontSize, 14},
                                     {kExpandable, true},
                                     {kCollapsedMarkId, kTreeCollapsed},
                                     {kExpandedMarkId, kTreeExpanded},
                                     {kNodeIconId, kFavouriteAdd},
                                     {kHotNodeIconId, kFavouriteAddHot}},
                                    text);
  }
  // Puts the node in the parent's content view, so lists and nodes can both serve as parents.
  CTreeNodeContainer& Node(CWidget& parent, std::u16string_view text) { return Node(*parent.GetContentView(), text); }

  // A: A1 (A1a), A2; B.
  void Build() {
    // The offset of 50 makes positions on the screen differ from those within the list, which is
    // why clicks are aimed with GetAbsX and GetAbsY.
    list_ = &Make<CVerticalListContainer>(Page(), {{kX, 50}, {kY, 50}, {kWidth, kRowWidth}, {kHeight, 300}});
    a_ = &Node(*list_, u"A");
    a1_ = &Node(*a_, u"A1");
    a1a_ = &Node(*a1_, u"A1a");
    a2_ = &Node(*a_, u"A2");
    b_ = &Node(*list_, u"B");
    Settle();
  }

  // Null until Build, or a test that makes its own list, sets it.
  CVerticalListContainer* list_ = nullptr;

 public:
  // Public because the thread of the last test calls it through a plain TreeTest pointer, which a
  // derived test class may not do with a protected member.
  void BuildAndWalkALargeTree() {
    auto& list = Make<CVerticalListContainer>(Page(), {{kWidth, 500}, {kHeight, 600}});
    std::vector<CTreeNodeContainer*> groups;
    for (int group = 0; group < 20; ++group) {
      groups.push_back(&Node(list, u"Group"));
      CTreeNodeContainer* parent = groups.back();
      for (int node = 0; node < 99; ++node) {
        CTreeNodeContainer& added = Node(*parent, u"Node");
        // The last of each ten nodes becomes the parent of the next ten. Nodes 0 to 9 lie directly
        // in the group, 10 to 19 in node 9, and so on to 90 to 98, ten levels below the group.
        if (node % 10 == 9) parent = &added;
      }
    }
    Settle();
    // The notification starts at the group's view and passes down through the nested nodes, so its
    // depth is part of what the small stack has to bear.
    for (CTreeNodeContainer* group : groups) group->GetView().BroadcastNotify(NOTIFY_EXPAND_ALL);
    Settle();
    Focus(*groups.front());
    for (int page = 0; page < 40; ++page) Press(efi::ScanCode::kPageDown);
    // The content has moved by more than the list's own height of 600, so paging really scrolled
    // it.
    EXPECT_LT(list.GetContentView()->GetY(), -600);
    for (CTreeNodeContainer* group : groups) group->GetView().BroadcastNotify(NOTIFY_COLLAPSE_ALL);
    Settle();
    EXPECT_FALSE(groups.back()->GetRows().front()->IsVisible());
    // Removed here and not left to the fixture, so that taking the tree apart is also done on the
    // calling thread's stack.
    list.GetView().Remove();
    Settle();
  }

 protected:
  CTreeNodeContainer *a_ = nullptr, *a1_ = nullptr, *a1a_ = nullptr, *a2_ = nullptr, *b_ = nullptr;
};

TEST_F(TreeTest, RightAndLeftShowAndHideTheDirectRowsAndTheNodesGrowWithThem) {
  Build();
  EXPECT_FALSE(a1_->GetView().IsVisible());
  // Kept so that collapsing can be checked to give back exactly this height, with nothing left
  // over from the rows.
  const int collapsed = a_->GetView().GetHeight();
  Focus(*a_);
  Press(efi::ScanCode::kRight);
  EXPECT_TRUE(a_->IsExpanded());
  EXPECT_TRUE(a1_->GetView().IsVisible());
  EXPECT_FALSE(a1a_->GetView().IsVisible()) << "a collapsed child keeps its rows hidden";
  EXPECT_GT(a_->GetView().GetHeight(), collapsed);
  // B must follow directly below A's new lower edge, without gap or overlap.
  EXPECT_EQ(b_->GetView().GetY(), a_->GetView().GetY() + a_->GetView().GetHeight());
  Press(efi::ScanCode::kLeft);
  EXPECT_FALSE(a1_->GetView().IsVisible());
  EXPECT_EQ(a_->GetView().GetHeight(), collapsed);
}

TEST_F(TreeTest, AChildHiddenByItsStateStaysHiddenAndANodeThatCannotExpandPassesTheArrowsOn) {
  Build();
  // Set before the parent expands: expanding shows the rows but must not override a row's own
  // hidden state.
  a2_->SetState(WidgetState::kHidden);
  a_->Expand();
  Settle();
  EXPECT_TRUE(a1_->GetView().IsVisible());
  EXPECT_FALSE(a2_->GetView().IsVisible());
  const AttributeEntry fixed[] = {{kExpandable, false}};
  b_->ApplyAttributes(fixed);
  EXPECT_TRUE(b_->HandleEvent(engine::ACTION_RIGHT)) << "posted on as a notification";
  EXPECT_FALSE(b_->IsExpanded());
  // Five pixels in is where the mark lies that toggles an expandable node, so the click would
  // expand B if it were allowed to.
  Click(b_->GetView().GetAbsX() + 5, b_->GetView().GetAbsY() + 5);
  EXPECT_FALSE(b_->IsExpanded());
}

TEST_F(TreeTest, UpAndDownWalkTheRowsThatAreShownInToAndOutOfExpandedNodes) {
  Build();
  a_->Expand();
  a1_->Expand();
  Settle();
  // Down from each row, and Up back.
  const std::vector<CWidget*> rows{a_, a1_, a1a_, a2_, b_};
  for (size_t row = 0; row + 1 < rows.size(); ++row) {
    Focus(*rows[row]);
    EXPECT_TRUE(rows[row]->HandleEvent(engine::ACTION_DOWN));
    EXPECT_EQ(Focused(), rows[row + 1]) << row;
    EXPECT_TRUE(rows[row + 1]->HandleEvent(engine::ACTION_UP));
    EXPECT_EQ(Focused(), rows[row]) << row;
  }
  // At the ends the focus stays.
  Focus(*a_);
  // The event counts as handled although there is no row above to move to.
  EXPECT_TRUE(a_->HandleEvent(engine::ACTION_UP));
  EXPECT_EQ(Focused(), a_);
  Focus(*b_);
  EXPECT_TRUE(b_->HandleEvent(engine::ACTION_DOWN));
  EXPECT_EQ(Focused(), b_);
}

// A row that will not take the focus stops a page there, short of the rows beyond it.
TEST_F(TreeTest, PagingEndsAtARowThatDoesNotTakeTheFocus) {
  auto& list = Make<CVerticalListContainer>(Page(), {{kWidth, kRowWidth}, {kHeight, 100}});
  std::vector<CTreeNodeContainer*> rows;
  for (int row = 0; row < 20; ++row) rows.push_back(&Node(list, u"Row"));
  // Registers row 6 as one that refuses the focus, within the reach of a page from row 0. The page
  // must then end on row 5.
  GetFocusManager().Add(&rows[6]->GetView(), /*enabled=*/false);
  Settle();
  Focus(*rows[0]);
  Press(efi::ScanCode::kPageDown);
  // On failure this prints the index of the row that has the focus, or 20 when it is none of them.
  EXPECT_EQ(Focused(), rows[5]) << std::ranges::find(rows, Focused()) - rows.begin();
}

TEST_F(TreeTest, OnlyTheIconAtTheRightEndOfTheHeaderActivatesAndTheMarkToggles) {
  Build();
  const CView& row = b_->GetView();
  const int width = b_->GetFrameView().GetWidth();
  // The last column that does not belong to the icon. The next click is one pixel further right
  // and does activate, so the two together fix the border.
  Click(row.GetAbsX() + width - CTreeNodeContainer::kHeaderHeight, row.GetAbsY() + 10);
  EXPECT_THAT(TakeReports(*b_), testing::IsEmpty());
  Click(row.GetAbsX() + width - CTreeNodeContainer::kHeaderHeight + 1, row.GetAbsY() + 10);
  EXPECT_THAT(TakeReports(*b_), ElementsAre(engine::ACTION_SELECT));
  // Near the left end lies the mark, which expands the node.
  Click(row.GetAbsX() + 5, row.GetAbsY() + 10);
  EXPECT_TRUE(b_->IsExpanded());
}

// The header places itself when it is given an alignment or a position; the rows' layout leaves it there.
TEST_F(TreeTest, AHeaderWithItsOwnAlignmentOrPlaceSettles) {
  using namespace pictures;
  list_ = &Make<CVerticalListContainer>(Page(), {{kWidth, kRowWidth}, {kHeight, 300}});
  // Like Node, but with room for one more attribute, which places the header.
  const auto node = [&](AttributeEntry placement) -> CTreeNodeContainer& {
    return Make<CTreeNodeContainer>(*list_->GetContentView(),
                                    {{kWidth, kRowWidth},
                                     {kHeight, CTreeNodeContainer::kHeaderHeight},
                                     {kFitHeight, true},
                                     {kFontSize, 14},
                                     {kExpandable, true},
                                     placement},
                                    u"Header");
  };
  CTreeNodeContainer& centred = node({kTextAlign, Alignment::kCentre});
  CTreeNodeContainer& placed = node({kTextX, 40});
  Node(centred, u"Row");
  Node(placed, u"Row");
  // Settled once collapsed and once expanded, because the header must find its place both without
  // its rows and with them.
  Settle();
  centred.Expand();
  placed.Expand();
  Settle();
  const CView& centred_header = centred.GetHeader().GetView();
  // Computed from the parent's width as it is now, with the same rounding down that whole pixels
  // need.
  EXPECT_EQ(centred_header.GetX(), (centred_header.GetParent()->GetWidth() - centred_header.GetWidth()) / 2);
  EXPECT_EQ(placed.GetHeader().GetView().GetX(), 40);
  EXPECT_TRUE(centred.GetRows().front()->IsVisible());
}

// Two thousand nodes in twenty groups, with the stack of the firmware.
TEST_F(TreeTest, ALargeTreeExpandsCollapsesAndPagesWithinTheFirmwaresStack) {
  constexpr size_t kFirmwareStack = 128 * 1024;
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  // The call refuses a size below the system's minimum. The test stops then, since a thread with
  // the default stack would prove nothing.
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, kFirmwareStack), 0);
  // It captures nothing, so it converts to the plain function pointer that pthread_create takes;
  // the fixture travels in the void pointer.
  const auto run = [](void* test) -> void* {
    static_cast<TreeTest*>(test)->BuildAndWalkALargeTree();
    return nullptr;
  };
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attributes, run, this), 0);
  // The test waits here, so the fixture is not used by two threads at once and outlives the one
  // that works on it.
  pthread_join(thread, nullptr);
}

}  // namespace
}  // namespace velk::gui
