#include "textui/boxes/message_boxes.h"

#include <gmock/gmock.h>

#include "resources/string_ids.h"
#include "support/text_machine.h"
#include "textui/message_window.h"

namespace velk::textui {
namespace {

using efi::ScanCode;
using enum efi::MessageBoxType;
using enum efi::ProgressBoxOperation;

constexpr sim::Key kEnter = efi::kCharEnter;
const std::u16string kWideMessage(60, u'w');

class MessageBoxTest : public testing::Test, protected test::TextMachine {
 protected:
  MessageBoxTest() {
    SetMessageWindowTop(0);
    for (int row = 0; row < 24; ++row) PrintPostMessageText(std::u16string(70, u'.'), PrintMode::kAsLine);
    before_ = console.cells();
  }

  uint8_t Ask(uint8_t type, std::initializer_list<sim::Key> keys, const char16_t* message = u"Message") {
    keyboard.Type(keys);
    uint8_t answer = efi::kBoxUnanswered;
    EXPECT_EQ(DisplayMessageBox(u"Title", message, type, &answer), Status::kSuccess);
    return answer;
  }
  Status Offer(uint8_t type, std::span<const uint16_t> options, std::span<const efi::KeyEntry> keys = {},
               uint32_t flags = 0) {
    return DisplayMessageBoxEx(u"Title", u"Message", u"Footer", flags, type, options.data(), options.size(),
                               keys.data(), keys.size(), &answer_, &key_);
  }
  bool ScreenIsBack() const { return console.cells() == before_; }

  std::vector<sim::TextConsole::Cell> before_;
  uint8_t answer_ = efi::kBoxUnanswered;
  efi::KeyEntry key_;
};

TEST_F(MessageBoxTest, AnswersAndPutsTheScreenBack) {
  for (const auto phase : {engine::STARTUP_PHASE_TEXT_SCREEN, engine::STARTUP_PHASE_GRAPHICAL}) {
    engine::SetStartupPhase(phase);
    EXPECT_EQ(Ask(MSGBOX_TYPE_YES_NO, {kEnter}), 0);
    EXPECT_EQ(Ask(MSGBOX_TYPE_YES_NO, {ScanCode::kRight, ScanCode::kRight, kEnter}), 1);
    EXPECT_EQ(Ask(MSGBOX_TYPE_OK_CANCEL, {ScanCode::kRight, ScanCode::kLeft, u'x', kEnter}), 0);
    EXPECT_EQ(Ask(MSGBOX_TYPE_OK, {ScanCode::kRight, kEnter}), 0);
    EXPECT_EQ(Ask(MSGBOX_TYPE_OK, {ScanCode::kEscape}), 1);
    EXPECT_EQ(Ask(MSGBOX_TYPE_NONE, {kEnter, u'x', ScanCode::kEscape}), 1);
    EXPECT_TRUE(ScreenIsBack());
  }
  EXPECT_TRUE(keyboard.empty());
}

TEST_F(MessageBoxTest, OnlyTheFirstKeyOfABurstCountsEvenAboveApplicationPriority) {
  const ScopedPriority raised{efi::Tpl::kCallback};
  scheduler.Then([&] {
    keyboard.Press(ScanCode::kRight);
    keyboard.Press(ScanCode::kLeft);
  });
  EXPECT_EQ(Ask(MSGBOX_TYPE_YES_NO, {kEnter}), 1);
}

TEST_F(MessageBoxTest, LaysOutAWideBox) {
  scheduler.Then([&] {
    EXPECT_EQ(Find(u"┌"), (Position{27, 11}));
    EXPECT_EQ(Find(u"Ok"), (Position{40, 17}));
    EXPECT_EQ(Find(u"Cancel"), (Position{55, 17}));
    EXPECT_EQ(ColorsOf(u"Ok"), 0x0F);
    EXPECT_EQ(ColorsOf(u"Cancel"), 0x1F);
  });
  Ask(MSGBOX_TYPE_OK_CANCEL, {kEnter}, kWideMessage.c_str());
}

TEST_F(MessageBoxTest, ButtonsShowBesideAnyAmountOfText) {
  const std::u16string messages[] = {u"", u"x", std::u16string(9000, u'語'),
                                     u"\x1B[1;33;44m" + kWideMessage + kWideMessage};
  for (const std::u16string& message : messages) {
    scheduler.Then([&] { EXPECT_TRUE(console.Shows(u"Ok ") && console.Shows(u" Cancel") && console.Shows(u"└")); });
    Ask(MSGBOX_TYPE_OK_CANCEL, {kEnter}, message.c_str());
    EXPECT_TRUE(ScreenIsBack());
  }
}

TEST_F(MessageBoxTest, TheSameBoxShowsTwiceAfterSetup) {
  engine::SetStartupPhase(engine::STARTUP_PHASE_BOOTING);
  for (int time = 0; time < 2; ++time) {
    scheduler.Then([&] { EXPECT_TRUE(console.Shows(u"Save configuration?") && !console.Shows(u"...")); });
    keyboard.Type({kEnter});
    EXPECT_EQ(ShowConfirmBox(engine::MessageRecord(engine::Message::kSaveValues), MSGBOX_TYPE_YES_NO), 0);
  }
}

TEST_F(MessageBoxTest, OptionsInColour) {
  const uint16_t options[] = {strings::kYes, strings::kNo, strings::kCancel, strings::kOk, strings::kOk};
  EXPECT_EQ(Offer(MSGBOX_TYPE_CUSTOM, options), Status::kUnsupported);
  EXPECT_EQ(Offer(MSGBOX_TYPE_CUSTOM, std::span{options}.first(0)), Status::kInvalidParameter);
  EXPECT_EQ(DisplayMessageBox(u"", u"", MSGBOX_TYPE_CUSTOM, nullptr), Status::kInvalidParameter);

  keyboard.Type({ScanCode::kRight, ScanCode::kRight, ScanCode::kRight});
  scheduler.Then([&] {
    EXPECT_EQ(ColorsOf(u"Cancel"), 0x0F);
    EXPECT_EQ(ColorsOf(u"Message"), 0x2F);
    EXPECT_FALSE(console.Shows(u"..."));
  });
  keyboard.Type({kEnter});
  const auto flags = std::to_underlying(efi::BoxColorClass::kSuccess) | efi::kBoxClearsScreen;
  EXPECT_EQ(Offer(MSGBOX_TYPE_CUSTOM, std::span{options}.first(3), {}, flags), Status::kSuccess);
  EXPECT_EQ(answer_, 2);
}

TEST_F(MessageBoxTest, KeysEndABoxWithoutAnAnswer) {
  const efi::KeyEntry listed[] = {{{ScanCode::kNone, u's'}, efi::kLeftControl | efi::kRightControl}};
  keyboard.Type({u's', kEnter});
  scheduler.Then([&] { EXPECT_TRUE(console.Shows(u" Footer ")); });
  keyboard.Type({{u's', efi::kRightControl}});
  EXPECT_EQ(Offer(MSGBOX_TYPE_NONE, {}, listed), Status::kSuccess);
  EXPECT_EQ(key_.shift_state, efi::kShiftStateValid | efi::kRightControl);

  keyboard.Type({u'q'});
  EXPECT_EQ(Offer(MSGBOX_TYPE_NONE, {}), Status::kSuccess);
  EXPECT_EQ(answer_, efi::kBoxUnanswered);
}

TEST_F(MessageBoxTest, EachTimerRemovesOnlyItsOwnBox) {
  const size_t events = scheduler.open_events();
  efi::Event timer = nullptr;
  ASSERT_EQ(DisplayTimedInfoBox(u"Title", u"The first, longer message", 1, &timer), Status::kSuccess);
  EXPECT_TRUE(scheduler.IsOpen(timer));
  ASSERT_EQ(DisplayTimedInfoBox(u"Title", u"Second", 3, nullptr), Status::kSuccess);
  scheduler.Advance(Seconds(2));
  EXPECT_TRUE(console.Shows(u"Second") && !console.Shows(u"The"));
  scheduler.Advance(Seconds(2));
  EXPECT_TRUE(ScreenIsBack());
  EXPECT_EQ(scheduler.open_events(), events);

  ASSERT_EQ(DisplayTimedInfoBox(u"Title", u"For good", 0, nullptr), Status::kSuccess);
  scheduler.Advance(Seconds(100));
  EXPECT_TRUE(console.Shows(u"For good"));
}

TEST_F(MessageBoxTest, ProgressBox) {
  void* box = nullptr;
  const auto blocks = [&] { return std::ranges::count(console.Text(), kFullBlock); };
  const auto update = [&](size_t percentage, const char16_t* message) {
    return DisplayProgressBox(kUpdate, nullptr, message, nullptr, percentage, &box, &key_);
  };
  EXPECT_EQ(update(1, nullptr), Status::kUnsupported);
  EXPECT_EQ(DisplayProgressBox(kOpen, u"T", u"M", u"F", 0, nullptr, nullptr), Status::kInvalidParameter);
  ASSERT_EQ(DisplayProgressBox(kOpen, u"Title", kWideMessage.c_str(), u"Footer", 0, &box, nullptr), Status::kSuccess);

  keyboard.Press(u'k');
  EXPECT_EQ(update(50, std::u16string(900, u'n').c_str()), Status::kSuccess);
  EXPECT_EQ(key_.key.character, u'k');
  EXPECT_EQ(blocks(), 17);
  EXPECT_TRUE(console.Shows(u"─50%─") && console.Shows(u"nnn") && console.Shows(u" Footer "));

  EXPECT_EQ(update(250, nullptr), Status::kSuccess);
  EXPECT_EQ(key_, efi::KeyEntry{});
  EXPECT_EQ(blocks(), 43);

  for (int time = 0; time < 2; ++time)
    EXPECT_EQ(DisplayProgressBox(kClose, nullptr, nullptr, nullptr, 0, &box, nullptr), Status::kSuccess);
  EXPECT_TRUE(ScreenIsBack());
}

}  // namespace
}  // namespace velk::textui
