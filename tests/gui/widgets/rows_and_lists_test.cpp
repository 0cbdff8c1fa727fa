// The flow layout, the setup item row and the two lists.
#include "gui/widgets/base/panel_painter.h"
#include "gui/widgets/containers/list_containers.h"
#include "gui/widgets/containers/page_container.h"
#include "gui/widgets/containers/setup_item_row.h"
#include "gui/widgets/text/text_button.h"
#include "gui/widgets/text/text_item.h"
#include "resources/picture_ids.h"
#include "support/screenshot.h"
#include "support/widget_fixture.h"

namespace velk::gui {
namespace {

using enum Attribute;
using efi::ScanCode;
using testing::ElementsAre;

using Place = std::pair<int, int>;

class FlowLayoutTest : public test::WidgetTest {
 protected:
  // In a view of 100 x 100, around an obstacle of 10 x 10 in its corner.
  std::vector<Place> Flow(const LayoutParameters& parameters, std::initializer_list<int> widths) {
    CView& view = Page().AddChild();
    view.SetSize(100, 100);
    for (const int width : widths) view.AddChild().SetSize(width, 20);
    CView& obstacle = view.AddChild();
    obstacle.SetLayoutExcluded(true);
    obstacle.SetSize(10, 10);
    layout_->SetParameters(parameters);
    view.SetLayout(layout_);

    std::vector<Place> places;
    for (const CView& child : view.Children()) {
      if (&child != &obstacle) places.emplace_back(child.GetX(), child.GetY());
    }
    return places;
  }

  RefPtr<CDateTimeLayout> layout_ = MakeRef<CDateTimeLayout>();
};

TEST_F(FlowLayoutTest, FillsRowsAroundObstaclesFromEitherCorner) {
  EXPECT_THAT(Flow({.left_inset = 2, .top_inset = 3, .horizontal_gap = 5, .vertical_gap = 4}, {30, 30, 30, 150}),
              ElementsAre(Place{15, 3}, Place{50, 3}, Place{2, 27}, Place{2, 51}));
  EXPECT_EQ(layout_->GetExtent(), 71 + 2 * 3);
  EXPECT_THAT(Flow({.horizontal_gap = -50, .vertical_gap = -50}, {60, 60}), ElementsAre(Place{10, 0}, Place{0, 20}));
  layout_->SetFromBottomRight(true);
  EXPECT_THAT(Flow({}, {30, 20, 20}), ElementsAre(Place{0, 100}, Place{35, 80}, Place{70, 80}));
}

using SetupItemRowTest = test::WidgetTest;

TEST_F(SetupItemRowTest, IsHighlightedForItsChildrenAndReportsTheirFocus) {
  constexpr graphics::Colour kFocus = 0xFF0000FF, kHover = 0xFF00FF00;
  auto& row = Make<CSetupItemRow>(
      Page(), {{kWidth, 300}, {kHeight, 40}, {kFocusedBackground, kFocus}, {kHoverBackground, kHover}});
  auto& value = Make<CTextButton>(row, {{kWidth, 100}, {kHeight, 40}});
  auto& elsewhere = Make<CTextButton>(Page(), {{kY, 200}, {kWidth, 100}, {kHeight, 40}});
  const auto highlight = [this] { return Screen().At(250, 3) | graphics::kBlack; };

  Hover(value);
  EXPECT_EQ(highlight(), kHover);
  EXPECT_EQ(firmware_.display.ColorAt(250, 2) | firmware_.display.ColorAt(250, 37), 0u);
  Focus(value);
  EXPECT_EQ(highlight(), kFocus);
  Hover(elsewhere);
  EXPECT_EQ(highlight(), kFocus);
  Focus(elsewhere);
  EXPECT_EQ(highlight(), graphics::kBlack);
  EXPECT_THAT(TakeReports(row), ElementsAre(ITEM_EVENT_ROW_FOCUS, ITEM_EVENT_ROW_FOCUS));
}

TEST_F(SetupItemRowTest, KeepsKeysAmongItsChildrenAsItsDirectionSays) {
  for (const auto& [direction, keeps_arrows, keeps_tab] : {std::tuple{RowDirection::kPlain, false, false},
                                                           {RowDirection::kKeepsTab, true, true},
                                                           {RowDirection::kFromBottomRight, true, false}}) {
    auto& row = Make<CSetupItemRow>(Page(), {{kRowDirection, direction}});
    const auto& first = Make<CTextButton>(row);
    const auto& last = Make<CTextButton>(row);
    for (const auto& [key, kept] : {std::pair{sim::Key{ScanCode::kRight}, keeps_arrows}, {efi::kCharTab, keeps_tab}}) {
      Focus(last);
      Press(key);
      EXPECT_EQ(Focused(), kept ? &first : &last);
    }
  }
}

TEST_F(SetupItemRowTest, GrowsWithItsContentAndFindsItsPlaceAgainAfterBeingRaised) {
  auto& list = Make<CVerticalListContainer>(Page(), {{kWidth, 300}, {kHeight, 300}});
  auto& row = Make<CSetupItemRow>(list, {{kWidth, 300}, {kFitHeight, true}, {kTopInset, 5}});
  CView& child = Make<CWidget>(row, {{kWidth, 100}, {kHeight, 20}}).GetView();
  const CView& next = Make<CSetupItemRow>(list, {{kWidth, 300}, {kHeight, 40}}).GetView();
  const auto next_y = [&] { return Settle(), next.GetY(); };
  EXPECT_EQ(next_y(), 30);
  child.SetHeight(80);
  EXPECT_EQ(next_y(), 90);
  row.GetView().BringToFront();
  child.PostNotify(NOTIFY_LAYOUT_CHANGED);
  child.SetHeight(20);
  EXPECT_EQ(next_y(), 30);
  child.SetVisible(false);
  EXPECT_EQ(next_y(), 0);
}

class ListTest : public test::WidgetTest {
 protected:
  // The index of the focused button and the position of the content, once the list has come to rest.
  Place After(sim::Key key) {
    firmware_.scheduler.poll_time = Milliseconds(20);
    Press(key);
    RunFor(Milliseconds(150));
    const CView& content = *list_->GetContentView();
    return {static_cast<int>(std::ranges::find(buttons_, Focused()) - buttons_.begin()),
            content.GetX() + content.GetY()};
  }

  // 300 high. Each button lies 5 pixels inside its row.
  void MakeRows(int count, int row_height) {
    list_ = &Make<CVerticalListContainer>(Make<CPageContainer>(Page()), {{kY, 50}, {kWidth, 300}, {kHeight, 300}});
    for (int index = 0; index < count; ++index) {
      auto& row = Make<CSetupItemRow>(*list_, {{kWidth, 300}, {kHeight, row_height}, {kTopInset, 5}});
      buttons_.push_back(&Make<CTextButton>(row, {{kWidth, 100}, {kHeight, row_height - 10}}));
    }
    Focus(*buttons_.front());
  }

  CWidget* list_ = nullptr;
  std::vector<CTextButton*> buttons_;
};

TEST_F(ListTest, TheVerticalListKeepsTheFocusedRowWhollyInView) {
  MakeRows(25, 40);
  EXPECT_EQ(After(ScanCode::kUp), Place(0, 0));
  Focus(*buttons_[6]);
  EXPECT_EQ(After(ScanCode::kDown), Place(7, -20));
  EXPECT_EQ(After(ScanCode::kEnd), Place(24, -700));
  EXPECT_EQ(After(ScanCode::kDown), Place(24, -700));
  Focus(*buttons_[18]);
  EXPECT_EQ(After(ScanCode::kUp), Place(17, -680));
  EXPECT_EQ(After(ScanCode::kHome), Place(0, 0));

  Focus(*buttons_[12]);
  buttons_[12]->GetView().PostNotify(NOTIFY_SCROLL_INTO_VIEW);
  EXPECT_EQ(list_->GetContentView()->GetY(), -220);
}

// Seven rows and a half are in view.
TEST_F(ListTest, PagingGoesToTheFarthestRowInViewThenAPageOnAndReachesBothEnds) {
  MakeRows(25, 40);
  for (const Place& expected : {Place{6, 0}, {13, -280}, {20, -560}, {24, -700}, {24, -700}}) {
    EXPECT_EQ(After(ScanCode::kPageDown), expected);
  }
  for (const Place& expected : {Place{18, -700}, {11, -420}, {4, -140}, {0, 0}, {0, 0}})
    EXPECT_EQ(After(ScanCode::kPageUp), expected);
  Focus(*buttons_[2]);
  EXPECT_EQ(After(ScanCode::kPageDown), Place(6, 0));
}

TEST_F(ListTest, PagingGetsThroughRowsTallerThanTheList) {
  MakeRows(2, 700);
  for (const int y : {-300, -600, -700, -1000, -1100}) EXPECT_EQ(After(ScanCode::kPageDown).second, y);
  for (const int y : {-800, -500, -400, -100, 0}) EXPECT_EQ(After(ScanCode::kPageUp).second, y);
}

TEST_F(ListTest, AVeryLongListClosesUpAndScrollsToItsEnd) {
  MakeRows(2000, 40);
  list_->GetContentView()->GetFirstChild()->GetNextSibling()->SetVisible(false);
  EXPECT_EQ(After(ScanCode::kEnd), Place(1999, 300 - 1999 * 40));
}

TEST_F(ListTest, TheTabStripWrapsAndScrollsToTheFocusedTab) {
  list_ = &Make<CHorizontalListContainer>(Page(), {{kWidth, 250}, {kHeight, 30}});
  for (int index = 0; index < 4; ++index)
    buttons_.push_back(&Make<CTextButton>(*list_, {{kWidth, 100}, {kHeight, 30}}));
  Focus(*buttons_.front());
  for (const Place& expected : {Place{1, 0}, {2, -50}, {3, -150}, {0, 0}}) EXPECT_EQ(After(ScanCode::kRight), expected);
  for (const Place& expected : {Place{3, -150}, {2, -150}, {1, -100}}) EXPECT_EQ(After(ScanCode::kLeft), expected);
}

TEST_F(ListTest, EmptyListsTakeEveryKey) {
  for (CWidget* list :
       std::array<CWidget*, 2>{&Make<CVerticalListContainer>(Page()), &Make<CHorizontalListContainer>(Page())}) {
    for (uint32_t action = 0; action <= engine::ACTION_RELOAD; ++action) list->HandleEvent(engine::ActionCode{action});
  }
  EXPECT_EQ(Focused(), nullptr);
}

class PageLookTest : public test::WidgetTest {
 protected:
  static constexpr graphics::Colour kAccent = 0xFF1CECFE, kMuted = 0xFFA6AAB0, kDim = 0xFF727271;

  CTextButton& AddTab(CWidget& strip, std::u16string_view title) {
    return Make<CTextButton>(strip,
                             {{kWidth, 86},
                              {kHeight, 42},
                              {kFontSize, 16},
                              {kTextColour, kMuted},
                              {kFocusedTextColour, kAccent},
                              {kAccentColour, kAccent},
                              {kFocusedImageId, pictures::kTabUnderline},
                              {kTextAlign, Alignment::kCentre},
                              {kTextVerticalAlign, Alignment::kCentre}},
                             title);
  }

  CTextButton& AddRow(CWidget& list, std::u16string_view prompt, WidgetState state = WidgetState::kNormal) {
    auto& row = Make<CSetupItemRow>(list, {{kWidth, 728},
                                           {kHeight, 39},
                                           {kLeftInset, 16},
                                           {kTopInset, 2},
                                           {kFocusedImageId, pictures::kRowFocused},
                                           {kHoverImageId, pictures::kRowHover}});
    Make<CTextItem>(row,
                    {{kWidth, 478},
                     {kHeight, 35},
                     {kFontSize, 15},
                     {kTextVerticalAlign, Alignment::kCentre},
                     {kTextColour, graphics::kWhite},
                     {kInactiveTextColour, kDim}},
                    prompt)
        .SetState(state);
    auto& value = Make<CTextButton>(row,
                                    {{kWidth, 225},
                                     {kHeight, 35},
                                     {kFontSize, 14},
                                     {kTextX, 15},
                                     {kTextVerticalAlign, Alignment::kCentre},
                                     {kTextColour, graphics::kWhite},
                                     {kInactiveTextColour, kDim},
                                     {kDrawOutline, true},
                                     {kDrawFill, true},
                                     {kOutlineColour, 0xFF3B3D40},
                                     {kFocusedOutlineColour, kAccent},
                                     {kHoverOutlineColour, kMuted},
                                     {kFillColour, 0xFF2B2C2D}},
                                    u"Auto");
    value.SetState(state);
    return value;
  }
};

TEST_F(PageLookTest, AttributesAndPicturesGiveAPageItsFinish) {
  auto& setup = Make<CVelkSetupPageContainer>(Page(), {{kWidth, 1024}, {kHeight, 768}, {kBackground, 0xFF101113}});
  auto& line = setup.GetView().Add<CPanelPainter>(PanelStyle::kEdgeLine).GetView();
  line.SetPosition(16, 68);
  line.SetSize(992, 42);
  line.SetForegroundColour(0xFF3B3D40);
  auto& strip = Make<CHorizontalListContainer>(
      setup, {{kX, 20}, {kY, 68}, {kWidth, 900}, {kHeight, 42}, {kListSpacing, 8}, {kTrackFocus, true}});
  AddTab(strip, u"Main");
  Focus(AddTab(strip, u"Advanced"));
  AddTab(strip, u"Boot");

  auto& card = Make<CPageContainer>(
      setup, {{kX, 16}, {kY, 122}, {kWidth, 756}, {kHeight, 484}, {kImageId, pictures::kPageCard}});
  card.GetView().SetShowImage(true);
  auto& list = Make<CVerticalListContainer>(card, {{kX, 8}, {kY, 12}, {kWidth, 746}, {kHeight, 460}});
  AddRow(list, u"SATA Mode");
  Focus(AddRow(list, u"PCIe Slot 1 Link Speed"));
  AddRow(list, u"Wake on LAN Source", WidgetState::kInactive);
  const CTextButton& hovered = AddRow(list, u"Onboard Audio");
  for (int row = 0; row < 12; ++row) AddRow(list, u"USB Port");
  Hover(hovered);
  EXPECT_TRUE(test::MatchesScreenshot(Screen(), "widget_page"));
}

}  // namespace
}  // namespace velk::gui
