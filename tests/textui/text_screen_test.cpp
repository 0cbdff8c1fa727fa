#include "textui/screen/text_screen.h"

#include <gmock/gmock.h>

#include "base/format.h"
#include "support/text_machine.h"
#include "textui/message_window.h"
#include "textui/screen/drawing.h"
#include "textui/screen/text_layout.h"

namespace velk::textui {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Lines = std::vector<std::u16string>;

class TextScreenTest : public testing::Test, protected test::TextMachine {
 protected:
  // The pieces that went to the console.
  Lines Flush() {
    console.output.clear();
    MarkWholeScreenDirty();
    FlushScreenBuffer();
    return console.output;
  }
  std::u16string Row(size_t row) const {
    const std::u16string text = console.Row(row);
    return text.substr(0, text.find_last_not_of(u' ') + 1);
  }
};

TEST_F(TextScreenTest, AFlushSendsOnlyWhatChanged) {
  EXPECT_THAT(Flush(), IsEmpty());
  DrawText({40, 3}, u"x", kKeepColors);
  EXPECT_THAT(Flush(), ElementsAre(u"x"));
  EXPECT_EQ(Find(u"x"), (Position{40, 3}));

  DrawText({20, 5}, u"0123456789", 0x1F);
  Flush();
  DrawText({29, 5}, u"!", 0x1F);
  EXPECT_THAT(Flush(), ElementsAre(u"012345678!"));

  SetScreenCell(u'z', {99, 30});
  EXPECT_THAT(Flush(), IsEmpty()) << "the bottom-right cell would scroll the console";
}

TEST_F(TextScreenTest, OnlyDirtyRowsAreFlushedWhicheverWayTheRangeIsGiven) {
  for (int row = 1; row <= 6; ++row) DrawText({0, row}, u"row", kKeepColors);
  MarkScreenRowsDirty(5, 2);
  FlushScreenBuffer();
  EXPECT_EQ((Lines{Row(1), Row(2), Row(5), Row(6)}), (Lines{u"", u"row", u"row", u""}));
}

TEST_F(TextScreenTest, HalfOverwrittenWideGlyphsLeaveNothingBehind) {
  DrawText({40, 2}, u"日本語", kKeepColors);
  Flush();
  DrawText({40, 2}, u"a", kKeepColors);
  EXPECT_THAT(Flush(), ElementsAre(u"a "));
  FillTextRect({45, 2, 5, 1}, 0x10);
  Flush();
  EXPECT_TRUE(console.Shows(u"a 本 "));
}

TEST_F(TextScreenTest, ClearingTheConsoleDoesNotHideTheSameTextDrawnAgain) {
  for (int time = 0; time < 2; ++time) {
    ClearScreenAndConsole();
    DrawText({5, 5}, u"again", kKeepColors);
    FlushScreenBuffer();
    EXPECT_TRUE(console.Shows(u"again"));
  }
}

TEST_F(TextScreenTest, AMissingModeFallsBackTo24By80) {
  console.SetModes({{80, 25}, {128, 40}});
  EXPECT_EQ(SetConsoleTextMode(), Status::kSuccess);
  EXPECT_EQ((Position{Columns(), Rows()}), (Position{80, 24}));
}

TEST_F(TextScreenTest, EscapesChangeTheCallsAttribute) {
  DrawText({0, 0}, u"\x1B[1;37;44mA\x1B[;34;mB\x1B[;99;mC\x1B[1;37;4444444mD", 0x27);
  Flush();
  EXPECT_EQ(Row(0), u"ABC [1;37;4444444mD");
  EXPECT_THAT((std::array{ColorsOf(u"A"), ColorsOf(u"B"), ColorsOf(u"C")}), ElementsAre(0x1F, 0x21, 0x20));
}

TEST_F(TextScreenTest, DrawingStaysOnTheScreen) {
  Resize(80, 25);
  DrawText({70, 23}, std::u16string(5000, u'x'), 0x1F);
  DrawTextAligned({10, 1}, 20, Alignment::kCentred, u"ab", kKeepColors);
  DrawTextAligned({10, 2}, 20, Alignment::kRight, u"cd", kKeepColors);
  DrawBoxFrame({78, 28, 1, 9});
  FillTextRect({75, 20, 30, 30}, 0x40);
  Flush();
  EXPECT_EQ(Find(u"ab").column, 14);
  EXPECT_EQ(Find(u"cd").column, 18);
  EXPECT_EQ(Row(23), std::u16string(70, u' ') + u"xxxxx    x");
  EXPECT_EQ(Row(24), std::u16string(79, u'x'));
}

TEST_F(TextScreenTest, Wrapping) {
  const struct {
    std::u16string text;
    int width;
    Lines lines;
  } cases[] = {
      {u"first four third", 11, {u"first four", u"third"}},
      {u"abcdefgh", 3, {u"abc", u"def", u"gh"}},
      {u"a\r\n\nb\rc", 9, {u"a", u"", u"b", u"c"}},
      {u"日本語", 5, {u"日本", u"語"}},
      {u"日本", 1, {u"日", u"本"}},
      {u"\x1B[;31;ma\nb\n\x1B[;32;mc", 20, {u"\x1B[;31;ma", u"\x1B[;31;mb", u"\x1B[;32;mc"}},
      {u"\x1B[1;3\nb", 20, {u"\x1B[1;3", u"b"}},
  };
  for (const auto& row : cases) EXPECT_EQ(WrapTextToWidth(row.text, row.width), row.lines);
}

TEST(TextNumbers, ParsingStopsAtTheFirstStranger) {
  EXPECT_EQ(ParseNumberText(u"12ab", Radix::kDecimal), 12U);
  EXPECT_EQ(ParseNumberText(u"12aBg", Radix::kHexadecimal), 0x12ABU);
  EXPECT_EQ(static_cast<int64_t>(ParseNumberText(u"-7", Radix::kSignedDecimal)), -7);
  EXPECT_EQ(ParseNumberText(u"-7", Radix::kDecimal), 0U);
}

using MessageWindowTest = TextScreenTest;

TEST_F(MessageWindowTest, CollectedLinesAppearWhenTheWindowIsPlaced) {
  PrintPostMessageText(u"one", PrintMode::kAsLine);
  PrintPostMessageText(u"two", PrintMode::kAsLine);
  EXPECT_FALSE(console.Shows(u"one"));
  SetMessageWindowTop(0);
  SetMessageWindowTop(9);
  PrintPostMessageText(u"three", PrintMode::kAsLine);
  EXPECT_EQ((Lines{Row(0), Row(1), Row(2)}), (Lines{u"one", u"two", u"three"}));
}

TEST_F(MessageWindowTest, OnlyTheNewestLinesStayBelowATallImage) {
  for (int line = 0; line < 6; ++line) PrintPostMessageText(Format(u"line %d", line), PrintMode::kAsLine);
  SetMessageWindowTop(29);
  Flush();
  EXPECT_EQ((Lines{Row(0), Row(29), Row(30)}), (Lines{u"", u"line 4", u"line 5"}));
}

TEST_F(MessageWindowTest, AnImageTallerThanTheScreenLeavesTheNewestLineOnTheLastRow) {
  for (int line = 0; line < 3; ++line) PrintPostMessageText(Format(u"line %d", line), PrintMode::kAsLine);
  SetMessageWindowTop(99);
  Flush();
  EXPECT_EQ((Lines{Row(29), Row(30)}), (Lines{u"", u"line 2"}));
}

TEST_F(MessageWindowTest, AFullWindowScrolls) {
  for (const int limit : {24, 25}) {
    Resize(80, 25);
    SetMessageWindowLimits(limit, 80);
    SetMessageWindowTop(3);
    for (int line = 0; line < 40; ++line) PrintPostMessageText(Format(u"line %d", line), PrintMode::kAsLine);
    EXPECT_EQ((Lines{Row(2), Row(3), Row(24)}), (Lines{u"", u"line 18", u"line 39"}));
  }
}

TEST_F(MessageWindowTest, LinesAreCutAndInlineTextContinues) {
  SetMessageWindowLimits(24, 80);
  SetMessageWindowTop(0);
  PrintPostMessageText(std::u16string(80, u'-') + u"rest", PrintMode::kAsLine);
  PrintPostMessageText(u"10%\r2", PrintMode::kAtCursor);
  PrintPostMessageText(u"5", PrintMode::kAtCursor);
  EXPECT_EQ((Lines{Row(1), Row(2)}), (Lines{u"rest", u"25%"}));

  SetMessageCursor({99, 5});
  PrintPostMessageText(u"no room", PrintMode::kAsLine);
  EXPECT_EQ(Row(6), u"no room");
}

TEST_F(MessageWindowTest, CollectedLinesSurviveANarrowerScreen) {
  PrintPostMessageText(u"one\ntwo\r\nthree", PrintMode::kAsLine);
  ClipScreenColumns(80);
  engine::SetScreenSize(25, 80);
  ASSERT_EQ(SetConsoleTextMode(), Status::kSuccess);
  Flush();
  EXPECT_EQ((Lines{Row(0), Row(1), Row(2), Row(3)}), (Lines{u"one", u"two", u"three", u""}));
}

}  // namespace
}  // namespace velk::textui
