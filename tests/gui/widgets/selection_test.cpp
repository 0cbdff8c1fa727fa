// The list box and the pop-up selection.
#include "gui/widgets/control_fixture.h"

namespace velk::gui {
namespace {

using efi::ScanCode;
using test::kAccent;
using test::kFocus;
using test::kRaised;
using testing::ElementsAre;
using testing::IsEmpty;

// Tests of CListBox on its own and of the list that a CPopupSelection opens. Values go in as the
// two bytes of a uint16_t, the index of the chosen option, so 1 stands for the second one.
// Numbered(n) counts from zero: its row 3 reads "Option 3".
class SelectionTest : public test::ControlTest {
 protected:
  // Twelve rows that fill their list, each with a selection of `options`.
  std::vector<CPopupSelection*> FillPage(size_t options) {
    // The list is exactly as high as its twelve rows, so nothing scrolls and a selection's bounds
    // can be compared before and after it opens.
    auto& list = Make<CVerticalListContainer>(Page(), {{kWidth, 720}, {kHeight, 12 * kRowHeight}});
    std::vector<CPopupSelection*> popups;
    while (popups.size() < 12) popups.push_back(&Popup(Row(list), Numbered(options)));
    // Layout has to settle before a test reads any bounds, so the focus is set first and both are
    // done here.
    Focus(*popups.front());
    Settle();
    return popups;
  }

  // A list box that stands on the page without a selection around it. It starts on option 0 and
  // holds the focus, so keys that a test sends go straight to it.
  CListBox& List(std::vector<std::u16string> options) {
    auto& list = Make<CListBox>(Page(), {{kWidth, 200}, {kFocusable, true}, {kFontSize, 14}});
    Load(list, OptionList{std::move(options)}, VALUE_STRING_2, BytesOf(uint16_t{0}));
    Focus(list);
    return list;
  }

  // The highlighted row after the key, which must be wholly in view.
  size_t HighlightAfter(const CListBox& list, sim::Key key) {
    // The 150 ms let scrolling finish before the bounds are compared. The highlighted index is
    // used to pick a row, so the list must have at least one when this is called.
    Press(key);
    RunFor(Milliseconds(150));
    const CView& row = list.GetRows()[list.GetHighlightedIndex()]->GetView();
    EXPECT_TRUE(list.GetView().GetBounds().Contains(row.GetBounds()));
    return list.GetHighlightedIndex();
  }
};

TEST_F(SelectionTest, AListThatKeepsItsChoiceShownMarksItWhileAButtonHasTheFocus) {
  // One pass for each setting. Losing the focus turns the chosen label white in both, but the row
  // keeps the kFocus background only when keeps_choice is true. The list and the button are
  // removed at the end, so the second pass does not meet the first pass's widgets.
  for (const bool keeps_choice : {false, true}) {
    auto& list = Make<CListBox>(Page(), {{kWidth, 200}, {kFocusable, true}, {kKeepsChoiceShown, keeps_choice}});
    Paint(list, kRaised);
    Load(list, OptionList{{u"One", u"Two", u"Three"}}, VALUE_STRING_2, BytesOf(uint16_t{0}));
    Focus(list);
    auto& button = Make<CTextButton>(Page(), {{kWidth, 100}, {kHeight, 30}});
    // Moves the choice from row 0 to row 1. Row 0 then serves as the check that a row which is no
    // longer chosen has the plain background.
    Press(ScanCode::kDown);
    const CListRow& chosen = *list.GetRows()[1];
    EXPECT_EQ(chosen.GetLabelView().GetForegroundColour(), kAccent);
    Focus(button);
    EXPECT_EQ(chosen.GetView().GetBackgroundColour(), keeps_choice ? kFocus : kRaised);
    EXPECT_EQ(chosen.GetLabelView().GetForegroundColour(), graphics::kWhite) << "the focus is elsewhere";
    EXPECT_EQ(list.GetRows()[0]->GetView().GetBackgroundColour(), kRaised);
    list.GetView().Remove();
    button.GetView().Remove();
  }
}

TEST_F(SelectionTest, OpensBelowItsRowOrAboveItNearTheEndAndMovesNoRow) {
  const auto popups = FillPage(5);
  // Row 1 has room below it for five options, while row 10 of twelve does not, so its list has to
  // open upwards.
  for (CPopupSelection* popup : {popups[1], popups[10]}) {
    // Taken before the click, because opening the list and choosing from it must both leave the
    // selection exactly here.
    const graphics::IntRect place = popup->GetView().GetBounds();
    ClickOn(*popup);
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_FALSE(IsRefreshAllowed());
    EXPECT_EQ(popup->GetView().GetBounds(), place);
    const graphics::IntRect list = popup->GetList().GetView().GetBounds();
    // The list may touch the row's edge but must not overlap it, on whichever side it opens.
    EXPECT_TRUE(popup == popups[1] ? list.top >= place.bottom : list.bottom <= place.top);

    ClickOn(*popup->GetList().GetRows()[3]);
    EXPECT_EQ(popup->GetLabel().GetText(), u"Option 3");
    EXPECT_TRUE(!popup->IsOpen() && IsRefreshAllowed());
    EXPECT_EQ(popup->GetView().GetBounds(), place);
  }
  // The focus is back on popups[10] after its list closed, and with the list closed Down walks to
  // the next selection instead of moving a highlight.
  Press(ScanCode::kDown);
  EXPECT_EQ(Focused(), popups[11]);
}

TEST_F(SelectionTest, RowsKeepTheirPlacesWhenThePageIsArrangedWhileAListIsOpen) {
  CPopupSelection& popup = *FillPage(5)[1];
  const graphics::IntRect place = popup.GetView().GetBounds();
  ClickOn(popup);
  // Arranges the selection's own view and then each ancestor up to the root. An open list that
  // counted as part of the layout would push the rows apart here.
  for (CView* view = &popup.GetView(); view; view = view->GetParent()) view->Arrange();
  EXPECT_EQ(popup.GetView().GetBounds(), place);
}

TEST_F(SelectionTest, ClosesWithoutAChoiceInFiveWays) {
  const auto popups = FillPage(3);
  CPopupSelection& popup = *popups[0];
  // In order: Escape, Left, a click on the selection itself, a click elsewhere, and the focus
  // moving to another selection.
  const std::function<void()> ways[] = {[&] { Press(ScanCode::kEscape); }, [&] { Press(ScanCode::kLeft); },
                                        [&] { ClickOn(popup); }, [&] { Click(900, 700); }, [&] { Focus(*popups[9]); }};
  for (const auto& close : ways) {
    // Needed in each pass, since the last way leaves the focus on popups[9] and Enter must reach
    // this selection.
    Focus(popup);
    Press(u'\r');
    EXPECT_TRUE(popup.IsOpen());
    // Down moved the highlight to row 1 in the pass before. Finding it on row 0 again shows that
    // closing dropped that move and that the list reopens at the current value.
    EXPECT_EQ(popup.GetList().GetHighlightedIndex(), 0u);
    Press(ScanCode::kDown);
    close();
    EXPECT_FALSE(popup.IsOpen());
  }
  // Checked once after all five passes, so neither opening, moving the highlight nor closing may
  // have reported anything.
  EXPECT_THAT(TakeReports(popup), IsEmpty());
}

TEST_F(SelectionTest, PlusAndMinusChooseAtOnceAndWrap) {
  auto& popup = Popup(Page(), Numbered(3));
  Focus(popup);
  // Minus goes from option 0 round to 2. The two pluses then go 2 to 0 and 0 to 1, all with the
  // list closed.
  Type(u"-");
  EXPECT_EQ(popup.GetLabel().GetText(), u"Option 2");
  Type(u"++");
  EXPECT_EQ(popup.GetLabel().GetText(), u"Option 1");
  EXPECT_FALSE(popup.IsOpen());
}

TEST_F(SelectionTest, TwentyFiveOptionsScrollTenAtATimeAndOpenAtTheCurrentOne) {
  auto& popup = Popup(Page(), Numbered(25), 20);
  const CListBox& list = popup.GetList();
  Focus(popup);
  // A page key lands on the far row of the next page. From 0, with rows 0 to 9 in view, Page Down
  // gives 19; from 24, with 15 to 24 in view, Page Up gives 5. Page Down from 20 stops at 24, and
  // unlike plus and minus the arrows do not wrap at the ends.
  const std::pair<sim::Key, size_t> steps[] = {
      {u'\r', 20},           {ScanCode::kHome, 0},      {ScanCode::kUp, 0},    {ScanCode::kPageDown, 19},
      {ScanCode::kDown, 20}, {ScanCode::kPageDown, 24}, {ScanCode::kDown, 24}, {ScanCode::kPageUp, 5},
      {ScanCode::kEnd, 24}};
  for (const auto& [key, row] : steps) EXPECT_EQ(HighlightAfter(list, key), row);
  EXPECT_EQ(list.GetView().GetHeight(), 10 * list.GetRows()[0]->GetView().GetHeight() + 8);
}

// A closed list makes its rows when it opens, and shows the highlight of the value that it was given last on one row.
TEST_F(SelectionTest, OptionsGivenWhileClosedAreShownWhenTheListOpens) {
  auto& popup = Popup(Page(), Numbered(4), 3);
  EXPECT_THAT(popup.GetList().GetRows(), IsEmpty());
  Focus(popup);
  // Opening and closing once makes the four rows with the highlight on row 3. That index does not
  // exist among the three options loaded next, so a leftover highlight would show.
  Press(u'\r');
  Press(ScanCode::kEscape);
  Load(popup, OptionList{Numbered(3)}, VALUE_STRING_2, BytesOf(uint16_t{1}));
  Press(u'\r');
  const CListBox& list = popup.GetList();
  ASSERT_EQ(list.GetRows().size(), 3u);
  EXPECT_EQ(list.GetHighlightedIndex(), 1u);
  // The index alone would not reveal a second row that is still marked, so the marked rows are
  // counted as well.
  EXPECT_EQ(std::ranges::count_if(list.GetRows(), &CListRow::IsFocused), 1);
  EXPECT_TRUE(list.GetRows()[1]->IsFocused());
}

TEST_F(SelectionTest, AHiddenListThatKeepsItsChoiceShownMarksOnlyTheNewChoice) {
  auto& list = Make<CListBox>(Page(), {{kWidth, 200}, {kFocusable, true}, {kKeepsChoiceShown, true}});
  Paint(list, kRaised);
  Load(list, OptionList{Numbered(3)}, VALUE_STRING_2, BytesOf(uint16_t{2}));
  // The second record arrives while the list is hidden, when row 2 still carries the mark of the
  // first.
  list.GetView().SetVisible(false);
  Load(list, OptionList{Numbered(3)}, VALUE_STRING_2, BytesOf(uint16_t{0}));
  list.GetView().SetVisible(true);
  // Called directly so that the rows for the latest record exist before their colours are read.
  list.MakeRows();
  EXPECT_EQ(list.GetRows()[0]->GetView().GetBackgroundColour(), kFocus);
  EXPECT_EQ(list.GetRows()[2]->GetView().GetBackgroundColour(), kRaised);
}

TEST_F(SelectionTest, AListIsDraggedAndCoasts) {
  CListBox& list = List(Numbered(300));
  pointer_.MoveTo(50, 200);
  pointer_.Press();
  // Ten steps of 10, one every 10 ms, take the pointer from 200 to 100. The content must follow
  // one for one, to -100, and the steady speed is what it coasts on after the release.
  for (int y = 190; y >= 100; y -= 10) {
    pointer_.MoveTo(50, y);
    RunFor(Milliseconds(10));
  }
  EXPECT_EQ(list.GetContentView()->GetY(), -100);
  pointer_.Release();
  RunFor(Seconds(3));
  EXPECT_LT(list.GetContentView()->GetY(), -100);
  // The pointer went down and up over rows, yet a drag must not count as choosing one.
  EXPECT_THAT(TakeReports(list), IsEmpty());
}

TEST_F(SelectionTest, MarkupsColourOrReplaceTheValueOnlyWhileTheyApply) {
  // In the first option 05 is the number of characters shown, so "Hello there" is cut to "Hello",
  // and the two colours go to the text and the fill. The second has no colours, so it is not taken
  // as a markup and appears whole.
  auto& popup = Popup(Page(), {u"[:C,05,FFFF0000,FF000080,Hello there", u"[:C,05,short"});
  const CView& label = popup.GetLabel().GetView();
  EXPECT_EQ(popup.GetLabel().GetText(), u"Hello");
  EXPECT_EQ(std::pair(label.GetForegroundColour(), popup.GetFrameStyle().fill), std::pair(0xFFFF0000, 0xFF000080));
  popup.SetUserData(BytesOf(uint16_t{1}));
  EXPECT_EQ(popup.GetLabel().GetText(), u"[:C,05,short");
  // The colours of the first option must not linger once an option without a valid markup is
  // chosen.
  EXPECT_EQ(std::pair(label.GetForegroundColour(), popup.GetFrameStyle().fill), std::pair(0xFFFFFFFF, test::kRaised));

  // The value is 1, "On", but the markup in the last entry replaces it with its own text and
  // colour. That entry is no option: two rows are made from three strings.
  Load(popup, OptionList{{u"Off", u"On", u"[:Y,FF,R,---]Locked"}}, VALUE_STRING_2, BytesOf(uint16_t{1}));
  EXPECT_EQ(popup.GetLabel().GetText(), u"Locked");
  EXPECT_EQ(label.GetForegroundColour(), 0xFFFF0037);
  popup.GetList().MakeRows();
  EXPECT_EQ(popup.GetList().GetRows().size(), 2u);
  // The same kind of entry, but one that does not apply, so the label shows the chosen value
  // again.
  Load(popup, OptionList{{u"Off", u"On", u"[:N,00,B,---]"}}, VALUE_STRING_2, BytesOf(uint16_t{1}));
  EXPECT_EQ(popup.GetLabel().GetText(), u"On");
}

TEST_F(SelectionTest, AShorterOrEmptyRecordLeavesNoRowToChoose) {
  CListBox& list = List(Numbered(20));
  Press(ScanCode::kEnd);
  // The value 19 was valid for twenty options and is past the end of these two. The highlight
  // falls back to row 0, and the entry without text still counts as a row.
  Load(list, OptionList{{u"", u"Only"}}, VALUE_STRING_2, BytesOf(uint16_t{19}));
  EXPECT_EQ(list.GetRows().size(), 2u);
  // Escape moves no highlight, so this reads where the new record put it. It also sends the one
  // report expected at the end.
  EXPECT_EQ(HighlightAfter(list, ScanCode::kEscape), 0u);
  // With no rows there is no index to move to or report, so plus, minus, Enter and End must all
  // pass without effect.
  list.SetValueRecord(OptionList{});
  Type(u"+-\r");
  Press(ScanCode::kEnd);
  EXPECT_THAT(TakeReports(list), ElementsAre(engine::ACTION_ESCAPE));
}

TEST_F(SelectionTest, AListStaysUsableAfterPlus) {
  CListBox& list = List(Numbered(3));
  // In a list box plus chooses at once and reports it, and Enter reports a second choice, which
  // shows that the list still answers keys.
  Type(u"+\r");
  EXPECT_THAT(TakeReports(list), ElementsAre(engine::ACTION_SELECT, engine::ACTION_SELECT));
}

TEST_F(SelectionTest, RemovingAnOpenSelectionAllowsRefreshingAgain) {
  auto& popup = Popup(Page(), Numbered(3));
  ClickOn(popup);
  // The selection goes while its list is open, so its normal way of closing, which allows
  // refreshing again, is never taken.
  popup.GetView().Remove();
  Settle();
  EXPECT_TRUE(IsRefreshAllowed());
}

}  // namespace
}  // namespace velk::gui
