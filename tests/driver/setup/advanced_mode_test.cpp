/*
 * Works advanced mode as a user does, with keys, clicks and typed text on a simulated machine, and
 * checks the rows, focus, values and stored variables that result. Several tests install a small
 * driver whose forms are built from opcodes, which gives them control of question numbers and
 * storage offsets; its forms are added before setup is entered. Edits stay in setup's own copy
 * until a save, so some tests compare the shown value with the stored one. Two fixtures start on a
 * page of their own: one rewrites or removes its form while setup is open, the other works on
 * three boot options.
 */
#include "gui/frontend/advanced/advanced_mode.h"

#include "engine/message_table.h"
#include "gui/framework/input/focus_manager.h"
#include "gui/frontend/advanced/frame.h"
#include "gui/frontend/items/navigation.h"
#include "gui/widgets/containers/page_container.h"
#include "setup_test.h"

namespace velk::test {
namespace {

using AdvancedModeTest = SetupTest;
using efi::ifr::ValueType;

// Of four bytes, with the values 5 and 7.
Ifr WideList(uint16_t id, uint16_t offset, uint8_t flags = 0) {
  const auto option = [](uint16_t text, uint32_t value) {
    return Code(Op::kOneOfOption, text, uint8_t{2}, ValueType::kUint32, value);
  };
  // The three 32-bit numbers are the minimum, the maximum and the step. The options have to lie
  // within the question's scope to belong to it.
  return Scoped(Question(Op::kOneOf, {id, offset, kStoreId, flags}, uint8_t{2}, uint32_t{5}, uint32_t{7}, uint32_t{0}),
                {option(2, 5), option(3, 7)});
}

TEST_F(AdvancedModeTest, ConditionsGrayAndHideRowsAtOnce) {
  Enter();
  OpenForm(kTrustedComputingForm);
  EXPECT_EQ(StateOf(questions::kTpmDevice), WidgetState::kInactive);
  // The last child of a row is the part that shows its value, so this click lands on the check box
  // and not on the prompt.
  Click(*Row(questions::kSha1Bank)->node().children().back());
  EXPECT_EQ(ValueOf(questions::kSha1Bank), 0);
  Activate(questions::kTpmSupport);
  EXPECT_EQ(StateOf(questions::kTpmDevice), WidgetState::kNormal);

  OpenForm(kBootConfigurationForm);
  EXPECT_EQ(StateOf(questions::kBootAfterPowerLoss), WidgetState::kHidden);
  EXPECT_EQ(FocusedQuestion(), questions::kFastBoot);
  // Down skips the hidden row and reaches the boot logo. Once Enter has changed Fast Boot, the
  // same key finds the row that has appeared in between, without the page being opened again.
  Press(kDown);
  EXPECT_EQ(FocusedQuestion(), questions::kBootLogo);
  Press({kUp, kCharEnter, kDown});
  EXPECT_EQ(FocusedQuestion(), questions::kBootAfterPowerLoss);
}

TEST_F(AdvancedModeTest, EscWalksBackToTheLinkAndThenAsks) {
  Enter();
  OpenForm(engine::kAdvancedForm);
  Press(kDown);
  const frontend::ControlRow* link = FocusedRow();
  Press(kCharEnter);
  EXPECT_EQ(CurrentForm(), kTrustedComputingForm);
  Press(kEscape);
  // The same row object must have the focus again, not just a row for the same question.
  EXPECT_EQ(FocusedRow(), link);
  // There is no page left to go back to, so this Esc leaves the mode and asks. Cancel must restore
  // both the page and its focus.
  Press(kEscape);
  EXPECT_FALSE(frontend::IsAdvancedModeShown());
  Choose(strings::kCancel);
  EXPECT_EQ(FocusedRow(), link);
}

TEST_F(AdvancedModeTest, APageThatWasLeftIsOutOfReach) {
  Enter();
  const gui::CView& list = *Row(questions::kSystemLanguage)->node().children().back()->view();
  // The bounds are copied while the page is shown. Once it has been left, nothing but the address
  // of `list` is used.
  const graphics::IntRect bounds = list.GetBounds();
  pointer.MoveTo(bounds.left + 10, bounds.top + 10);
  pointer.Press();
  Settle();
  // Leaves the page while the button is still held down on the list. Neither the release nor a
  // fresh click at the old place may open it.
  Press(kLeft);
  pointer.Release();
  pointer.Click(bounds.left + 10, bounds.top + 10);
  RunFor(Seconds(1));
  EXPECT_TRUE(gui::IsRefreshAllowed()) << "the list has opened";
  // Walks the focus through all that can still be reached, until Find gives null, and must not
  // meet the old list on the way.
  for (gui::CFocusManager& focus = gui::GetFocusManager(); auto* next = focus.Find(gui::FocusSearch::kNext);) {
    ASSERT_NE(next, &list);
    focus.SetFocus(next);
  }
}

TEST_F(AdvancedModeTest, AnUnfinishedEntryIsRefusedOrTakenBeforeADialogOpens) {
  Enter();
  OpenForm(kBootConfigurationForm);
  FocusRow(questions::kPromptTimeout);
  // 99999 is out of range, so F1 first brings up the message about the input. The help follows
  // when that is closed, and the focus ends up back on the field.
  Type(u"99999");
  Press(kF1);
  EXPECT_TRUE(Shows(engine::MessageRecord(engine::Message::kInvalidInputRange).message));
  Press(kEscape);
  EXPECT_TRUE(Shows(strings::kGeneralHelp));
  Press(kEscape);
  ASSERT_EQ(FocusedQuestion(), questions::kPromptTimeout);

  // 7 is within range. F10 must take the entry, though Enter was not pressed, before it compares
  // the settings; otherwise the change would be missing from the list.
  Type(u"7");
  Press(kF10);
  const auto& list = std::ranges::find(frontend::ShownPage()->children(), gui::WIDGET_TYPE_LIST_BOX,
                                       &frontend::SetupItemNode::widget_type);
  EXPECT_TRUE(std::get<gui::OptionList>((*list)->shown.record).options.front().ends_with(u"->[7]"));
}

TEST_F(AdvancedModeTest, ADateInAVariableLeavesTheClockAlone) {
  const efi::Time edited{.year = 2031, .month = 4, .day = 5};
  // The zero storage flag places the date in the variable at offset 0, and not in the real-time
  // clock.
  AddDriver({Form(1, {Question(Op::kDate, {1, 0}, uint8_t{0})})});
  Enter();
  OpenForm(1, kFormSetGuid);
  frontend::SetupItemNode& value = *Row(1)->node().children().back();
  value.data().OnSelect({engine::ACTION_SELECT, edited});
  EXPECT_EQ(value.shown.value, frontend::ItemValue::Of(gui::VALUE_DATE, BytesOf(edited)));
  efi::Time now{};
  ASSERT_EQ(firmware.clock.GetTime(&now), Status::kSuccess);
  EXPECT_EQ(now.year, 2026);
}

TEST_F(AdvancedModeTest, AProgramThatCannotBeStartedGivesTheWarning) {
  Enter();
  OpenForm(engine::kExitForm);
  Activate(questions::kLaunchShell);
  EXPECT_TRUE(Shows(engine::MessageRecord(engine::Message::kSecureBootForbidsShell).message));
}

TEST_F(AdvancedModeTest, ALongPageScrollsToTheFocus) {
  constexpr uint16_t kRows = 30;
  Ifr rows;
  // The number of each question is also its offset, so the 30 check boxes have a byte each.
  for (uint16_t id = 1; id <= kRows; ++id) rows.append_range(Checkbox({id, id}));
  AddDriver({Form(1, {rows})});
  Enter();
  OpenForm(1, kFormSetGuid);
  FocusRow(kRows);
  // Lets the scrolling come to rest before the bounds are compared.
  RunFor(Seconds(1));
  const graphics::IntRect page = frontend::AdvancedFrame()[frontend::kContent].view()->GetBounds();
  const graphics::IntRect row = FocusedRow()->node().view()->GetBounds();
  EXPECT_GE(row.top, page.top);
  EXPECT_LE(row.bottom, page.bottom);
}

TEST_F(AdvancedModeTest, OddStoredValuesAreRepairedOrCutToTheirStorage) {
  // Every byte is 0x41. The list reads 0x41414141, which is neither 5 nor 7, and falls back to 5.
  // The string has no terminator within its storage and is cut to three characters of 0x4141. Both
  // repairs stay in setup's copy, so the stored bytes must come out unchanged.
  sim::ByteVector stored(64, std::byte{'A'});
  firmware.variables.Set(kDriverVariable, stored);
  AddDriver({Form(1, {WideList(1, 0), Question(Op::kString, {2, 8}, uint8_t{0}, uint8_t{3}, uint8_t{0})})});
  Enter();
  OpenForm(1, kFormSetGuid);
  EXPECT_EQ(ValueOf(1), 5);
  EXPECT_TRUE(Shows(u"\u4141\u4141\u4141"));
  EXPECT_EQ(firmware.variables.Get(kDriverVariable), stored);
}

TEST_F(AdvancedModeTest, OnlyALinkToAnotherPageHasTheChevronAndAStatusIsText) {
  // The second link leads to the form it is on. The list takes bytes 8 to 11 and the check box
  // byte 12, so they do not overlap.
  AddDriver({Form(1, {Link(2), Link(1), WideList(3, 8, efi::ifr::kQuestionReadOnly)}), Form(2, {Checkbox({4, 12})})});
  Enter();
  OpenForm(1, kFormSetGuid);
  const auto has_chevron = [](const frontend::ControlRow* row) {
    return std::ranges::any_of(row->node().children(),
                               [](const auto& part) { return part->id() == frontend::kLinkArrow; });
  };
  const std::vector<frontend::ControlRow*> rows = Rows();
  ASSERT_EQ(rows.size(), 3U);
  EXPECT_TRUE(has_chevron(rows[0]));
  EXPECT_FALSE(has_chevron(rows[1]));
  EXPECT_EQ(rows[2]->node().children().back()->id(), frontend::kTextValue);
  EXPECT_EQ(rows[2]->node().id(), frontend::kPassiveRow);
  // Read-only is not the same as grayed out: the row is passive but keeps its normal look.
  EXPECT_EQ(StateOf(3), WidgetState::kNormal);
}

TEST_F(AdvancedModeTest, FormsThatLinkToEachOtherHaveAWayOut) {
  // The third form links to the second, to itself and to the first. Going back by following links
  // alone could circle here for ever.
  AddDriver({Form(1, {Link(2)}), Form(2, {Link(3)}), Form(3, {Link(2), Link(3), Link(1)})});
  Enter();
  for (const efi::FormId form : {1, 2, 3}) OpenForm(form, kFormSetGuid);
  Leave();
  EXPECT_EQ(result, Status::kSuccess);
}

class ChangingFormsTest : public SetupTest {
 protected:
  ChangingFormsTest() {
    Enter();
    OpenForm(1, kFormSetGuid);
    FocusRow(2);
  }

  // Replaces the whole package list under the same handle, so `rows` must name all the rows that
  // are to remain. Settling lets the open page take up the change.
  void Rewrite(std::initializer_list<Ifr> rows) {
    const sim::ByteVector list = DriverForms({Form(1, rows)});
    Ignore(firmware.hii.UpdatePackageList(driver_, reinterpret_cast<const efi::HiiPackageListHeader*>(list.data())),
           "the fixture's own set-up; the checks that follow show when it went wrong");
    Settle();
  }
  void Remove() {
    Ignore(firmware.hii.RemovePackageList(driver_),
           "the fixture's own set-up; the checks that follow show when it went wrong");
    Settle();
  }

  // Member initialisers run before the constructor's body, so the form is installed by the time
  // setup is entered.
  efi::HiiHandle driver_ = AddDriver({Form(1, {Checkbox({1, 0}), WideList(2, 4)})});
};

TEST_F(ChangingFormsTest, ARewrittenFormKeepsTheFocusAndTheEdits) {
  ChooseNextOption(2);
  // The added check box uses byte 1, between the old one at 0 and the list at 4 to 7, so the
  // edited values keep their places. The focus must follow question 2, though it is now the third
  // row.
  Rewrite({Checkbox({3, 1}), Checkbox({1, 0}), WideList(2, 4)});
  EXPECT_EQ(Rows().size(), 3);
  EXPECT_EQ(FocusedQuestion(), 2);
  EXPECT_EQ(ValueOf(2), 7);
}

TEST_F(ChangingFormsTest, AnOpenListGoesWithItsRow) {
  Press(kCharEnter);
  Rewrite({Checkbox({1, 0})});
  // A list still open after its row has gone would take this input, and the check box would stay
  // as it was.
  Activate(1);
  EXPECT_EQ(ValueOf(1), 1);
}

TEST_F(ChangingFormsTest, ARemovedFormGivesWayToTheStartPageEvenBehindADialog) {
  OpenForm(engine::kAdvancedForm);
  // Counted while the driver's form still has its link here; after the removal there must be
  // exactly one row fewer.
  const size_t links = Rows().size();
  OpenForm(1, kFormSetGuid);
  Press(kF1);
  // The page disappears behind the open help. The dialog has to stay usable, and the start page
  // shows when it closes.
  Remove();
  EXPECT_TRUE(Shows(strings::kGeneralHelp));
  Press(kEscape);
  EXPECT_EQ(CurrentForm(), engine::kStartForm);
  EXPECT_EQ(gui::GetFocusManager().Find(gui::FocusSearch::kFocused), FindText(u"Main")->view());
  OpenForm(engine::kAdvancedForm);
  EXPECT_EQ(Rows().size(), links - 1);
}

class BootPageTest : public SetupTest {
 protected:
  BootPageTest() {
    startup.AddProgram(1, "One", Status::kSuccess);
    startup.AddProgram(2, "Two", Status::kSuccess);
    startup.AddProgram(3, "Three", Status::kSuccess);
    Enter();
    OpenForm(engine::kBootForm);
  }
};

TEST_F(BootPageTest, PrioritiesSwapAndAreStoredByASave) {
  ChooseNextOption(questions::kBootOption);
  // Choosing option 2 for the first place moves option 1 to the second, so no option is listed
  // twice. The stored order stays 1, 2, 3 until the save.
  EXPECT_EQ(ValueOf(questions::kBootOption, 1), 1);
  EXPECT_THAT(startup.StoredOrder(), ElementsAre(1, 2, 3));
  SaveAndReset();
  EXPECT_THAT(startup.StoredOrder(), ElementsAre(2, 1, 3));
}

TEST_F(BootPageTest, OptionsAreDeletedFromInsideTheirOwnListDownToTheLast) {
  const auto delete_first = [this] {
    // The deletion comes from a choice in a list that itself offers the boot options, so the
    // list's own row is rebuilt while its selection is still being handled.
    ChooseNextOption(questions::kDeleteBootOption);
    Choose(strings::kOk);
  };
  delete_first();
  EXPECT_EQ(Row(questions::kBootOption, 2), nullptr);
  EXPECT_FALSE(Shows(u"One"));
  delete_first();
  delete_first();
  EXPECT_EQ(Row(questions::kBootOption), nullptr);
  // With the last boot option gone, the focus must still have a row to rest on.
  EXPECT_NE(FocusedRow(), nullptr);
  EXPECT_THAT(startup.StoredOrder(), ElementsAre(1, 2, 3));
  SaveAndReset();
  EXPECT_THAT(startup.StoredOrder(), testing::IsEmpty());
}

TEST_F(BootPageTest, OnlyTheFirstNumberInAPromptIsReplaced) {
  const efi::HiiHandle forms = Row(questions::kBootOption)->control().hii_handle;
  firmware.hii.FindStrings(forms)->strings[board::strings::kBootOption] = u"%s %d %d %";
  // Opens the form again so that its rows are made from the altered prompt. In the second row the
  // first %d becomes 2, while %s, the second %d and the lone % at the end stay as they are.
  OpenForm(engine::kBootForm);
  EXPECT_TRUE(Shows(u"%s 2 %d %"));
}

TEST_F(BootPageTest, AProgramThatReturnsLeavesThePageAsItWas) {
  FocusRow(questions::kBootNow, 1);
  RunFor(Seconds(1));
  const frontend::ControlRow* row = FocusedRow();
  // A pixel at the lower left edge stands for the background, which has to be drawn again after
  // the program returns.
  const uint32_t background = firmware.display.ColorAt(0, 767);
  Press(kCharEnter);
  RunFor(Seconds(1));
  EXPECT_THAT(startup.log, ElementsAre("setup", "Two"));
  EXPECT_EQ(FocusedRow(), row);
  EXPECT_EQ(firmware.display.ColorAt(0, 767), background);
  EXPECT_TRUE(pointer.started && !pointer.hidden);
}

}  // namespace
}  // namespace velk::test
