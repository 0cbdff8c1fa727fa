#include <gmock/gmock.h>

#include "base/text.h"
#include "engine/hooks.h"
#include "support/form_fixture.h"
#include "support/text_machine.h"
#include "textui/boxes/selection_popup.h"
#include "textui/boxes/text_box.h"
#include "textui/controls/memo_control.h"
#include "textui/controls/popup_edit_control.h"
#include "textui/controls/popup_list_control.h"

namespace velk::textui {
namespace {

using efi::ScanCode;
using efi::SelectionEntry;
using enum efi::SelectionKind;

constexpr sim::Key kEnter = efi::kCharEnter;

class PopupTest : public testing::Test, protected test::TextMachine {
 protected:
  enum : efi::StringId { kTitle = kFirstString, kHelp, kApple, kPear, kPlum, kFig };

  ~PopupTest() override {
    EXPECT_TRUE(std::ranges::all_of(console.cells(), [](auto& cell) { return cell == sim::TextConsole::Cell{}; }))
        << "the screen did not come back";
  }

  Status Choose(std::span<SelectionEntry> entries, std::initializer_list<sim::Key> keys) {
    keyboard.Type(keys);
    return DisplaySelectionPopup(strings_, kTitle, kHelp, entries.data(), entries.size(), &selection_);
  }

  efi::HiiHandle strings_ = AddStrings({u"Fruit", u"Up and down\r\nEnter", u"Apple", u"Pear", u"Plum", u"Fig"});
  uint16_t selection_ = 0;
};

TEST_F(PopupTest, TheCursorPassesOverSeparatorsAndDimmedEntriesAlsoWhenItWraps) {
  SelectionEntry entries[] = {{}, {kApple}, {.string_id = kPear, .kind = kDimmed}, {}, {kPlum}, {}};
  scheduler.Then([&] {
    EXPECT_TRUE(console.Shows(u" Fruit ") && console.Shows(u"Up and down") && console.Shows(u"├──"));
    EXPECT_THAT((std::array{ColorsOf(u"Apple"), ColorsOf(u"Pear"), ColorsOf(u"Plum")}),
                testing::ElementsAre(0x0F, 0x17, 0x1F));
  });
  const std::pair<sim::Key, uint16_t> steps[] = {
      {ScanCode::kPageDown, 1}, {ScanCode::kDown, 4}, {ScanCode::kDown, 1}, {ScanCode::kUp, 4}};
  selection_ = 999;
  for (const auto& [key, expected] : steps) {
    EXPECT_EQ(Choose(entries, {key, kEnter}), Status::kSuccess);
    EXPECT_EQ(selection_, expected);
  }
  EXPECT_EQ(Choose(entries, {ScanCode::kEscape}), Status::kAborted);
  EXPECT_EQ(Choose(std::span{entries}.subspan(2, 2), {}), Status::kUnsupported);
  EXPECT_EQ(Choose(std::span{entries}.first(0), {}), Status::kUnsupported);
}

TEST_F(PopupTest, HiddenEntriesAnswerTheirKeys) {
  SelectionEntry entries[] = {{.string_id = efi::kSelectionKeyOnlyId, .shortcut = {{ScanCode::kNone, u'h'}}},
                              {.string_id = kFig, .shortcut = {{ScanCode::kNone, u'q'}}, .kind = kExit},
                              {kApple},
                              {.string_id = kPear, .shortcut = {{ScanCode::kNone, u'p'}}}};
  EXPECT_EQ(Choose(entries, {u'p'}), Status::kSuccess);
  EXPECT_EQ(selection_, 3);
  EXPECT_EQ(entries[0].kind, kKeyOnly);
  EXPECT_EQ(Choose(entries, {ScanCode::kEscape, u'h'}), Status::kSuccess);
  EXPECT_EQ(selection_, 0);
  EXPECT_EQ(Choose(entries, {u'q'}), Status::kAborted);
}

void EFIAPI DimOwnEntry(void* entry, void*, uint16_t*, void*) { static_cast<SelectionEntry*>(entry)->kind = kDimmed; }

TEST_F(PopupTest, ACallbackKeepsTheListOpenAndMayChangeIt) {
  SelectionEntry entries[] = {{kApple}, {.string_id = kPear, .callback = DimOwnEntry, .context = &entries[1]}, {kPlum}};
  selection_ = 1;
  EXPECT_EQ(Choose(entries, {ScanCode::kEscape}), Status::kAborted);
  EXPECT_EQ(entries[1].kind, kOrdinary) << "Escape ran the callback";
  EXPECT_EQ(Choose(entries, {kEnter, kEnter}), Status::kSuccess);
  EXPECT_EQ(selection_, 2);
}

efi::Boolean EFIAPI RefuseFullStops(uint16_t field, char16_t character, const char16_t*) {
  EXPECT_EQ(field, 1);
  return character != u'.';
}

TEST_F(PopupTest, TextBoxFiltersMasksAndCopiesOnlyWhenConfirmed) {
  char16_t number[5] = u"1";
  char16_t secret[4] = u"";
  efi::TextBoxField fields[] = {{kApple, 4, efi::TextFilter::kDigits, false, number},
                                {kPear, 3, efi::TextFilter::kCheckFunction, true, secret}};
  const auto run = [&] { return DisplayTextBox(strings_, kTitle, fields, 2, RefuseFullStops); };

  keyboard.Type({u'2', ScanCode::kEscape});
  EXPECT_EQ(run(), Status::kAborted);
  EXPECT_EQ(ViewOf(number), u"1");

  const ScopedPriority raised{efi::Tpl::kCallback};
  keyboard.TypeText(u"x.59\b\ra.b!c");
  scheduler.Then([&] { EXPECT_TRUE(console.Shows(u"Apple  [1.5 ]") && console.Shows(u"Pear  [***]")); });
  keyboard.Type({kEnter});
  EXPECT_EQ(run(), Status::kSuccess);
  EXPECT_EQ(ViewOf(number), u"1.5");
  EXPECT_EQ(ViewOf(secret), u"ab!");
  EXPECT_EQ(scheduler.priority(), efi::Tpl::kCallback);
}

TEST_F(PopupTest, TextBoxRefusals) {
  char16_t buffer[201] = u"";
  efi::TextBoxField field{.label_id = kApple, .max_length = 200, .buffer = buffer};
  EXPECT_EQ(DisplayTextBox(strings_, kTitle, &field, 1, nullptr), Status::kUnsupported);
  EXPECT_EQ(DisplayTextBox(strings_, kTitle, &field, 0, nullptr), Status::kInvalidParameter);
  field.buffer = nullptr;
  EXPECT_EQ(DisplayTextBox(strings_, kTitle, &field, 1, nullptr), Status::kInvalidParameter);
}

class QuestionPopupTest : public PopupTest {
 protected:
  engine::ControlRecord Question(engine::Op op, engine::ControlType type) {
    engine::ControlRecord record{.hii_handle = forms_, .type = type, .flags = {.parsed = true}};
    record.package = MakeRef<engine::FormsPackage>(*Buffer::CopyOf(test::FixtureFormsPackage("text_controls")));
    record.question_offset = record.package->OffsetOf(record.package->first().FindInScope(op));
    return record;
  }
  static void Send(Control& control, std::initializer_list<sim::Key> keys) {
    for (const sim::Key& key : keys) {
      ActionRecord action{efi::KeyRecord{.key = key.data.key}};
      Ignore(control.HandleAction(action), "the test drives the code; what it checks comes after");
      Ignore(control.Draw(), "the test drives the code; what it checks comes after");
    }
    FlushScreenBuffer();
  }

  efi::HiiHandle forms_ = hii.Add(test::FixturePackageList("text_controls"));
};

int rejections = 0;
void CountRejection() { ++rejections; }

TEST_F(QuestionPopupTest, HiddenEntry) {
  static constexpr engine::HookEntry kHooks[] = {engine::Handlers<engine::HOOK_INPUT_REJECTED, CountRejection>()};
  engine::ConnectHookTable(kHooks);
  PopupEditControl entry;
  ASSERT_EQ(entry.Initialize({}), Status::kUnsupported);
  ASSERT_EQ(entry.Initialize(Question(engine::Op::kPassword, engine::CONTROL_TYPE_PASSWORD)), Status::kSuccess);
  std::vector<std::u16string> reports;
  entry.SetCallback([&](UiObject&, auto* record) { reports.push_back(record ? TextFromBytes(record->value) : u"-"); });
  entry.SetHidden(true);

  Send(entry, {efi::kCharBackspace, u'a', u'é', u'b', u'c', u'd', u'e', kEnter});
  EXPECT_TRUE(console.Shows(u"Secret") && console.Shows(u"│****"));
  EXPECT_EQ(rejections, 2);

  Send(entry, {efi::kCharBackspace});
  ActionRecord click_outside{engine::PointerEvent{.kind = engine::PointerEventKind::kSelect}};
  EXPECT_EQ(entry.HandleAction(click_outside), Status::kSuccess);
  EXPECT_EQ(entry.text(), u"abcd");
  EXPECT_THAT(reports, testing::ElementsAre(u"abcd", u"-"));
}

TEST_F(QuestionPopupTest, ALongListOfOptionsScrollsAndPages) {
  PopupListControl list;
  ASSERT_EQ(list.Initialize(Question(engine::Op::kOneOf, engine::CONTROL_TYPE_ONE_OF)), Status::kSuccess);
  Send(list, {ScanCode::kPageDown});
  EXPECT_EQ(list.area().height, 21);
  EXPECT_EQ(list.selected(), 18);
  EXPECT_TRUE(console.Shows(u"│ a ") && console.Shows(u"▲") && !console.Shows(u"│ t "));
  Send(list, {ScanCode::kDown});
  EXPECT_TRUE(!console.Shows(u"│ a ") && console.Shows(u"│ t "));
  Send(list, {ScanCode::kPageDown, ScanCode::kDown, ScanCode::kUp});
  EXPECT_EQ(ColorsOf(u"z "), 0x0F);
}

TEST_F(QuestionPopupTest, TheHelpMemoScrollsNoFurtherThanItsLastLine) {
  SavedTextScreen saved = SaveTextScreen();
  MemoControl memo;
  memo.SetString(AddStrings({u"one two three four"}), kFirstString);
  memo.SetFrameKind(FrameKind::kHelp);
  memo.SetDimensions(6, 2);
  Send(memo, {u'm', u'm', u'm', u'm', u'k'});
  EXPECT_EQ(Find(u"two").row, 0);
  EXPECT_FALSE(console.Shows(u"four"));
  RestoreTextScreen(std::move(saved));
}

}  // namespace
}  // namespace velk::textui
