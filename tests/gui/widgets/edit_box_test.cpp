/*
 * Types keys into edit boxes holding numbers, strings and passwords, and checks both the label and
 * what reaches the owner. The fixture collects the committed values in numbers_ and texts_ and
 * counts rejected entries in refusals_, so a test can tell a restored entry from a committed one.
 * Where a test replaces on_report_, it looks at state that exists only while a report is being
 * handled. The last test also connects a simulated screen keyboard and has to release its adapter
 * before it ends.
 */
#include "engine/engine_state.h"
#include "gui/widgets/control_fixture.h"
#include "gui/widgets/controls/pointer_panel.h"
#include "simulator/screen_keyboard.h"

namespace velk::gui {
namespace {

using enum DisplayMode;
using testing::ElementsAre;
using testing::IsEmpty;

using EditBoxTest = test::ControlTest;

// The limits are stored unsigned, so a negative bound travels as its two's complement: -30 becomes
// 2^64 - 30, and the value type decides how it is read back.
constexpr uint64_t Signed(int64_t number) { return static_cast<uint64_t>(number); }

TEST_F(EditBoxTest, NumbersOfEveryWidthSignAndBaseAreTypedSteppedSnappedAndRefused) {
  struct Case {
    ValueType type;
    NumericLimits limits;
    uint64_t start;
    std::u16string_view keys;
    std::u16string_view shown;
    bool refused = false;
  };
  // The limits are minimum, maximum, step and base. Typed values snap down to the grid that starts
  // at the minimum: 17 with minimum 3 and step 5 gives 13, and 7 with minimum -30 and step 4 gives
  // 6. Values out of range are refused, but stepping stops at the limit, so 7000 plus three steps
  // of 1000 is 9000. Near INT64_MAX and UINT64_MAX the sum must not overflow.
  const Case cases[] = {
      {VALUE_UINT8, {10, 100, 0, kUnsignedDecimal}, 50, u"9x9\r", u"99"},
      {VALUE_UINT8, {10, 100, 0, kUnsignedDecimal}, 50, u"5\r", u"50", true},
      {VALUE_UINT8, {0, 255, 1, kUnsignedDecimal}, 50, u"256\r", u"50", true},
      {VALUE_UINT8, {0, 255, 1, kUnsignedDecimal}, 50, u"\b\b\r", u"0"},
      {VALUE_UINT8, {3, 100, 5, kUnsignedDecimal}, 3, u"17\r", u"13"},
      {VALUE_UINT8, {0, 255, 10, kUnsignedDecimal}, 0, u"-", u"0"},
      {VALUE_UINT16, {0, 9000, 1000, kUnsignedDecimal}, 7000, u"+++", u"9000"},
      {VALUE_UINT32, {0, UINT32_MAX, 1, kHexadecimal}, 0, u"aG[f0\r", u"AF0"},
      {VALUE_UINT64, {0, UINT64_MAX, 1, kHexadecimal}, 0, u"FFFFFFFFFFFFFFFD\r+++", u"FFFFFFFFFFFFFFFF"},
      {VALUE_UINT64, {0, UINT64_MAX, 1, kUnsignedDecimal}, 1, u"18446744073709551615\r", u"18446744073709551615"},
      {VALUE_UINT64, {0, UINT64_MAX, 1, kUnsignedDecimal}, 1, u"18446744073709551616\r", u"1", true},
      {VALUE_INT8, {Signed(-30), 30, 4}, 2, u"7\r", u"6"},
      {VALUE_INT16, {Signed(-300), 300, 5}, 0, u"--", u"-10"},
      {VALUE_INT32, {Signed(-30), 30, 1}, Signed(-3), u"31\r", u"-3", true},
      {VALUE_INT64, {Signed(INT64_MIN), INT64_MAX, 2}, Signed(INT64_MIN + 2), u"--", u"-9223372036854775808"},
      {VALUE_INT64, {Signed(INT64_MIN), INT64_MAX, 2}, 0, u"9223372036854775807\r+", u"9223372036854775806"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(Narrow(row.keys));
    auto& box = EditBox(Page(), row.limits, row.type, BytesOf(row.start));
    refusals_ = 0;
    numbers_.clear();
    Focus(box);
    Type(row.keys);
    EXPECT_EQ(Narrow(box.GetLabel().GetText()), Narrow(row.shown));
    EXPECT_EQ(refusals_, row.refused ? 1 : 0);
    // An accepted row must have reported its value even if nothing changed, as when - is pressed
    // at 0; a refused row must have reported nothing.
    EXPECT_EQ(numbers_.empty() ? u"" : NumberToText(numbers_.back(), row.type, row.limits.display),
              row.refused ? u"" : row.shown);
    box.GetView().Remove();
  }
}

// With limits of 2 and 4 characters the stored text is cut to "stor". One character is too short
// and is dropped without a report, while the longer entry is cut at four characters and committed
// exactly once.
TEST_F(EditBoxTest, LeavingCommitsOnceAndRestoresAnEmptyOrShortEntry) {
  auto& box = EditBox(Page(), TextLimits{2, 4}, VALUE_STRING, TextBytes(u"stored"));
  const auto enter_and_leave = [&](std::u16string_view keys) {
    Focus(box);
    Type(keys);
    GetFocusManager().KillFocus(&box.GetView());
    return box.GetLabel().GetText();
  };
  EXPECT_EQ(enter_and_leave(u"x"), u"stor");
  EXPECT_THAT(texts_, IsEmpty());
  EXPECT_EQ(enter_and_leave(u"a bcdef"), u"a bc");
  EXPECT_THAT(texts_, ElementsAre(u"a bc"));
  EXPECT_EQ(enter_and_leave(u"\b\b\b\b"), u"a bc");
}

// Both keys commit at once because no typing has begun; the marker is 1 for +, 2 for - and back at
// 0 when Enter reports.
TEST_F(EditBoxTest, PlusAndMinusInAStringAreMarkedForTheDriverOnlyDuringTheCommit) {
  Focus(EditBox(Page(), TextLimits{0, 8}, VALUE_STRING, TextBytes(u"1.35")));
  std::vector<uint16_t> markers;
  on_report_ = [&](ActionId, const WidgetEvent&) { markers.push_back(engine::Engine().edit_box_steps); };
  Type(u"+-\r");
  EXPECT_THAT(markers, ElementsAre(1, 2, 0));
}

TEST_F(EditBoxTest, PlusAndMinusAreCharactersInTheMiddleOfTypingAString) {
  Focus(EditBox(Page(), TextLimits{0, 8}, VALUE_STRING, TextBytes(u"old")));
  Type(u"a-b+\r");
  EXPECT_THAT(texts_, ElementsAre(u"a-b+"));
}

TEST_F(EditBoxTest, APasswordShowsOnlyItsMaskAndHandsItsKeysToTheOwner) {
  auto& box = EditBox(Page(), TextLimits{0, 8}, VALUE_PASSWORD, TextBytes(u"old"));
  on_report_ = [this](ActionId id, const WidgetEvent& event) {
    EXPECT_EQ(
        ViewOf(static_cast<const CEditBox*>(Focused())->GetLabel().GetText().c_str()).find_first_not_of(u'\u2022'),
        std::u16string_view::npos);
    // The owner swallows a key by clearing its character through the pointer in the event. Reports
    // that carry no key reply give null here and pass straight on to Store.
    if (KeyReply* const* reply = event.Get<KeyReply*>(); reply && (*reply)->character == u'!') (*reply)->character = 0;
    Store(id, event);
  };
  Focus(box);
  Type(u"\b\b\b");
  box.OnFocusOut();
  EXPECT_EQ(box.GetLabel().GetText(), u"\u2022\u2022\u2022");
  // The owner removes the !, the space is dropped and the backspace deletes the c, which leaves
  // a+b behind three mask characters. Enter hands that text over only after
  // SetReportsPassword(true).
  Type(u"a! +bc\b\r");
  EXPECT_EQ(box.GetLabel().GetText(), u"\u2022\u2022\u2022");
  EXPECT_THAT(texts_, IsEmpty());
  box.SetReportsPassword(true);
  Type(u"\r");
  EXPECT_THAT(texts_, ElementsAre(u"a+b"));
}

TEST_F(EditBoxTest, AClickRaisesTheScreenKeyboardWhosePanelIsDraggedButStaysOnTheScreen) {
  sim::ScreenKeyboard keyboard;
  ConnectKeyboardPanel(CreatePointerPanel);
  keyboard.top = 400;
  auto& box = EditBox(Page(), NumericLimits{0, 99, 1, kUnsignedDecimal}, VALUE_UINT8, BytesOf(uint8_t{1}));
  Focus(box);
  ClickOn(box);
  EXPECT_TRUE(keyboard.active());
  EXPECT_EQ(keyboard.layout, efi::KeyboardLayout::kDecimal);
  EXPECT_EQ(firmware_.display.ColorAt(keyboard.XOf(u'7'), keyboard.YOfKeys()), sim::ScreenKeyboard::kKeyColor);

  // One pixel up and left of the keyboard lies the panel's frame, where it can be grabbed.
  // Dropping it at x 1000 would push the keyboard off the right edge, so left is held back while
  // top follows to 200.
  pointer_.MoveTo(keyboard.left - 1, keyboard.top - 1);
  pointer_.Press();
  pointer_.MoveTo(1000, 199);
  pointer_.Release();
  Settle();
  EXPECT_EQ(std::pair(keyboard.left, keyboard.top), std::pair(1024 - 2 - sim::ScreenKeyboard::kWidth, 200));
  EXPECT_TRUE(keyboard.active());

  Type(u"7\r");
  EXPECT_THAT(numbers_, ElementsAre(7));
  EXPECT_FALSE(keyboard.active());
  ReleaseKeyboardAdapter();
}

}  // namespace
}  // namespace velk::gui
