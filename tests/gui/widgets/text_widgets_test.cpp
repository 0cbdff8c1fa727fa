// The text item and the text button, and through them what every widget does.
#include "gui/widgets/containers/page_container.h"
#include "gui/widgets/text/text_button.h"
#include "gui/widgets/text/text_item.h"
#include "resources/picture_ids.h"
#include "support/widget_fixture.h"

namespace velk::gui {
namespace {

using enum Attribute;
using engine::ACTION_SELECT;
using testing::ElementsAre;
using testing::IsEmpty;

// Opaque colours with one full channel each, so a test can tell which attribute a pixel or
// background came from.
constexpr graphics::Colour kRed = 0xFFFF0000;
constexpr graphics::Colour kGreen = 0xFF00FF00;
constexpr graphics::Colour kBlue = 0xFF0000FF;

using TextWidgetsTest = test::WidgetTest;

TEST_F(TextWidgetsTest, AnItemGrowsWithItsTextAndVanishesWithoutOne) {
  auto& item =
      Make<CTextItem>(Page(), {{kWidth, 100}, {kFontSize, 14}, {kFitHeight, true}, {kFixedHeight, 30}}, u"Short");
  // One line needs 18 + 4 = 22, so kFixedHeight acts as a lower limit here and holds the item at
  // 30.
  EXPECT_EQ(item.GetView().GetHeight(), 30);
  item.SetUserData(TextBytes(u"Some words that need three lines"));
  // Three lines of 18 and 4 around them give 58, past the fixed height, so the item grows.
  EXPECT_EQ(item.GetView().GetHeight(), 3 * 18 + 4);
  // An item without text gives up even its fixed height instead of falling back to 30.
  item.SetUserData(TerminatedBytesOf(u""));
  EXPECT_EQ(item.GetView().GetHeight(), 0);
  EXPECT_THAT(item.GetLabel().GetText(), IsEmpty());
}

TEST_F(TextWidgetsTest, AClickOnAnItemAsksForTheFocusEvenWithoutAnActionId) {
  auto& item = Make<CTextItem>(Page(), {{kWidth, 100}, {kHeight, 30}}, u"Prompt");
  item.SetOwnerContext(ActionId::kNone);
  ClickOn(item);
  // The reports are read once, after both clicks. A single focus request therefore means that the
  // inactive item ignored the second click.
  item.SetState(WidgetState::kInactive);
  ClickOn(item);
  EXPECT_THAT(TakeReports(item), ElementsAre(ITEM_EVENT_FOCUS_REQUEST));
}

TEST_F(TextWidgetsTest, TheFrameIsACrispOutlineAroundAFillInTheColoursOfTheLook) {
  auto& button = Make<CTextButton>(Page(), {{kWidth, 100},
                                            {kHeight, 100},
                                            {kDrawOutline, true},
                                            {kDrawFill, true},
                                            {kOutlineColour, kRed},
                                            {kFillColour, kGreen},
                                            {kFocusedOutlineColour, kBlue},
                                            {kFocusedFillColour, 0}});
  // Samples three neighbouring pixels halfway down the left edge, from a new picture of the screen
  // at each call. The outline must be one pixel wide at x = 2, with the fill starting at 3.
  // Combining the outermost pixel with kBlack sets the bits that kBlack has, so only its other
  // bits are compared.
  const auto left_edge = [this] {
    const graphics::Bitmap screen = Screen();
    return std::array{screen.At(1, 50) | graphics::kBlack, screen.At(2, 50), screen.At(3, 50)};
  };
  EXPECT_THAT(left_edge(), ElementsAre(graphics::kBlack, kRed, kGreen));
  Focus(button);
  // The focused outline replaces the red one, but a focused fill of 0 means that there is none, so
  // the normal green stays.
  EXPECT_THAT(left_edge(), ElementsAre(graphics::kBlack, kBlue, kGreen));
}

TEST_F(TextWidgetsTest, AButtonsColoursFollowHoverFocusMarkAndState) {
  // The bar tracks the focus, so the button inside it stays marked after the focus moves out of
  // the bar.
  auto& bar = Make<CPageContainer>(Page(), {{kWidth, 300}, {kHeight, 30}, {kTrackFocus, true}});
  // The text colours 1 to 5 are mere labels: the number read back tells which attribute was
  // applied.
  auto& button = Make<CTextButton>(bar,
                                   {{kWidth, 100},
                                    {kHeight, 30},
                                    {kTextColour, 1},
                                    {kHoverTextColour, 2},
                                    {kFocusedTextColour, 3},
                                    {kAccentColour, 4},
                                    {kInactiveTextColour, 5},
                                    {kHoverBackground, kRed},
                                    {kFocusedBackground, kBlue}},
                                   u"Main");
  // Outside the bar and below it, so that both the pointer and the focus can leave the button.
  auto& elsewhere = Make<CTextButton>(Page(), {{kY, 100}, {kWidth, 100}, {kHeight, 30}});
  using Colours = std::pair<graphics::Colour, graphics::Colour>;
  const auto colours = [&] {
    return Colours{button.GetLabel().GetView().GetForegroundColour(), button.GetView().GetBackgroundColour()};
  };
  Hover(button);
  EXPECT_EQ(colours(), Colours(2, kRed));
  button.SetState(WidgetState::kInactive);
  // The pointer is still over the button, so the inactive colour takes precedence over the hover
  // colour.
  EXPECT_EQ(colours().first, 5u);
  // The pointer has to leave before the state returns to normal, or the hover colours would show
  // instead of the plain ones.
  Hover(elsewhere);
  button.SetState(WidgetState::kNormal);
  EXPECT_EQ(colours(), Colours(1, 0));
  Focus(button);
  EXPECT_EQ(colours(), Colours(3, kBlue));
  Focus(elsewhere);
  // The mark that stays behind uses the accent colour for the text and the focused background with
  // its alpha lowered from FF to 14.
  EXPECT_EQ(colours(), Colours(4, 0x140000FF));
}

TEST_F(TextWidgetsTest, WhatAButtonReportsDependsOnItsKind) {
  struct Case {
    std::vector<AttributeEntry> kind;
    std::vector<uint32_t> reports;
  };
  // Each button gets the focus, then Enter, then a click, and its reports must match in number and
  // order. For a toggle item, Enter gives hover-out and select; the pointer arriving for the click
  // gives hover-in, and the click gives hover-out and select again.
  const Case cases[] = {{{}, {ITEM_EVENT_FOCUS_IN, ACTION_SELECT, ACTION_SELECT}},
                        {{{kActivateOnFocus, true}}, {ACTION_SELECT, ACTION_SELECT}},
                        {{{kFocusable, false}}, {}},
                        {{{kFocusable, false}, {kReportWhenNotFocusable, true}}, {ACTION_SELECT, ACTION_SELECT}},
                        {{{kToggleItem, true}},
                         {ITEM_EVENT_FOCUS_IN, ITEM_EVENT_HOVER_OUT, ACTION_SELECT, ITEM_EVENT_HOVER_IN,
                          ITEM_EVENT_HOVER_OUT, ACTION_SELECT}}};
  for (const Case& button_case : cases) {
    auto& button = Make<CTextButton>(Page(), {{kWidth, 100}, {kHeight, 30}});
    button.ApplyAttributes(button_case.kind);
    Focus(button);
    Press(efi::kCharEnter);
    ClickOn(button);
    // The loop variable refers into the array, so the subtraction gives the index of the failing
    // case.
    EXPECT_EQ(TakeReports(button), button_case.reports) << "case " << &button_case - cases;
    button.GetView().Remove();
    // The next button is made in the same place. Moving the pointer away keeps it from starting
    // out hovered, which would change its reports.
    pointer_.MoveTo(500, 500);
  }
}

TEST_F(TextWidgetsTest, AButtonThatItsOwnerRemovesOrGraysReportsNoMore) {
  auto& button = Make<CTextButton>(Page(), {{kWidth, 100}, {kHeight, 30}, {kToggleItem, true}});
  Focus(button);
  std::vector<uint32_t> heard;
  // Set after the focus has been given, so the focus-in report is not among those heard. The code
  // is stored first, then the button is removed from inside its own report.
  on_report_ = [&](ActionId, const WidgetEvent& event) {
    heard.push_back(event.code);
    button.GetView().Remove();
  };
  button.SetState(WidgetState::kInactive);
  Press(efi::kCharEnter);
  EXPECT_THAT(heard, IsEmpty());
  button.SetState(WidgetState::kNormal);
  Press(efi::kCharEnter);
  // Enter on a toggle item reports hover-out and then select. The removal happens during the
  // first, so the second must not follow.
  EXPECT_THAT(heard, ElementsAre(ITEM_EVENT_HOVER_OUT));
}

TEST_F(TextWidgetsTest, AButtonIsLaidOutAroundItsIconAndText) {
  // Makes an English button of the given style. Those with the icon beside the text shrink to fit;
  // the one with the icon above does not.
  const auto make = [&](ButtonStyle style, uint16_t icon) -> CTextButton& {
    return Make<CTextButton>(Page(),
                             {{kHeight, 40},
                              {kFontSize, 14},
                              {kButtonStyle, style},
                              {kIconSize, 20},
                              {kIconId, icon},
                              {kFitButtonToText, style != ButtonStyle::kIconAbove}},
                             u"English");
  };
  const auto text_of = [](const CTextButton& button) { return button.GetLabel().GetView().GetBounds(); };
  const CTextButton& plain = make(ButtonStyle::kIconLeft, 0);
  // The text is measured on a button without an icon, so the positions expected below do not
  // depend on the width of the font's letters.
  const int width = text_of(plain).width();
  EXPECT_EQ(plain.GetView().GetWidth(), width);

  // With the icon on the left, 25 + width + 4 makes width + 29; on the right it is 2 + width + 27.
  // The text is 22 high, so in a height of 40 it starts at (40 - 22) / 2 = 9. With the icon above,
  // the text is centred in 200 and starts at 20.
  for (const auto& [style, host_width, x, y] : {std::tuple{ButtonStyle::kIconLeft, width + 29, 25, 9},
                                                {ButtonStyle::kIconRight, width + 29, 2, 9},
                                                {ButtonStyle::kIconAbove, 200, 100 - width / 2, 20}}) {
    const CTextButton& button = make(style, pictures::kPointer);
    EXPECT_EQ(button.GetView().GetWidth(), host_width);
    EXPECT_EQ(text_of(button), graphics::IntRect::FromSize(x, y, width, 22));
  }
}

TEST_F(TextWidgetsTest, AWidgetThatMovesOnDragComesToTheFrontAndFollows) {
  auto& widget = Make<CWidget>(Page(), {{kWidth, 50}, {kHeight, 50}});
  // Made later, so it is in front of the first widget until the drag brings that one forward.
  Make<CWidget>(Page());
  widget.SetDragMode(DragMode::kMove);
  Hover(widget);
  pointer_.Press();
  // The pointer took hold at the widget's centre, 25 in from each edge. Moved to (125, 65), it
  // must leave the widget's corner at (100, 40).
  pointer_.MoveTo(125, 65);
  pointer_.Release();
  Settle();
  EXPECT_EQ(widget.GetView().GetBounds(), graphics::IntRect::FromSize(100, 40, 50, 50));
  EXPECT_EQ(Page().GetLastChild(), &widget.GetView());
}

}  // namespace
}  // namespace velk::gui
