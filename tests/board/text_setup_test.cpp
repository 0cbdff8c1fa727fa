// The text-mode presentation of setup, built from the board's forms on the simulator's console.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <set>

#include "board/driver_file.h"
#include "board/setup/setup_forms.h"
#include "boot/flow/boot_flow_table.h"
#include "driver/entry.h"
#include "engine/color_scheme.h"
#include "engine/forms/current_tables.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/hii_strings.h"
#include "engine/pages/condition_targets.h"
#include "engine/pages/control_values.h"
#include "engine/pages/package_updates.h"
#include "engine/passwords/stored_password.h"
#include "engine/session/open_settings.h"
#include "engine/settings/save.h"
#include "engine/setup_session.h"
#include "engine/special_action_table.h"
#include "engine/startup_flow.h"
#include "engine/startup_state.h"
#include "engine/variables/value_place.h"
#include "engine/variables/variable_cache.h"
#include "simulator/firmware.h"
#include "support/files.h"
#include "support/form_fixture.h"
#include "support/leaks.h"
#include "textui/controls/menu_bar_control.h"
#include "textui/controls/ordered_list_control.h"
#include "textui/fields/date_time_control.h"
#include "textui/fields/method_patches.h"
#include "textui/fields/numeric_control.h"
#include "textui/fields/password_control.h"
#include "textui/fields/string_control.h"
#include "textui/screen/text_screen.h"
#include "textui/setup/application.h"

namespace velk::textui {
namespace {

// Brings up the forms, the engine and the text pages on a simulated firmware, anew for each test.
// Members are destroyed in reverse order, so the application goes first, then the session, and
// last the firmware that both run on.
class TextSetup : public testing::Test {
 protected:
  // The steps build on each other: the application makes its pages from the engine's page list and
  // the screen layout, so both must be ready before Initialize. Derived fixtures add their own
  // packages before they call this.
  void SetUp() override {
    firmware_.volume.AddFiles(test::ReadFile(test::BuildPath("Simulator.fv")));
    ASSERT_EQ(board::InstallSetupForms(), Status::kSuccess);
    const sim::Program program{.package_list = test::ReadFile(test::BuildPath("generated/resources/strings.hii"))};
    const efi::Handle image = firmware_.images.Load(program, firmware_.volume.PathOf(board::kDriverFile));
    ASSERT_EQ(driver::SetupEngineEntry(image, firmware_.tables.system), Status::kSuccess);
    session_.emplace();
    ASSERT_EQ(engine::OpenSettings(), Status::kSuccess);
    // As setup starts: the board's main forms become the top-level pages.
    boot::PrepareSetupForBootFlow();
    engine::SetScreenSize(engine::kMaxScreenRows, engine::kMaxScreenColumns);
    ASSERT_EQ(SetScreenLayout(), Status::kSuccess);
    ASSERT_EQ(application_.Initialize(), Status::kSuccess);
  }

  // Drawing goes to a buffer, and the console changes at the flush. A test that draws by other
  // means must flush before it looks at the console.
  void Show(Page& page) {
    ClearTextScreen();
    ASSERT_EQ(page.Draw(), Status::kSuccess);
    FlushScreenBuffer();
  }

  // Whenever the driver waits for a key, for as long as the test runs.
  void KeepAnEnterWaiting() {
    constexpr Duration kPressEvery = Milliseconds(20);
    // Pressed when the queue is empty, so keys that nobody reads do not pile up.
    if (firmware_.keyboard.empty()) firmware_.keyboard.Press(efi::kCharEnter);
    // Each run schedules the next, so one call at the start of a test is enough.
    firmware_.scheduler.After(kPressEvery, [this] { KeepAnEnterWaiting(); });
  }

  // Steps the first such control of the board forth and back, and chooses another value from its list.
  void StepAndChoose(engine::ControlType type);

  // Declared first, so that it outlives the session and the application.
  sim::Firmware firmware_;
  // Opened on the driver's engine, once it has started.
  std::optional<engine::SetupSession> session_;
  Application application_;
};

TEST_F(TextSetup, EveryPresentPageDrawsItsAreas) {
  ASSERT_EQ(application_.page_count(), engine::Pages().size());
  const engine::ColorScheme defaults;
  EXPECT_EQ(std::memcmp(&engine::DefaultColorScheme(), &defaults, sizeof defaults), 0)
      << "the areas' colours are gone once the pages are made";
  size_t shown = 0;
  size_t scrolled = 0;
  for (size_t i = 0; i < application_.page_count(); ++i) {
    Page* page = application_.page(i);
    // The application keeps one slot for each page record and leaves it null where the page is
    // absent, so an index means the same page in both lists.
    EXPECT_EQ(page != nullptr, engine::Pages()[i].IsPresent()) << "page " << i;
    if (!page) continue;
    Show(*page);
    EXPECT_TRUE(firmware_.console.Shows(u"Velk Setup Utility")) << "page " << i;
    EXPECT_TRUE(firmware_.console.Shows(u"ESC: Exit")) << "page " << i;
    EXPECT_TRUE(firmware_.console.Shows(u"Version ")) << "page " << i;
    // The bar's titles depend on the forms, so the test asks only that the row is not blank.
    EXPECT_NE(firmware_.console.Row(1), std::u16string(engine::kMaxScreenColumns, u' ')) << "the menu bar, page " << i;
    scrolled += page->FindFrame(FrameKind::kControlArea)->shows_scroll_bar() ? 1 : 0;
    ++shown;
  }
  // Without these two counts the loop would also pass if almost all pages were absent or none
  // needed to scroll.
  EXPECT_GT(shown, 10);
  EXPECT_GT(scrolled, 0);
}

// The setup data leaves the root page absent, so the application never shows it; a page made for it does.
TEST_F(TextSetup, TheRootPageShowsTheWaysOut) {
  // It shares the application's state but is not in its page list, so it is initialized, shown and
  // sent its keys by hand.
  Page root{application_.state()};
  ASSERT_EQ(root.Initialize({.hii_handle = engine::kEngineStrings, .page_index = engine::kRootPage}), Status::kSuccess);
  Show(root);
  for (const auto* line : {u"Load Fail-Safe Defaults", u"Save & Exit Setup", u"Reset Without Saving"})
    EXPECT_TRUE(firmware_.console.Shows(line));
  EXPECT_EQ(root.FindFrame(FrameKind::kControlArea)->selected(), 0);
  ActionRecord down{efi::KeyRecord{.key = {efi::ScanCode::kDown}}};
  EXPECT_EQ(root.HandleAction(down), Status::kSuccess);
  Show(root);
  EXPECT_EQ(root.FindFrame(FrameKind::kControlArea)->selected(), 1);
  // At takes the column first, so this is column 3 of row 4. The attribute's high digit is the
  // background colour and its low digit the foreground.
  EXPECT_EQ(firmware_.console.At(3, 4).attribute, 0x7F) << "the chosen line in the focused colours";
}

TEST_F(TextSetup, EscapeLeavesASubPageForTheOneAbove) {
  // A parent above 1 leaves out the pages directly below the first two. A page that is its own
  // parent would not do either, as the switch could not be seen.
  const auto sub_page = std::ranges::find_if(engine::Pages(), [](const engine::PageRecord& record) {
    return record.IsPresent() && record.parent_page > 1 && record.parent_page != record.page_index;
  });
  ASSERT_NE(sub_page, engine::Pages().end());
  Page& page = *application_.page(sub_page->page_index);
  // Assigning the whole state also resets the fields that are not named. With no history of links
  // followed, Escape falls back on the page's parent.
  application_.state() = {.current_page = sub_page->page_index, .leave_page = false};
  ActionRecord escape{efi::KeyRecord{.key = {efi::ScanCode::kEscape}}};
  EXPECT_EQ(page.HandleAction(escape), Status::kSuccess);
  EXPECT_EQ(application_.state().current_page, sub_page->parent_page);
  EXPECT_TRUE(application_.state().leave_page);
  EXPECT_EQ(application_.state().leave_reason, LeaveReason::kOtherPage);
}

// A link or the menu bar that names a page beyond the list, or one that is absent, leaves the current page as it is.
TEST_F(TextSetup, ASwitchToAPageThatIsNotThereStaysOnTheCurrentPage) {
  // 0xFFFF lies far beyond the list, and the list's size is the first index past its end, which a
  // check with <= would let through. An absent page joins them if the board has one.
  std::vector<uint32_t> targets{0xFFFF, static_cast<uint32_t>(engine::Pages().size())};
  const auto absent = std::ranges::find_if(engine::Pages(), [](const auto& page) { return !page.IsPresent(); });
  if (absent != engine::Pages().end()) targets.push_back(static_cast<uint32_t>(absent - engine::Pages().begin()));
  SetupState& state = application_.state();
  for (const uint32_t target : targets) {
    state = {.current_page = 1, .leave_page = false};
    // The link and the menu bar have handlers of their own, so each target goes through both.
    const ControlCallbackRecord link{.kind = CALLBACK_KIND_SELECT, .index = target};
    OnRefControlSelected(state, engine::ControlRecord{}, &link);
    const ControlCallbackRecord bar{.kind = CALLBACK_KIND_PAGE_SWITCH, .index = target};
    OnMenuBarPageSelected(state, &bar);
    EXPECT_EQ(state.current_page, 1u) << target;
    EXPECT_FALSE(state.leave_page) << target;
  }
}

TEST_F(TextSetup, TheHotKeysActAndTheLockKeysAreTaken) {
  ActionRecord caps{efi::KeyRecord{.physical_key = efi::PhysicalKey::kCapsLock}};
  EXPECT_EQ(application_.HandleAction(caps), Status::kSuccess);
  // An ordinary letter is not a hot key. The refusal matters, because it tells the caller to pass
  // the key on to the current page, as the random run below does.
  ActionRecord letter{efi::KeyRecord{.key = {efi::ScanCode::kNone, u'q'}}};
  EXPECT_EQ(application_.HandleAction(letter), Status::kUnsupported);
}

TEST_F(TextSetup, ASubmenuLeadsToItsPage) {
  for (size_t i = 0; i < application_.page_count(); ++i) {
    Page* page = application_.page(i);
    Frame* controls = page ? page->FindFrame(FrameKind::kControlArea) : nullptr;
    for (size_t j = 0; controls && j < controls->count(); ++j) {
      const engine::ControlRecord& record = controls->control(j).record();
      // A submenu whose page is absent is passed over, since a switch to it would stay where it
      // is.
      if (record.type != engine::CONTROL_TYPE_SUBMENU || !engine::GetPresentPage(record.target_page)) continue;
      Show(*page);
      // Enter acts on the selected control, so the submenu must have the selection before the key
      // is sent.
      ASSERT_TRUE(controls->SelectControl(j));
      application_.state() = {.current_page = static_cast<uint32_t>(i), .leave_page = false};
      ActionRecord enter{efi::KeyRecord{.key = {efi::ScanCode::kNone, efi::kCharEnter}}};
      EXPECT_EQ(page->HandleAction(enter), Status::kSuccess);
      EXPECT_EQ(application_.state().current_page, record.target_page);
      EXPECT_TRUE(application_.state().leave_page);
      // The mark was put on the console by Show above; the Enter itself drew nothing that has been
      // flushed since.
      EXPECT_TRUE(firmware_.console.Shows(u"► "));
      return;
    }
  }
  FAIL() << "no page leads to another";
}

// The first control of that type on any page that takes the focus and is not read-only; the test ends without one.
std::pair<Page*, size_t> FindEditable(Application& application, engine::ControlType type) {
  for (size_t i = 0; i < application.page_count(); ++i) {
    Page* page = application.page(i);
    Frame* controls = page ? page->FindFrame(FrameKind::kControlArea) : nullptr;
    for (size_t j = 0; controls && j < controls->count(); ++j) {
      const engine::ControlRecord& record = controls->control(j).record();
      // Skipped here are other types, read-only controls and interactive ones, so the tests that
      // use the result can change its value with plain keys.
      if (record.type != type || record.flags.read_only || record.flags.interactive) continue;
      // A number with step 0 cannot be stepped, and a list with fewer than two options offers
      // nothing else to choose. Other types need no such check.
      const bool has_choices = type == engine::CONTROL_TYPE_NUMERIC ? engine::GetNumericStep(record.question()) != 0
                               : type == engine::CONTROL_TYPE_ONE_OF || type == engine::CONTROL_TYPE_CHECKBOX
                                   ? engine::GetQuestionOptionList(record).options.size() >= 2
                                   : true;
      // Selecting comes last, so a control that was ruled out never takes the selection. The one
      // found stays selected on its page, and callers can send keys at once.
      if (has_choices && controls->SelectControl(j)) return {page, j};
    }
  }
  return {nullptr, 0};
}

// Sends the key through the page to its selected control and draws into the buffer without a
// flush. A test that reads the console afterwards calls FlushScreenBuffer itself.
void Press(Page& page, efi::InputKey key) {
  ActionRecord action{efi::KeyRecord{.key = key}};
  Ignore(page.HandleAction(action), "the test checks what the key did to the value");
  ASSERT_EQ(page.Draw(), Status::kSuccess);
}

TEST_F(TextSetup, LeftAndRightOnATopLevelPageSwitchToItsNeighboursOnTheMenuBar) {
  // Takes the first present page directly below the root that has a tab, because the keys are
  // checked against the titles on the bar.
  const auto top = std::ranges::find_if(engine::Pages(), [](const engine::PageRecord& record) {
    return record.IsPresent() && record.page_index != engine::kRootPage && record.parent_page == engine::kRootPage &&
           !(record.flags & engine::kPageHasNoTab);
  });
  ASSERT_NE(top, engine::Pages().end());
  Page& page = *application_.page(top->page_index);
  const auto& bar = static_cast<const MenuBarControl&>(page.FindFrame(FrameKind::kMenuBar)->control(0));
  // With only two titles, left and right would lead to the same page and the test could not tell
  // them apart.
  ASSERT_GT(bar.titles().size(), 2u);
  // The bar wraps at both ends. With five titles and the first current, left gives 0 + 5 - 1 = 4,
  // the last; with the last current, right gives 5 % 5 = 0. Adding the size also keeps the
  // unsigned index from going below zero.
  for (const auto [key, title] : {std::pair{efi::ScanCode::kRight, bar.current() + 1},
                                  std::pair{efi::ScanCode::kLeft, bar.current() + bar.titles().size() - 1}}) {
    // Set again for each key, so that the second one starts from the same page as the first.
    application_.state() = {.current_page = top->page_index, .leave_page = false};
    ActionRecord action{efi::KeyRecord{.key = {key}}};
    EXPECT_EQ(page.HandleAction(action), Status::kSuccess);
    EXPECT_EQ(application_.state().current_page, bar.titles()[title % bar.titles().size()].page_index);
    EXPECT_EQ(application_.state().leave_reason, LeaveReason::kMenuBar);
  }
}

TEST_F(TextSetup, AOneOfAndACheckBoxStepAndChooseFromTheirListsIntoTheCache) {
  for (const engine::ControlType type : {engine::CONTROL_TYPE_ONE_OF, engine::CONTROL_TYPE_CHECKBOX}) {
    SCOPED_TRACE(type);
    StepAndChoose(type);
  }
}

void TextSetup::StepAndChoose(engine::ControlType type) {
  const auto [page, index] = FindEditable(application_, type);
  ASSERT_NE(page, nullptr);
  const Control& control = page->FindFrame(FrameKind::kControlArea)->control(index);
  // A copy of the options, taken before any key, so positions before and after a change refer to
  // the same list.
  const auto options = engine::GetQuestionOptionList(control.record()).options;
  // Reads the value from the cache at each call and turns it into its place among the options. A
  // value that is not in the list would give the list's size.
  const auto position = [&] {
    const uint64_t value = *engine::ReadControlNumber(control.record());
    return std::ranges::find(options, value, &engine::QuestionOption::value) - options.begin();
  };
  Show(*page);
  const auto first = position();
  Press(*page, {efi::ScanCode::kNone, u'+'});
  // A step past the last option comes round to the first: with three options, (2 + 1) % 3 is 0.
  EXPECT_EQ(position(), (first + 1) % std::ssize(options));
  Press(*page, {efi::ScanCode::kNone, u'-'});
  EXPECT_EQ(position(), first);
  Press(*page, {efi::ScanCode::kNone, efi::kCharEnter});
  EXPECT_TRUE(control.editing()) << "the list is open";
  // From the last option the move goes up, otherwise down, so another option is highlighted
  // without relying on what the list does at its end.
  Press(*page, {first + 1 == std::ssize(options) ? efi::ScanCode::kUp : efi::ScanCode::kDown});
  Press(*page, {efi::ScanCode::kNone, efi::kCharEnter});
  EXPECT_FALSE(control.editing());
  EXPECT_NE(position(), first);
}

// One key action for each character, as from a keyboard, so the control handles and draws every
// intermediate text.
void Type(Page& page, std::u16string_view text) {
  for (const char16_t character : text) Press(page, {efi::ScanCode::kNone, character});
}

TEST_F(TextSetup, ANumberIsTypedOrSteppedIntoTheCacheAndOneOutOfRangeIsRefused) {
  const auto [page, index] = FindEditable(application_, engine::CONTROL_TYPE_NUMERIC);
  ASSERT_NE(page, nullptr);
  auto& control = static_cast<NumericControl&>(page->FindFrame(FrameKind::kControlArea)->control(index));
  const engine::ControlRecord& record = control.record();
  const uint64_t minimum = engine::GetQuestionMinimum(record.question());
  const uint64_t step = engine::GetNumericStep(record.question());
  const auto stored = [&] { return *engine::ReadControlNumber(record); };
  Show(*page);

  // FormatValue gives the number in the control's own notation, so the typed text fits whatever
  // format the question asks for.
  Type(*page, control.FormatValue(minimum));
  // Until Enter the digits are only the control's edit text; this stores the number and ends the
  // edit.
  Press(*page, {efi::ScanCode::kNone, efi::kCharEnter});
  EXPECT_EQ(stored(), minimum);
  EXPECT_FALSE(control.editing());
  Press(*page, {efi::ScanCode::kNone, u'+'});
  EXPECT_EQ(stored(), minimum + step);
  Press(*page, {efi::ScanCode::kNone, u'-'});
  EXPECT_EQ(stored(), minimum);

  // The whole typed value counts, not only the bytes that the question stores.
  const size_t width = engine::GetQuestionStorageWidth(record.question());
  // Needed for the shift below: with a width of 8 it would be by 64 bits, which is undefined for a
  // 64-bit value.
  ASSERT_LT(width, sizeof(uint64_t));
  EXPECT_TRUE(control.IsInRange(minimum));
  // For a one-byte question with minimum 0 this tries 256, whose low byte is 0 again. A check
  // after cutting the value to one byte would wrongly accept it.
  EXPECT_FALSE(control.IsInRange(minimum + (uint64_t{1} << (8 * width))));

  // The box reads its key while the Enter below is still being handled, so the answer must be in
  // the queue beforehand.
  firmware_.keyboard.Press(efi::kCharEnter);  // For the message box.
  // Twelve nines exceed 4294967295, the most that four bytes can hold, so the number is out of
  // range for a question of up to that width.
  Type(*page, u"999999999999");
  Press(*page, {efi::ScanCode::kNone, efi::kCharEnter});
  EXPECT_EQ(stored(), minimum);
  EXPECT_EQ(control.text(), control.FormatValue(minimum)) << "the old number comes back";
  // The queued Enter is gone, which shows that the box did open and read it.
  EXPECT_TRUE(firmware_.keyboard.empty()) << "no box asked";
}

// The entry opens on the stored text; its length must lie within the question's range.
TEST_F(TextSetup, AStringIsEnteredIntoTheCacheWithinItsLengthsAndACancelChangesNothing) {
  using efi::ScanCode;
  const auto [page, index] = FindEditable(application_, engine::CONTROL_TYPE_STRING);
  ASSERT_NE(page, nullptr);
  auto& control = static_cast<StringControl&>(page->FindFrame(FrameKind::kControlArea)->control(index));
  const uint64_t shortest = engine::GetQuestionMinimum(control.record().question());
  // The short entry below has one character, so it is refused only if the minimum is at least two.
  ASSERT_GT(shortest, 1U);
  Show(*page);
  // Goes straight to the control to get at its status, which Press throws away. The call returns
  // when the entry and a box that follows it are done, so their keys are queued first.
  const auto enter = [&] {
    ActionRecord action{efi::KeyRecord{.key = {ScanCode::kNone, efi::kCharEnter}}};
    return control.HandleAction(action);
  };

  firmware_.keyboard.TypeText(u"Tag-7");
  firmware_.keyboard.Type({efi::kCharEnter});
  EXPECT_EQ(enter(), Status::kSuccess);
  EXPECT_EQ(control.StoredText(), u"Tag-7");
  ASSERT_EQ(page->Draw(), Status::kSuccess);
  FlushScreenBuffer();
  EXPECT_TRUE(firmware_.console.Shows(u"Tag-7"));

  // The X is typed before Escape, so there is a change to be dropped. A cancelled entry still
  // counts as success.
  firmware_.keyboard.Type({u'X', ScanCode::kEscape});
  EXPECT_EQ(enter(), Status::kSuccess);
  EXPECT_EQ(control.StoredText(), u"Tag-7") << "a cancelled entry leaves the text";

  // Backspace down to one character, which is too short; the box's Enter follows.
  for (int i = 0; i < 4; ++i) firmware_.keyboard.Type({efi::kCharBackspace});
  // Four of the five characters of Tag-7 are gone, which leaves T. The first Enter ends the entry,
  // and the second answers the box about its length.
  firmware_.keyboard.Type({efi::kCharEnter, efi::kCharEnter});
  // A refused entry is told apart from a cancelled one by its status, though both leave the stored
  // text alone.
  EXPECT_EQ(enter(), Status::kAborted);
  EXPECT_EQ(control.StoredText(), u"Tag-7");
  EXPECT_TRUE(firmware_.keyboard.empty()) << "the box asked";
}

// Each entry is typed and ended with Enter on the simulator's keyboard, before the control's Enter opens the first.
void TypeEntries(sim::Keyboard& keyboard, std::initializer_list<std::u16string_view> entries) {
  for (const std::u16string_view entry : entries) {
    keyboard.TypeText(entry);
    keyboard.Type({efi::kCharEnter});
  }
}

// Bypasses the page and does not draw, so the test gets the control's own answer to the key.
Status PressOn(Control& control, efi::InputKey key) {
  ActionRecord action{efi::KeyRecord{.key = key}};
  return control.HandleAction(action);
}

TEST_F(TextSetup, APasswordIsSetOnlyWhenConfirmedAndChangedOrClearedOnlyWithTheCurrentOne) {
  const auto [page, index] = FindEditable(application_, engine::CONTROL_TYPE_PASSWORD);
  ASSERT_NE(page, nullptr);
  Control& control = page->FindFrame(FrameKind::kControlArea)->control(index);
  const engine::ControlRecord& record = control.record();
  // The steps below build on each other from here: refused, set, change refused three times,
  // cancelled, cleared.
  ASSERT_FALSE(engine::IsPasswordControlSet(record));
  Show(*page);
  // The empty queue checks the number of prompts as well: one that did not appear would leave its
  // entry behind.
  const auto enter = [&] {
    ActionRecord action{efi::KeyRecord{.key = {efi::ScanCode::kNone, efi::kCharEnter}}};
    EXPECT_EQ(control.HandleAction(action), Status::kSuccess);
    EXPECT_TRUE(firmware_.keyboard.empty()) << "every entry and box was answered";
  };

  TypeEntries(firmware_.keyboard, {u"secret1", u"secret2", u""});  // A confirmation that differs, and its box.
  enter();
  EXPECT_FALSE(engine::IsPasswordControlSet(record));

  TypeEntries(firmware_.keyboard, {u"secret1", u"secret1"});
  enter();
  ASSERT_TRUE(engine::IsPasswordControlSet(record));
  EXPECT_TRUE(engine::CheckPasswordEntry(record, u"secret1"));

  struct Attempt {
    std::initializer_list<std::u16string_view> entries;
    const char* what;
  };
  // The prompts stop at the step that fails, so a wrong current password is followed by no new
  // one. The empty text at the end of each list is the Enter that closes the box.
  for (const Attempt& attempt : {Attempt{{u"wrong", u""}, "a wrong current password"},
                                 Attempt{{u"secret1", u"ab", u""}, "a new one that is too short"},
                                 Attempt{{u"secret1", u"secret3", u"secret4", u""}, "a confirmation that differs"}}) {
    TypeEntries(firmware_.keyboard, attempt.entries);
    enter();
    // The old password must still be accepted after each failed attempt, which shows that nothing
    // was written halfway.
    EXPECT_TRUE(engine::CheckPasswordEntry(record, u"secret1")) << attempt.what;
  }
  firmware_.keyboard.Type({efi::ScanCode::kEscape});
  enter();
  EXPECT_TRUE(engine::CheckPasswordEntry(record, u"secret1")) << "a cancelled entry";

  TypeEntries(firmware_.keyboard, {u"secret1", u"", u""});  // An empty new one, and Yes to clearing.
  enter();
  EXPECT_FALSE(engine::IsPasswordControlSet(record));

  // A copy of the record with just the flag changed gives a second control on the same question.
  // The check on the original record therefore also sees what this one would store.
  engine::ControlRecord locked_record = record;
  locked_record.flags.read_only = true;
  PasswordControl locked;
  ASSERT_EQ(locked.Initialize(locked_record), Status::kSuccess);
  // Two matching entries are queued, so a control that did open in spite of the flag would find a
  // password to set and fail the test.
  TypeEntries(firmware_.keyboard, {u"secret1", u"secret1"});
  EXPECT_EQ(PressOn(locked, {efi::ScanCode::kNone, efi::kCharEnter}), Status::kUnsupported);
  EXPECT_FALSE(engine::IsPasswordControlSet(record)) << "a read-only password";
}

TEST_F(TextSetup, ATimeStepsItsFieldsRoundAndCommitsTheLastTwoDigitsTyped) {
  const auto [page, index] = FindEditable(application_, engine::CONTROL_TYPE_TIME);
  ASSERT_NE(page, nullptr);
  auto& control = static_cast<DateTimeControl&>(page->FindFrame(FrameKind::kControlArea)->control(index));
  const engine::ControlRecord& record = control.record();
  const auto stored = [&] { return *engine::ReadDateTimeValue(record); };
  efi::Time time = stored();
  // Each field is at its highest value, so a step of the hour has to wrap.
  time.hour = 23, time.minute = 59, time.second = 59;
  ASSERT_EQ(engine::WriteDateTimeValue(record, time), Status::kSuccess);

  // The hour is the first field: 23 steps up to 0 and back down to 23, without carrying into a
  // date.
  EXPECT_EQ(PressOn(control, {efi::ScanCode::kNone, u'+'}), Status::kSuccess);
  EXPECT_EQ(stored().hour, 0);
  EXPECT_EQ(PressOn(control, {efi::ScanCode::kNone, u'-'}), Status::kSuccess);
  EXPECT_EQ(stored().hour, 23);
  for (const char16_t digit : std::u16string_view{u"123"})
    Ignore(PressOn(control, {efi::ScanCode::kNone, digit}), "it is drawn");
  // Each further digit pushes out the oldest: 1, 12, then 23. So a wrong digit can be corrected by
  // typing on.
  EXPECT_EQ(control.typed(), u"23");
  // Meanwhile the clock moves on; the commit changes only the hour.
  time = stored();
  time.minute = 10;
  ASSERT_EQ(engine::WriteDateTimeValue(record, time), Status::kSuccess);
  // Tab commits the typed hour and moves to the minute. Writing back the whole time from when the
  // edit began would undo the 10 and bring back 59.
  EXPECT_EQ(PressOn(control, {efi::ScanCode::kNone, u'\t'}), Status::kSuccess);
  EXPECT_EQ(control.field(), 1);
  EXPECT_EQ(stored().hour, 23);
  EXPECT_EQ(stored().minute, 10);

  // Leaves an uncommitted 4 in the minute field for Escape to drop.
  for (const char16_t digit : std::u16string_view{u"4"})
    Ignore(PressOn(control, {efi::ScanCode::kNone, digit}), "it is drawn");
  EXPECT_EQ(PressOn(control, {efi::ScanCode::kEscape}), Status::kSuccess);
  EXPECT_EQ(stored().minute, 10) << "Escape drops the digits";
}

TEST_F(TextSetup, ADateStepMendsADayThatTheClockRefusesAndShowsItsWeekday) {
  const auto [page, index] = FindEditable(application_, engine::CONTROL_TYPE_DATE);
  ASSERT_NE(page, nullptr);
  auto& control = static_cast<DateTimeControl&>(page->FindFrame(FrameKind::kControlArea)->control(index));
  const engine::ControlRecord& record = control.record();
  const auto stored = [&] { return *engine::ReadDateTimeValue(record); };
  // Starts from the stored value and replaces only the date, so the time of day stays as the clock
  // has it.
  const auto set = [&](uint16_t year, uint8_t month, uint8_t day) {
    efi::Time date = stored();
    date.year = year, date.month = month, date.day = day;
    ASSERT_EQ(engine::WriteDateTimeValue(record, date), Status::kSuccess);
  };
  struct Step {
    uint16_t year;
    uint8_t month, day;
    char16_t key;
    uint8_t month_after, day_after;
  };
  // The month steps first, and a day that the new month lacks is mended by direction: up from 31
  // January gives 1 February, down from 31 March gives the last of February, 29 in 2024 and 28 in
  // 2025. December wraps to January of the same year.
  for (const Step step : {Step{2025, 1, 31, u'+', 2, 1}, Step{2024, 3, 31, u'-', 2, 29}, Step{2025, 3, 31, u'-', 2, 28},
                          Step{2025, 12, 15, u'+', 1, 15}}) {
    set(step.year, step.month, step.day);
    EXPECT_EQ(PressOn(control, {efi::ScanCode::kNone, step.key}), Status::kSuccess);
    EXPECT_EQ(stored().month, step.month_after) << step.year << "-" << int{step.month} << "-" << int{step.day};
    EXPECT_EQ(stored().day, step.day_after) << step.year << "-" << int{step.month} << "-" << int{step.day};
    EXPECT_EQ(stored().year, step.year);
    EXPECT_EQ(PressOn(control, {efi::ScanCode::kEscape}), Status::kSuccess) << "a step leaves an edit open";
  }

  set(2000, 1, 1);
  Show(*page);
  // The weekday is not stored by the test but worked out from the date; 1 January 2000 was a
  // Saturday.
  EXPECT_TRUE(firmware_.console.Shows(u"[Saturday 01/01/2000]"));
  // Two tabs lead from the month over the day to the year, which is field 2.
  EXPECT_EQ(PressOn(control, {efi::ScanCode::kNone, u'\t'}), Status::kSuccess);
  EXPECT_EQ(PressOn(control, {efi::ScanCode::kNone, u'\t'}), Status::kSuccess);
  ASSERT_EQ(control.field(), 2);
  // Five digits for a field of four: 20257 loses its leading 2.
  for (const char16_t digit : std::u16string_view{u"20257"})
    Ignore(PressOn(control, {efi::ScanCode::kNone, digit}), "it is drawn");
  EXPECT_EQ(control.typed(), u"0257") << "a year keeps its last four digits";
}

// Two lines for each row of the console: its characters, and their attributes in hexadecimal.
std::string CellsOf(const sim::TextConsole& console) {
  std::string text;
  // Writes the character as UTF-8, so a stored screenshot can be read in a text editor.
  const auto append = [&text](char16_t character) {
    if (character < 0x80) {
      text += static_cast<char>(character);
    } else if (character < 0x800) {
      // Two bytes, up to U+07FF: U+00E9 becomes C3 A9.
      text += {static_cast<char>(0xC0 | character >> 6), static_cast<char>(0x80 | (character & 0x3F))};
    } else {
      // Three bytes for the rest, among them the box lines: U+2502 becomes E2 94 82.
      text += {static_cast<char>(0xE0 | character >> 12), static_cast<char>(0x80 | ((character >> 6) & 0x3F)),
               static_cast<char>(0x80 | (character & 0x3F))};
    }
  };
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  for (size_t row = 0; row < console.size().rows; ++row) {
    for (size_t column = 0; column < console.size().columns; ++column) append(console.At(column, row).character);
    text += '\n';
    for (size_t column = 0; column < console.size().columns; ++column) {
      const uint8_t attribute = console.At(column, row).attribute;
      // Two digits for each cell, so attribute 0x7F is written as 7F and the attribute line is
      // twice as long as the character line above it.
      text += {kDigits[attribute >> 4], kDigits[attribute & 0xF]};
    }
    text += '\n';
  }
  return text;
}

// Compares with tests/screenshots/text_setup/`name`.txt. On failure the cells are written beside the build's other
// screenshots; to accept them, look at them and copy the file.
testing::AssertionResult MatchesCells(const sim::TextConsole& console, const std::string& name) {
  const std::string actual = CellsOf(console);
  const std::string relative = "text_setup/" + name + ".txt";
  // Opened as binary so that line ends are compared as they stand, without translation on any
  // platform.
  std::ifstream file{test::SourcePath("tests/screenshots/" + relative), std::ios::binary};
  const std::string expected{std::istreambuf_iterator<char>{file}, {}};
  // A file that could not be opened leaves the stream failed, so a missing screenshot fails the
  // match and the cells are written out for a first look.
  if (file && actual == expected) return testing::AssertionSuccess();
  test::WriteFile(test::BuildPath("screenshots/" + relative), std::as_bytes(std::span{actual}));
  return testing::AssertionFailure() << "the console differs from " << relative;
}

TEST_F(TextSetup, APageAndItsOpenListLookAsTheyDid) {
  const auto [page, index] = FindEditable(application_, engine::CONTROL_TYPE_ONE_OF);
  ASSERT_NE(page, nullptr);
  Show(*page);
  EXPECT_TRUE(MatchesCells(firmware_.console, "form"));
  Press(*page, {efi::ScanCode::kNone, efi::kCharEnter});
  // Press only draws into the buffer, so without this the console would still show the closed
  // form.
  FlushScreenBuffer();
  EXPECT_TRUE(MatchesCells(firmware_.console, "open_list"));
  Press(*page, {efi::ScanCode::kEscape});
}

// Another driver's page of numbers of 8 bytes, beside the board's.
class TextSetupWithNumbers : public TextSetup {
 protected:
  // The package is added before the base starts the engine, so its pages are in the list when the
  // application makes its own. Added later, it would wait as a pending update.
  void SetUp() override {
    firmware_.hii.Add(test::FixturePackageList("text_controls"));
    TextSetup::SetUp();
  }
};

// Another driver's page of ordered lists, beside the board's.
class TextSetupWithOrders : public TextSetup {
 protected:
  // As for the numbers, the package must be there before the engine starts, or the application
  // would have no page for it.
  void SetUp() override {
    firmware_.hii.Add(test::FixturePackageList("ordered_list"));
    TextSetup::SetUp();
  }

  // The list of that prompt, selected on its page.
  std::pair<Page*, OrderedListControl*> FindList(std::u16string_view prompt) {
    // Besides finding the list, this makes its page current and selects it, so the next key goes
    // to it. One test calls it for that effect alone.
    for (size_t i = 0; i < application_.page_count(); ++i) {
      Page* page = application_.page(i);
      Frame* controls = page ? page->FindFrame(FrameKind::kControlArea) : nullptr;
      for (size_t j = 0; controls && j < controls->count(); ++j) {
        const engine::ControlRecord& record = controls->control(j).record();
        if (record.type != engine::CONTROL_TYPE_ORDERED_LIST ||
            engine::HiiText(record.hii_handle, engine::GetQuestionPromptId(record.question())) != prompt)
          continue;
        EXPECT_TRUE(controls->SelectControl(j));
        application_.state() = {.current_page = static_cast<uint32_t>(i), .leave_page = false};
        return {page, static_cast<OrderedListControl*>(&controls->control(j))};
      }
    }
    // Records the failure but goes on, so callers must check the pointers before they use them.
    ADD_FAILURE() << "no ordered list";
    return {nullptr, nullptr};
  }

  // The first row of the console that shows `text`.
  size_t RowOf(std::u16string_view text) const {
    for (size_t row = 0; row < firmware_.console.size().rows; ++row) {
      if (firmware_.console.Row(row).contains(text)) return row;
    }
    // A missing text cannot pass for a row next to another: when neither of two texts is found,
    // SIZE_MAX is compared with SIZE_MAX + 1, which is 0.
    return SIZE_MAX;
  }

  // The bytes of the fixture's store, from the cache.
  static std::array<uint8_t, 8> Store(const engine::ControlRecord& record) {
    // Reads from the start of the variable, not from the list's own offset, so the tests also see
    // the bytes before and after the list. The list takes up bytes 1 to 3.
    std::array<uint8_t, 8> bytes{};
    EXPECT_EQ(engine::ReadCachedValue(record.variable_index, 0, MutableBytesOf(bytes)), Status::kSuccess);
    return bytes;
  }
};

TEST_F(TextSetupWithOrders, MovesInTheListAreStoredWhenItClosesAlsoByEscape) {
  const auto [page, list] = FindList(u"Fruit");
  ASSERT_NE(list, nullptr);
  Show(*page);
  EXPECT_TRUE(firmware_.console.Shows(u"[Apple]") && firmware_.console.Shows(u"[Plum]"));
  Press(*page, {efi::ScanCode::kNone, u'+'});
  EXPECT_FALSE(list->editing()) << "plus does nothing to a closed list";
  Press(*page, {efi::ScanCode::kNone, efi::kCharEnter});
  ASSERT_TRUE(list->editing());
  // Down chooses Pear, the first plus moves it above Apple, and the second finds it at the top
  // already and changes nothing. So 1, 2, 3 becomes 2, 1, 3.
  Press(*page, {efi::ScanCode::kDown});
  Press(*page, {efi::ScanCode::kNone, u'+'});
  Press(*page, {efi::ScanCode::kNone, u'+'});
  // Unlike in a text entry, Escape keeps the changes here: closing the list stores the order.
  Press(*page, {efi::ScanCode::kEscape});
  EXPECT_FALSE(list->editing());
  EXPECT_THAT(Store(list->record()), testing::ElementsAre(0, 2, 1, 3, 0, 0, 0, 0)) << "Pear first";
  Press(*page, {efi::ScanCode::kNone, efi::kCharEnter});
  // Two steps down reach Plum, the last of the three, where minus has no entry to change places
  // with.
  Press(*page, {efi::ScanCode::kDown});
  Press(*page, {efi::ScanCode::kDown});
  Press(*page, {efi::ScanCode::kNone, u'-'});
  Press(*page, {efi::ScanCode::kNone, efi::kCharEnter});
  EXPECT_THAT(Store(list->record()), testing::ElementsAre(0, 2, 1, 3, 0, 0, 0, 0)) << "the last cannot move down";
  Show(*page);
  EXPECT_EQ(RowOf(u"[Apple]"), RowOf(u"[Pear]") + 1) << "drawn in the stored order";

  // A press on the chosen entry, Pear, and a move of the pointer below it drag it down. The frame passes no pointer
  // actions on, so the list gets them itself.
  Press(*page, {efi::ScanCode::kNone, efi::kCharEnter});
  // Brings the choice back to the first entry, so that the press below lands on the chosen one.
  Press(*page, {efi::ScanCode::kUp});
  Press(*page, {efi::ScanCode::kUp});
  FlushScreenBuffer();
  // The border before the name picks out the row in the open list and not the [Pear] on the page
  // behind it.
  const size_t pear = RowOf(u"│ Pear");
  const size_t column = firmware_.console.Row(pear).find(u"Pear");
  // Both calls send the same kind of event: the first, on Pear's own row, takes hold of it, and
  // the second, one row lower, moves it.
  const auto drag = [&](size_t row) {
    ActionRecord action{engine::PointerEvent{.row = static_cast<uint32_t>(row),
                                             .column = static_cast<uint32_t>(column),
                                             .kind = engine::PointerEventKind::kPointer6}};
    EXPECT_EQ(list->HandleAction(action), Status::kSuccess);
    FlushScreenBuffer();
  };
  drag(pear);
  drag(pear + 1);
  EXPECT_EQ(RowOf(u"│ Pear"), pear + 1);
  Press(*page, {efi::ScanCode::kNone, efi::kCharEnter});
  // One place down turns 2, 1, 3 into 1, 2, 3, written when Enter closes the list.
  EXPECT_THAT(Store(list->record()), testing::ElementsAre(0, 1, 2, 3, 0, 0, 0, 0));
}

// With the last option hidden, the value still fills the containers, with zeros, and nothing beyond them.
TEST_F(TextSetupWithOrders, FewerEntriesThanContainersAndNoEntriesAtAll) {
  const auto [page, list] = FindList(u"Fruit");
  ASSERT_NE(list, nullptr);
  const engine::ControlRecord& record = list->record();
  // Byte 0 is the switch that hides the option 3. The list then holds 3, 1, 2, and 0x77 is a
  // marker just past its three containers.
  const uint8_t start[] = {1, 3, 1, 2, 0x77};
  ASSERT_EQ(engine::WriteCachedValue(record.variable_index, 0, std::as_bytes(std::span{start})), Status::kSuccess);
  Show(*page);
  // The hidden 3 is dropped although it is stored first, and the other two keep their order.
  EXPECT_EQ(list->entries().size(), 2u);
  // Opening and closing without a move still rewrites the value: 3, 1, 2 becomes 1, 2, 0, and the
  // marker stays.
  Press(*page, {efi::ScanCode::kNone, efi::kCharEnter});
  Press(*page, {efi::ScanCode::kNone, efi::kCharEnter});
  EXPECT_THAT(Store(record), testing::ElementsAre(1, 1, 2, 0, 0x77, 0, 0, 0));

  const auto [same_page, empty] = FindList(u"Empty");
  ASSERT_NE(empty, nullptr);
  Show(*same_page);
  EXPECT_TRUE(empty->entries().empty());
  // With nothing to order, Enter does not open a list, so nothing is stored either.
  Press(*same_page, {efi::ScanCode::kNone, efi::kCharEnter});
  EXPECT_FALSE(empty->editing());
  EXPECT_THAT(Store(record), testing::ElementsAre(1, 1, 2, 0, 0x77, 0, 0, 0));
}

// The page of the fixture with that form id, current and drawn, and the index of its control with that prompt.
std::pair<Page*, size_t> ShowFixturePage(Application& application, efi::FormId form, std::u16string_view prompt) {
  for (size_t i = 0; i < application.page_count(); ++i) {
    Page* page = application.page(i);
    // Form ids are unique only within a form set, so the board may use the same number. Page 1
    // belongs to the board, and pages with its handle are passed over.
    if (!page || engine::Pages()[i].form_id != form || engine::Pages()[i].hii_handle == engine::Pages()[1].hii_handle)
      continue;
    // Makes the page current without selecting the control; Activate and the number test do that
    // with the index returned.
    application.state().current_page = static_cast<uint32_t>(i);
    application.state().leave_page = false;
    EXPECT_EQ(page->Draw(), Status::kSuccess);
    const Frame& controls = *page->FindFrame(FrameKind::kControlArea);
    for (size_t j = 0; j < controls.count(); ++j) {
      const engine::ControlRecord& record = controls.control(j).record();
      if (engine::HiiText(record.hii_handle, engine::GetQuestionPromptId(record.question())) == prompt)
        return {page, j};
    }
  }
  ADD_FAILURE() << "no control " << std::string(prompt.begin(), prompt.end());
  return {nullptr, 0};
}

// Enter on the control of that prompt.
void Activate(Application& application, efi::FormId form, std::u16string_view prompt) {
  // A link followed this way changes the state's current page, so callers read the new page from
  // there and must not go on using this one.
  const auto [page, index] = ShowFixturePage(application, form, prompt);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->FindFrame(FrameKind::kControlArea)->SelectControl(index));
  Press(*page, {efi::ScanCode::kNone, efi::kCharEnter});
}

// The whole value is shown with its sign, and a step starts from it; a step beyond the ends is refused.
TEST_F(TextSetupWithNumbers, NumbersOfEightBytesShowAndStepFromTheirExactValue) {
  constexpr uint64_t kLargest = UINT64_MAX;
  // Signed numbers travel as the same 64 bits in unsigned form, so the lowest is
  // 0x8000000000000000.
  constexpr auto kLowest = static_cast<uint64_t>(INT64_MIN);
  struct Case {
    std::u16string_view prompt;
    uint64_t stored;
    std::u16string_view shown;
    char16_t key;
    uint64_t after;
  };
  // The pairs stand one step before an end and on it: the first step reaches the end, the second
  // leaves the value alone. A conversion through double or a wrong sign would already spoil the
  // shown digits.
  for (const Case& test : {Case{u"Huge", kLargest - 1, u"18446744073709551614", u'+', kLargest},
                           Case{u"Huge", kLargest, u"18446744073709551615", u'+', kLargest},
                           Case{u"Signed", INT64_MAX - 1, u"9223372036854775806", u'+', INT64_MAX},
                           Case{u"Signed", kLowest + 1, u"-9223372036854775807", u'-', kLowest},
                           Case{u"Signed", kLowest, u"-9223372036854775808", u'-', kLowest}}) {
    const auto [page, index] = ShowFixturePage(application_, 1, test.prompt);
    ASSERT_NE(page, nullptr);
    Frame& controls = *page->FindFrame(FrameKind::kControlArea);
    auto& control = static_cast<NumericControl&>(controls.control(index));
    // Written to the cache behind the control's back, so Show must follow for the control to take
    // up the number before the key steps it.
    ASSERT_EQ(engine::WriteControlNumber(control.record(), test.stored), Status::kSuccess);
    ASSERT_TRUE(controls.SelectControl(index));
    Show(*page);
    EXPECT_EQ(control.text(), test.shown);
    Press(*page, {efi::ScanCode::kNone, test.key});
    EXPECT_EQ(*engine::ReadControlNumber(control.record()), test.after)
        << std::string(test.shown.begin(), test.shown.end());
  }
}

TEST_F(TextSetupWithOrders, EscapeGoesBackTheWayThatLedToAPageAndALinkSelectsItsQuestion) {
  constexpr efi::FormId kOrder = 1, kOther = 2, kShared = 3;
  SetupState& state = application_.state();
  Activate(application_, kOrder, u"Other");
  const uint32_t other = state.current_page;
  EXPECT_EQ(engine::Pages()[other].form_id, kOther);
  Activate(application_, kOther, u"To Second");
  const uint32_t shared = state.current_page;
  ASSERT_EQ(engine::Pages()[shared].form_id, kShared);
  // The page has two links to it. Because its parent is not the page we came from, the Escape
  // below can only return there by the recorded way.
  ASSERT_NE(engine::Pages()[shared].parent_page, other) << "the other link makes the parent";

  // The link names a question as well as a form, and the check after the draw finds that question
  // selected instead of the first control.
  Page& page = *application_.current_page();
  ASSERT_EQ(page.Draw(), Status::kSuccess);
  const Control* selected = page.FindFrame(FrameKind::kControlArea)->selected_control();
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(engine::HiiText(selected->record().hii_handle, engine::GetQuestionPromptId(selected->record().question())),
            u"Second");

  Press(page, {efi::ScanCode::kEscape});
  EXPECT_EQ(state.current_page, other);
  // Goes down the same way again, so that there is a history for the menu bar to clear.
  Activate(application_, kOther, u"To Second");
  OnMenuBarPageSelected(state, nullptr);
  EXPECT_EQ(state.current_page, shared) << "only a switch of the bar's own";
  // A switch by the bar starts afresh: it empties the history, so a later Escape does not lead
  // back through links followed before.
  const ControlCallbackRecord to_other{.kind = CALLBACK_KIND_PAGE_SWITCH, .index = other};
  OnMenuBarPageSelected(state, &to_other);
  EXPECT_EQ(state.history.size(), 0u);
  EXPECT_EQ(state.leave_reason, LeaveReason::kMenuBar);
}

// The switch is re-read each second by the timer, but its count stands still while the list beside it is open.
TEST_F(TextSetupWithOrders, RefreshTicksWaitWhileAnotherControlOfThePageEdits) {
  const auto [page, index] = ShowFixturePage(application_, 1, u"Short");
  ASSERT_NE(page, nullptr);
  Control& refreshed = page->FindFrame(FrameKind::kControlArea)->control(index);
  const uint8_t interval = refreshed.record().flags.refresh_interval;
  // With an interval of 1 there would be no tick that passes without a refresh, and the waiting
  // could not be tested.
  ASSERT_GT(interval, 1);
  // The answers to that many ticks, one at a time: the last is the refresh when the count runs.
  const auto tick = [&](uint8_t count) {
    std::vector<Status> answers;
    for (uint8_t i = 0; i < count; ++i) {
      // One tick for each action, with the status kept, so the test can see at which tick the
      // refresh came.
      ActionRecord action{TimerTicks{1}};
      answers.push_back(refreshed.HandleAction(action));
    }
    return answers;
  };
  EXPECT_EQ(tick(interval).back(), Status::kSuccess);
  // Called to select the list; the result is not needed. The list is on the same page as the
  // refreshed switch, so its edit can hold the ticks back.
  FindList(u"Fruit");
  Press(*page, {efi::ScanCode::kNone, efi::kCharEnter});
  ASSERT_TRUE(page->IsControlEditing());
  EXPECT_THAT(tick(interval - 1), testing::Each(Status::kUnsupported));
  // Together with the ticks before, these make interval + 1. With an interval of 3 that is 2 + 2 =
  // 4, so a count that kept running would have refreshed by now.
  EXPECT_THAT(tick(2), testing::Each(Status::kUnsupported)) << "ticks counted during the edit";
  Press(*page, {efi::ScanCode::kEscape});
  ASSERT_FALSE(page->IsControlEditing());
  EXPECT_EQ(tick(interval).back(), Status::kSuccess);
}

TEST_F(TextSetupWithOrders, AResetButtonLoadsThePagesDefaultsAndAnActionAsksForAReset) {
  const auto [page, index] = ShowFixturePage(application_, 1, u"Short");
  ASSERT_NE(page, nullptr);
  const engine::ControlRecord& record = page->FindFrame(FrameKind::kControlArea)->control(index).record();
  // The default is 0, so the switch is set to 1 first to make the button's effect visible.
  ASSERT_EQ(engine::WriteControlNumber(record, 1), Status::kSuccess);
  Activate(application_, 1, u"Defaults");
  EXPECT_EQ(*engine::ReadControlNumber(record), 0u);
  // Checked before the action, so that the request for a reset can only come from it.
  ASSERT_FALSE(engine::ResetNeeded());
  Activate(application_, 1, u"Apply");
  EXPECT_TRUE(engine::ResetNeeded());
}

// Another driver's forms come while the page is in use, and are taken in by its next action, unless a list is open.
TEST_F(TextSetupWithOrders, PackageChangesWaitForAnOpenListToClose) {
  const auto [page, list] = FindList(u"Fruit");
  ASSERT_NE(list, nullptr);
  Show(*page);
  const size_t pages_before = engine::Pages().size();
  Press(*page, {efi::ScanCode::kNone, efi::kCharEnter});
  ASSERT_TRUE(page->IsControlEditing());
  const engine::ControlRecord& record = list->record();
  // Type, handle and question must all match. The same question asked for as another type finds
  // nothing.
  EXPECT_EQ(page->FindControl(record.type, record.hii_handle, record.question_id), list);
  EXPECT_EQ(page->FindControl(engine::CONTROL_TYPE_ONE_OF, record.hii_handle, record.question_id), nullptr);
  firmware_.hii.Add(test::FixturePackageList("text_controls"));
  ASSERT_TRUE(engine::PackageUpdatesPending());
  // Any action would take the new package in, but not while the list is open, since this could
  // replace the controls being edited.
  Press(*page, {efi::ScanCode::kDown});
  EXPECT_TRUE(engine::PackageUpdatesPending());
  // One key does both: it closes the list, and the same action then takes in the waiting forms.
  Press(*page, {efi::ScanCode::kEscape});
  EXPECT_FALSE(engine::PackageUpdatesPending());
  EXPECT_GT(engine::Pages().size(), pages_before);
}

// Each submenu of the board whose condition names a special action, selected on its page.
template <typename Visit>
void ForEachSpecialSubmenu(Application& application, Visit visit) {
  for (size_t i = 0; i < application.page_count(); ++i) {
    Page* page = application.page(i);
    Frame* controls = page ? page->FindFrame(FrameKind::kControlArea) : nullptr;
    for (size_t j = 0; controls && j < controls->count(); ++j) {
      const engine::ControlRecord& record = controls->control(j).record();
      const auto condition = engine::FindControlConditionVariable(record);
      // Selection comes last again, so it is tried only on submenus that have a condition. One
      // that cannot take the focus is not visited.
      if (record.type != engine::CONTROL_TYPE_SUBMENU || !condition || !controls->SelectControl(j)) continue;
      // Reset before each visit, because the previous visitor's key may have left this page.
      application.state() = {.current_page = static_cast<uint32_t>(i), .leave_page = false};
      visit(*page, *condition);
    }
  }
}

TEST_F(TextSetup, TheExitPagesSubmenusRunTheirRowsOfTheSpecialActionTable) {
  // Static because the table holds plain function pointers, and a lambda without captures can
  // reach only static objects.
  static std::vector<engine::SpecialControlAction> ran;
  using enum engine::SpecialControlAction;
  static constexpr engine::SpecialControlActionRow kTable[] = {
      {kSaveAndExit, [] { ran.push_back(kSaveAndExit); }},
      {kLoadDefaults, [] { ran.push_back(kLoadDefaults); }},
      {kUpdateFirmware, [] { ran.push_back(kUpdateFirmware); }}};
  engine::ConnectSpecialControlActionTable(kTable);
  std::vector<uint16_t> expected;
  ForEachSpecialSubmenu(application_, [&](Page& page, const engine::ConditionVariable& condition) {
    if (condition.entry->kind != engine::SpecialActionKind::kTableRow) return;
    // A submenu whose code has no row here is pressed too but not expected, so the comparison
    // below also proves that it runs nothing.
    const bool listed =
        std::ranges::contains(kTable, condition.target, [](const auto& row) { return std::to_underlying(row.code); });
    if (listed) expected.push_back(condition.target);
    Press(page, {efi::ScanCode::kNone, efi::kCharEnter});
  });
  std::vector<uint16_t> codes;
  for (const auto code : ran) codes.push_back(std::to_underlying(code));
  EXPECT_THAT(codes, testing::UnorderedElementsAreArray(expected));
  // Guards against an empty match: if no submenu were found, both lists would be empty and equal.
  EXPECT_EQ(codes.size(), std::size(kTable));
}

// Starts nothing, and remembers what it was asked to start.
class StartsNothing final : public engine::StartupFlow {
 public:
  bool StayInSetup() override { return stay; }
  // Not found lets the caller go on to its next path, so the list ends up with each path it was
  // ready to try.
  Status LaunchFileOnAnyVolume(std::u16string_view path) override {
    paths.emplace_back(path);
    return Status::kNotFound;
  }

  bool stay = false;
  std::vector<std::u16string> paths;
};

TEST_F(TextSetup, AStartFromADriveThatFailsWarnsAndIsNotTriedWhileSetupMustStayOrReset) {
  StartsNothing flow;
  engine::ConnectStartupFlow(&flow);
  std::optional<std::pair<Page*, engine::ConditionVariable>> launcher;
  ForEachSpecialSubmenu(application_, [&](Page& page, const engine::ConditionVariable& condition) {
    // An exact comparison, so an entry that has further flags beside this one is not taken. If
    // several qualify, the last one stays.
    if (condition.entry->flags == engine::SpecialActionEntry::kStartsPath) launcher = {&page, condition};
  });
  ASSERT_TRUE(launcher);
  auto& [page, condition] = *launcher;
  const std::vector<std::u16string_view> paths = engine::SplitPathList(*condition.entry);
  ASSERT_FALSE(paths.empty());

  const auto enter = [&] {
    // The search went on over later pages and each press may switch, so the launcher's page is
    // made current again.
    application_.state().current_page = page->page_index();
    Press(*page, {efi::ScanCode::kNone, efi::kCharEnter});
  };
  firmware_.keyboard.Press(efi::kCharEnter);  // For the warning.
  enter();
  // All paths are tried before the one warning, which the single queued Enter answers.
  EXPECT_EQ(flow.paths.size(), paths.size());
  EXPECT_TRUE(firmware_.keyboard.empty()) << "the warning asked";

  flow.paths.clear();
  // No key is queued for this press, as setup must neither start a file nor ask anything while it
  // has to stay.
  flow.stay = true;
  enter();
  flow.stay = false;
  // With a reset due, Enter leads to the question about saving instead of a start, and the answer
  // Yes sets the exit result to 1.
  engine::SetResetNeeded(true);
  firmware_.keyboard.Press(efi::kCharEnter);  // Yes to saving.
  application_.state().exit_result = 0;
  enter();
  EXPECT_TRUE(flow.paths.empty());
  EXPECT_EQ(application_.state().exit_result, 1);
  EXPECT_TRUE(firmware_.keyboard.empty()) << "the save asked";
}

TEST_F(TextSetup, OnceGraphicalSetupStartsANumberNeitherDrawsNorTakesKeys) {
  const auto [page, index] = FindEditable(application_, engine::CONTROL_TYPE_NUMERIC);
  ASSERT_NE(page, nullptr);
  Control& control = page->FindFrame(FrameKind::kControlArea)->control(index);
  const uint64_t before = *engine::ReadControlNumber(control.record());
  // The control was made before this call, so the change must also reach controls that already
  // exist, not only new ones.
  PatchTextControlMethods();
  EXPECT_EQ(control.Draw(), Status::kUnsupported);
  ActionRecord plus{efi::KeyRecord{.key = {efi::ScanCode::kNone, u'+'}}};
  EXPECT_EQ(control.HandleAction(plus), Status::kUnsupported);
  EXPECT_EQ(*engine::ReadControlNumber(control.record()), before);
}

TEST_F(TextSetup, APageLongerThanItsFrameScrollsToItsEnds) {
  // The fixture's screen has the largest size. The layout is set for the small one before a second
  // application is made, as its frames are laid out from it.
  engine::SetScreenSize(engine::kFallbackScreenRows, engine::kFallbackScreenColumns);
  ASSERT_EQ(SetScreenLayout(), Status::kSuccess);
  Application narrow;
  ASSERT_EQ(narrow.Initialize(), Status::kSuccess);
  for (size_t i = 0; i < narrow.page_count(); ++i) {
    Page* page = narrow.page(i);
    if (!page) continue;
    Show(*page);
    Frame& controls = *page->FindFrame(FrameKind::kControlArea);
    // The scroll bar tells which page is too long for its frame; the first such page is enough for
    // the test.
    if (!controls.shows_scroll_bar()) continue;
    Press(*page, {efi::ScanCode::kEnd});
    EXPECT_EQ(controls.last_visible() + 1, controls.count());
    FlushScreenBuffer();
    EXPECT_TRUE(MatchesCells(firmware_.console, "long_page_end"));
    Press(*page, {efi::ScanCode::kHome});
    EXPECT_EQ(controls.first_visible(), 0);
    // From the top, one page down and one up must meet at the top again, so both move by matching
    // amounts or stop at the first control.
    Press(*page, {efi::ScanCode::kPageDown});
    EXPECT_GT(controls.first_visible(), 0);
    Press(*page, {efi::ScanCode::kPageUp});
    EXPECT_EQ(controls.first_visible(), 0);
    return;
  }
  FAIL() << "no page is longer than its frame";
}

// An unset variable gives the default. Text that does not begin with a number makes stoull throw.
size_t FromEnvironment(const char* name, size_t otherwise) {
  const char* text = std::getenv(name);
  return text ? std::stoull(text) : otherwise;
}

// Driven as a text-mode setup would be: an action (a key, a click or a tick) goes to the application and then to the
// current page, which is drawn after each. The function keys stay out, and Escape's hot key and a special action only
// count: the driver's handlers are graphical setup's. Enters always wait, for the entries and boxes that a control or a
// failed check opens. VELK_RANDOM_EVENTS and VELK_RANDOM_SEED choose another run.
TEST_F(TextSetupWithOrders, RandomActionsThroughEveryPage) {
  using enum efi::ScanCode;
  // Repeated entries weigh the choice: of the 21 keys three are Down and two are Up, so the
  // selection tends to move on through a page. The last is a key with neither a scan code nor a
  // character.
  static constexpr efi::InputKey kKeys[] = {{kDown},
                                            {kDown},
                                            {kDown},
                                            {kUp},
                                            {kUp},
                                            {kPageUp},
                                            {kPageDown},
                                            {kHome},
                                            {kEnd},
                                            {kEscape},
                                            {kLeft},
                                            {kRight},
                                            {kNone, efi::kCharEnter},
                                            {kNone, efi::kCharEnter},
                                            {kNone, u'+'},
                                            {kNone, u'-'},
                                            {kNone, u'\t'},
                                            {kNone, u'k'},
                                            {kNone, u'm'},
                                            {kNone, u'7'},
                                            {kNone, 0}};
  constexpr size_t kEvents = 10'000;
  // Tick and click are chosen from one random number: multiples of 8 are ticks, and those that
  // leave 1 when divided by 16 are clicks. They cannot overlap: 16 is a tick, 17 a click, 18 a
  // key. So 2 in 16 are ticks, 1 is a click and 13 are keys.
  constexpr uint32_t kTickShare = 8;
  constexpr uint32_t kClickShare = 16;
  static constexpr engine::PointerEventKind kClicks[] = {
      engine::PointerEventKind::kSelect, engine::PointerEventKind::kPointer2, engine::PointerEventKind::kPointer6};
  // About one event in fifty starts with a jump, some 200 in a full run, which reaches pages that
  // random keys would seldom find.
  constexpr uint32_t kJumpShare = 50;
  // The driver's hot keys and special actions act on graphical setup, which does not run here.
  static size_t hot_keys_pressed = 0;
  static constexpr engine::SetupHotKeyEntry kHotKeys[] = {{.key = {{kEscape}}, .handler = [] { ++hot_keys_pressed; }}};
  engine::ConnectSetupHotKeyTable(kHotKeys);
  static size_t special_actions_run = 0;
  // Without captures it converts to the plain function pointer that each row holds, so one lambda
  // serves them all.
  constexpr auto kCount = [] { ++special_actions_run; };
  using enum engine::SpecialControlAction;
  static constexpr engine::SpecialControlActionRow kSpecialActions[] = {
      {kSaveAndExit, kCount},         {kExitWithoutSaving, kCount}, {kSaveChanges, kCount},
      {kLoadPrevious, kCount},        {kLoadDefaults, kCount},      {kSaveUserDefaults, kCount},
      {kRestoreUserDefaults, kCount}, {kShowSavePage, kCount},      {kResetWithoutSaving, kCount},
      {kUpdateFirmware, kCount}};
  engine::ConnectSpecialControlActionTable(kSpecialActions);
  Application application;
  ASSERT_EQ(application.Initialize(), Status::kSuccess);
  std::vector<uint32_t> present;
  for (size_t i = 0; i < application.page_count(); ++i) {
    if (application.page(i)) present.push_back(static_cast<uint32_t>(i));
  }
  ASSERT_FALSE(present.empty());
  KeepAnEnterWaiting();
  // A fixed seed makes a failing run repeatable. The raw numbers are reduced with %, because the
  // standard fixes this generator's sequence but not that of its distributions.
  std::mt19937 random{static_cast<uint32_t>(FromEnvironment("VELK_RANDOM_SEED", 1))};
  std::set<uint32_t> visited;
  SetupState& state = application.state();
  state = {.current_page = present.front(), .leave_page = false};
  for (size_t event = 0, count = FromEnvironment("VELK_RANDOM_EVENTS", kEvents); event < count; ++event) {
    // The second condition replaces a state that names no page, so the dereference below has a
    // page to work on.
    if (random() % kJumpShare == 0 || !application.current_page())
      state.current_page = present[random() % present.size()];
    visited.insert(state.current_page);
    Page& page = *application.current_page();
    const uint32_t share = random();
    // Braces evaluate their parts from left to right, so row, column and kind take their random
    // numbers in a fixed order and the run stays repeatable.
    const engine::PointerEvent click{.row = static_cast<uint32_t>(random() % engine::kMaxScreenRows),
                                     .column = static_cast<uint32_t>(random() % engine::kMaxScreenColumns),
                                     .kind = kClicks[random() % std::size(kClicks)]};
    ActionRecord action{share % kTickShare == 0 ? ActionRecord::Data{TimerTicks{1}}
                        : share % kClickShare == 1
                            ? ActionRecord::Data{click}
                            : ActionRecord::Data{efi::KeyRecord{.key = kKeys[random() % std::size(kKeys)]}}};
    // The page gets what the application turned down, unless handling has emptied the action, in
    // which case nothing is left to pass on.
    if (Failed(application.HandleAction(action)) && !action.empty())
      Ignore(page.HandleAction(action), "most random keys do nothing where they land");
    // Reads the flag and clears it in one step, so one switch is handled once. The screen is
    // cleared because another page may be drawn next.
    if (std::exchange(state.leave_page, false)) ClearTextScreen();
    // Looked up again, because the action may have switched pages or left the state on one that is
    // not there.
    if (Page* shown = application.current_page()) Ignore(shown->Draw(), "the run checks only that it ends cleanly");
    FlushScreenBuffer();
  }
  // Visited pages are all present ones, so equal sizes mean that none was missed. A run shortened
  // through the environment to fewer events than there are pages cannot pass.
  EXPECT_EQ(visited.size(), present.size());
  // Shows that the random keys got as far as the hot key and the submenus with special actions, so
  // the counting handlers really ran.
  EXPECT_GT(hot_keys_pressed, 0);
  EXPECT_GT(special_actions_run, 0);
  EXPECT_FALSE(test::LeaksFound());
}

}  // namespace
}  // namespace velk::textui
