/*
 * Checks how text is broken into lines, cut to a width, stripped of colour escapes and drawn by
 * labels. The first tests call the text functions directly and derive their widths from
 * MeasureTextWidth with the same paint, so no expectation depends on the font's real metrics. The
 * label tests add CTextLabel controllers to the shared page through one helper and then read back
 * paint areas or view sizes. The last test draws a whole screen of labels and compares it with a
 * stored picture.
 */
#include "gui/framework/text/text_label.h"

#include <gmock/gmock.h>

#include "gui/framework/display/screen_buffer.h"
#include "gui/framework/screen/root_controller.h"
#include "support/gui_fixture.h"
#include "support/screenshot.h"

namespace velk::gui {
namespace {

using Lines = std::vector<std::u16string_view>;

class TextLabelTest : public test::GuiTest {
 protected:
  // The bounds are edges, not a size: {5, 60, 135, 150} gives a label 130 wide and 90 high. The
  // page owns the label, so the reference holds only as long as the label stays on the page.
  static CTextLabel& Label(graphics::IntRect bounds, std::u16string_view text, const TextStyle& style = {.size = 15}) {
    auto& label = Page().Add<CTextLabel>();
    label.GetView().SetPosition(bounds.left, bounds.top);
    label.GetView().SetSize(bounds.width(), bounds.height());
    label.GetView().SetForegroundColour(graphics::kWhite);
    label.GetView().SetBackgroundColour(0xFF2B2C2D);
    label.EditStyle() = style;
    label.SetText(text);
    return label;
  }
};

TEST_F(TextLabelTest, BreaksLinesByMode) {
  const graphics::Paint paint = TextStyle{}.MakePaint();
  // Four digits fill a line exactly. In "12 345 6" the "6" would need a fifth place after "345 ",
  // so it wraps, while the spaces after "1234" hang over the edge and do not count. "234567" is
  // wider than a line by itself, so it starts a new one and is then split after four characters.
  // Without wrapping only the first line comes back.
  const int four_digits = MeasureTextWidth(u"0000", paint);
  const struct {
    std::u16string_view text;
    BreakMode mode;
    Lines expected;
  } cases[] = {
      {u"12 345 6", {}, {u"12 ", u"345 ", u"6"}},
      {u"1234   5", {}, {u"1234   ", u"5"}},
      {u"1 234567", {}, {u"1 ", u"2345", u"67"}},
      {u"1\n\n2", {}, {u"1\n", u"\n", u"2"}},
      {u"1\n234567", {.at_words = false}, {u"1\n", u"2345", u"67"}},
      {u"1\n2", {.wrap = false, .at_words = false}, {u"1\n"}},
      {u"12 345", {.wrap = false}, {u"12 "}},
      {u"1\xD800", {}, {u"1\xD800"}},
  };
  for (const auto& [text, mode, expected] : cases) EXPECT_EQ(BreakLines(text, paint, four_digits, mode), expected);
  // A width of one pixel holds no character, yet each line still takes one, or breaking would
  // never advance. The emoji is two UTF-16 units and must stay in one piece.
  EXPECT_EQ(BreakLines(u"\U0001F600W", paint, 1, {}), (Lines{u"\U0001F600", u"W"}));
}

TEST_F(TextLabelTest, CutsALineThatIsTooWideAfterAWholeCharacterAndEndsItInAnEllipsis) {
  const graphics::Paint paint = TextStyle{}.MakePaint();
  const std::u16string_view ellipsis = EllipsisFor(paint);
  // Gives the smallest width at which the kept text and the ellipsis both fit, so that one pixel
  // less must cost a character: "000" becomes "00". With "00  0" one pixel short, the cut falls
  // after the spaces, and these are dropped too.
  const auto room_for = [&](std::u16string_view kept) {
    return MeasureTextWidth(kept, paint) + MeasureTextWidth(ellipsis, paint);
  };
  const struct {
    std::u16string_view text;
    int width;
    FittedLine expected;
  } cases[] = {
      {u"0000", MeasureTextWidth(u"0000", paint), {u"0000", u""}},
      {u"00\n000000", MeasureTextWidth(u"00", paint), {u"00", u""}},
      {u"00000000", room_for(u"000"), {u"000", ellipsis}},
      {u"00000000", room_for(u"000") - 1, {u"00", ellipsis}},
      {u"00  00000", room_for(u"00  0") - 1, {u"00", ellipsis}},
      {u"00000000", 1, {u"", ellipsis}},
  };
  for (const auto& [text, width, expected] : cases) {
    const FittedLine fitted = FitToWidth(text, paint, width);
    EXPECT_EQ(fitted.kept, expected.kept) << width;
    EXPECT_EQ(fitted.ellipsis, expected.ellipsis) << width;
    const int shown = MeasureTextWidth(fitted.kept, paint) + MeasureTextWidth(fitted.ellipsis, paint);
    // One pixel of excess is tolerated because the two parts are measured separately. The check is
    // skipped when nothing is kept, since the ellipsis is returned even where it is wider than the
    // room, as at width 1.
    if (!fitted.kept.empty()) EXPECT_LE(shown, width + 1) << width;
  }
  EXPECT_THAT(ellipsis, testing::AnyOf(u"\u2026", u"..."));
}

// What a label has laid out before a change must not stand in for what it shows after it.
TEST_F(TextLabelTest, PlacesItsTextAfterEveryChangeAsAFreshLabelWould) {
  const TextStyle centred{.size = 15, .horizontal = TextAlignment::kCentre};
  const struct {
    const char* change;
    std::function<void(CTextLabel&)> make;
  } cases[] = {
      {"text", [](CTextLabel& label) { label.SetText(u"A longer text than before"); }},
      {"size", [](CTextLabel& label) { label.EditStyle().size = 22; }},
      {"width", [](CTextLabel& label) { label.GetView().SetWidth(120); }},
      {"height", [](CTextLabel& label) { label.GetView().SetHeight(90); }},
  };
  for (const auto& [change, make] : cases) {
    CTextLabel& label = Label({10, 10, 300, 40}, u"Short", centred);
    // Asking for the paint area makes the label lay out its text before the change; without this
    // there would be no earlier layout to go stale.
    const graphics::IntRect before = label.GetPaintArea();
    make(label);
    // The second label gets the same change before its area is first asked for, so its layout can
    // only come from the new state.
    CTextLabel& fresh = Label({10, 10, 300, 40}, u"Short", centred);
    make(fresh);
    // Guards the comparison below: a change that moved nothing would let a stale layout pass.
    EXPECT_NE(label.GetPaintArea(), before) << change;
    EXPECT_EQ(label.GetPaintArea(), fresh.GetPaintArea()) << change;
  }
}

TEST(ColouredText, TakesTheSecondNumberOfEachEscape) {
  // The "a" precedes any escape and takes the fallback colour 1. The escape with only two numbers
  // vanishes from the text but leaves the colour of "b" in force for "c". An escape spelled out
  // with a backslash works like a real one, the unknown number 99 gives black, and the unfinished
  // escape at the end is dropped.
  const ColouredText text{u"a\x1B[0;31;1mb\x1B[0;32mc\\x1b[0;33;1md\x1B[0;99;1me\x1B[0;31"};
  EXPECT_EQ(text.plain(), u"abcde");
  std::vector<graphics::Colour> colours;
  for (size_t index = 0; index < text.plain().size(); ++index) colours.push_back(text.ColourAt(index, 1));
  EXPECT_THAT(colours, testing::ElementsAre(1, 0xFFFF0037, 0xFFFF0037, 0xFFFFF100, graphics::kBlack));
}

TEST_F(TextLabelTest, FitsItsViewToTheText) {
  CTextLabel& label = Label({0, 0, 100, 5}, u"", {.size = 16, .horizontal_inset = 3, .vertical_inset = 1});
  CView& view = label.GetView();
  view.SetFitWidth(true);
  view.SetGlow(true);
  label.SetText(u"\x1B[0;31;1mText");
  // The escape adds no width, as the text is measured without it. The 6 is the inset of 3 on both
  // sides. The height keeps its 5 because only the width is fitted so far.
  EXPECT_EQ(view.GetWidth(), MeasureTextWidth(u"Text", label.GetStyle().MakePaint()) + 6 + 8);
  EXPECT_EQ(view.GetHeight(), 5);

  view.SetFitHeight(true);
  view.SetGlow(false);
  label.SetText(std::u16string(60, u'\n'));
  // Sixty newlines make sixty lines of 20, with no further line after the last newline. The 2 is
  // the vertical inset of 1 at top and bottom, and the total is 1206.
  EXPECT_EQ(view.GetHeight(), 60 * 20 + 2 + 4);
}

TEST_F(TextLabelTest, DrawsEveryLanguageAlignmentAndEffect) {
  firmware_.display.SetModes({{420, 300}});
  GetScreenBuffer().Attach(firmware_.display.protocol());
  ASSERT_EQ(OpenRootWindow(), Status::kSuccess);
  using enum TextAlignment;
  // Holds two colour escapes and a newline, so each label that shows it tests wrapping, colours
  // and forced breaks together.
  constexpr std::u16string_view kLong = u"Long text wraps between \x1B[0;36;1mwords\x1B[0;45;1m and\nat newlines.";
  Label({5, 5, 415, 55}, u"English Français Größe Español Русский はい 예 是 否 ↑↓ 45°");
  Label({5, 60, 135, 150}, kLong, {.size = 15, .vertical = kStart, .horizontal_inset = 6});
  Label({145, 60, 275, 150}, kLong, {.size = 15, .horizontal = kCentre});
  Label({285, 60, 415, 150}, kLong, {.size = 15, .horizontal = kEnd, .vertical = kEnd});
  Label({5, 155, 135, 185}, kLong, {.size = 15, .breaks = {.wrap = false, .at_words = false}});
  Label({145, 155, 275, 185}, u"Caret").SetCaret(3);
  // A caret far past the end of an empty text must still be drawn within the label.
  Label({285, 155, 415, 185}, u"", {.horizontal_inset = 4}).SetCaret(99);
  // Position 10 lies just after the newline, so the caret belongs on the empty second line.
  Label({5, 190, 135, 245}, u"Next line\n", {.size = 15, .vertical = kStart, .horizontal_inset = 4}).SetCaret(10);
  Label({145, 190, 275, 245}, u"Glow", {.horizontal_inset = 4, .glow_colour = 0xFF1CECFE}).GetView().SetGlow(true);

  CLabelBox& tooltip = GetRootController().GetTooltip();
  tooltip.GetLabel().EditStyle().size = 12;
  tooltip.SetText(u"A tooltip grows with its text");
  tooltip.GetView().SetPosition(290, 195);
  tooltip.GetView().SetVisible(true);
  EXPECT_TRUE(test::MatchesScreenshot(Screen(), "text_labels"));
}

}  // namespace
}  // namespace velk::gui
