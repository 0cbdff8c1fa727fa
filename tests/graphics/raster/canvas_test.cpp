/*
 * Draws into small bitmaps and compares the result with a stored screenshot, with the blending
 * formula written out, or with the same picture drawn in another way. DrawSheet runs through the
 * kinds of drawing and serves as the common load: whole, in pieces, twice over, and on bitmaps
 * used before. Other tests check the record of the cover that a bitmap keeps for its rows, which
 * drawing updates and writable access to the pixels drops. The last ones check that neither
 * cleared pixels nor postponed writes show to a reader.
 */
#include "graphics/raster/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "support/screenshot.h"

namespace velk::graphics {
namespace {

constexpr Colour kBackground = 0xFF101113;
constexpr Colour kAccent = 0xFF1CECFE;
constexpr Colour kRed = 0xFFFF0000;
constexpr int kSheetWidth = 400;
constexpr int kSheetHeight = 260;

Bitmap Filled(int width, int height, Colour colour = kBackground) {
  Bitmap bitmap = *Bitmap::Create(width, height);
  bitmap.Erase(colour);
  return bitmap;
}

// An asymmetric picture: its red quarter shows a turn or a mirroring, and its translucent row
// keeps it from being opaque.
Bitmap Chequers() {
  Bitmap bitmap = Filled(16, 16, kAccent);
  Canvas{bitmap}.DrawRect({0, 0, 8, 8}, {.colour = kRed});
  // Writes straight into the row, so the value has to be premultiplied already.
  std::ranges::fill(bitmap.Row(12), Premultiply(0x80FFFFFF));
  return bitmap;
}

// The smallest rectangle around the pixels that are no longer background.
IntRect Touched(const Bitmap& bitmap) {
  // Starts empty and grows by one pixel at a time, so an untouched bitmap gives an empty
  // rectangle. It works for bitmaps filled with kBackground, and does not see drawing in that very
  // colour.
  IntRect touched;
  for (int y = 0; y < bitmap.height(); ++y) {
    for (int x = 0; x < bitmap.width(); ++x) {
      if (bitmap.At(x, y) != kBackground) touched = touched.Joined(IntRect::FromSize(x, y, 1, 1));
    }
  }
  return touched;
}

void DrawFrames(Canvas& canvas) {
  canvas.DrawRoundRect({10, 10, 90, 40}, 8, {.colour = 0x801CECFE, .anti_alias = true});
  // A stroke of width 1 reaches half a pixel to either side, so edges at half coordinates fill
  // whole pixels: the left one covers 100 to 101.
  canvas.DrawRoundRect({100.5F, 10.5F, 179.5F, 39.5F}, 8,
                       {.colour = kWhite, .anti_alias = true, .style = PaintStyle::kStroke, .stroke_width = 1});
  float x = 195;
  // Boxes 36 wide at steps of 50 leave 14 pixels between them for the blur.
  for (const BlurStyle style : {BlurStyle::kNormal, BlurStyle::kSolid, BlurStyle::kOuter, BlurStyle::kInner}) {
    canvas.DrawRoundRect({x, 10, x + 36, 40}, 4, {.colour = kAccent, .anti_alias = true, .blur = {5, style}});
    x += 50;
  }
}

void DrawLinesAndClips(Canvas& canvas) {
  // The first point is given twice, so the curve begins with a piece of no length.
  const std::array<Point, 6> curve{{{10, 100}, {10, 100}, {40, 90}, {60, 60}, {75, 95}, {120, 55}}};
  canvas.DrawPolyline(curve, {.colour = kAccent, .stroke_width = 2});
  canvas.DrawLine({10, 115}, {120, 105}, {.colour = kWhite, .anti_alias = true, .stroke_width = 3});
  // Both gradients end fully clear, this one without any colour left and the next one still in the
  // accent's. They tell whether colours are mixed before or after premultiplying.
  canvas.DrawLine({130, 70}, {250, 70}, {.stroke_width = 24, .gradient = {{{130, 70}, 120, kAccent, kTransparent}}});
  canvas.DrawLine({130, 100}, {250, 100}, {.stroke_width = 24, .gradient = {{{130, 100}, 120, kAccent, 0x001CECFE}}});
  Path notched;
  for (const Point corner : {Point{270, 115}, {280, 60}, {320, 100}, {380, 55}, {390, 115}}) notched.LineTo(corner);
  // Keeps the canvas's state and restores it, clip included, when it goes out of scope. It has to
  // be a named variable; a temporary would restore at once.
  const auto saved = canvas.Save();
  canvas.ClipPath(notched);
  canvas.DrawBitmap(Chequers(), {0, 0, 16, 16}, {270, 55, 390, 115});
}

void DrawBitmaps(Canvas& canvas) {
  // Four rows of five numbers, one row for each of red, green, blue and alpha. The red row takes
  // the blue input and the blue row the red one.
  static constexpr ColourMatrix kSwapRedAndBlue{0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  canvas.DrawBitmap(Chequers(), {10, 140});
  // The paint's alpha fades the whole bitmap, here to 0x60 of 255, or 38 percent.
  canvas.DrawBitmap(Chequers(), {35, 140}, {.colour = 0x60000000});
  canvas.DrawBitmap(Chequers(), {60, 140}, {.colour_matrix = &kSwapRedAndBlue});
  const auto saved = canvas.Save();
  canvas.Translate(100, 130);
  canvas.Rotate(30, {20, 20});
  // The target runs from 4 to 36 both ways, so its centre is the point (20, 20) of the rotation
  // and it turns in place.
  canvas.DrawBitmap(Chequers(), {0, 0, 16, 16}, {4, 4, 36, 36});
  // Set while the canvas is turned, so the clip is a slanted rectangle on the bitmap; the fill
  // shows its edges and the text is cut by them.
  canvas.ClipRect({60, -30, 140, -5});
  canvas.Fill(0x40FFFFFF);
  canvas.DrawText("Turned and clipped", {62, -12}, {.colour = kWhite, .text_size = 14});
}

void DrawTexts(Canvas& canvas) {
  canvas.DrawText("Left 45\xB0", {10, 215}, {.colour = kWhite});
  canvas.DrawText("Centre", {200, 215}, {.colour = kWhite, .text_size = 18, .text_align = TextAlign::kCentre});
  canvas.DrawText("Glow", {390, 215},
                  {.colour = kAccent, .blur = {2}, .text_size = 18, .text_align = TextAlign::kRight});
  const Paint paint{.colour = kWhite, .text_size = 16};
  float x = 10;
  for (const char32_t character : std::u32string_view{U"Größe Язык ↑↓ \U0001F600"}) {
    canvas.DrawCharacter(character, {x, 245}, paint);
    // DrawCharacter takes an origin, so the loop moves on by itself. The shift drops the fraction
    // of the advance, which starts every character on a whole pixel.
    x += static_cast<float>(paint.Measure(character).advance >> kAdvanceFractionBits);
  }
}

void DrawSheet(Canvas& canvas) {
  for (const auto draw : {DrawFrames, DrawLinesAndClips, DrawBitmaps, DrawTexts}) draw(canvas);
}

TEST(Canvas, DrawsEveryKindOfThing) {
  Bitmap sheet = Filled(kSheetWidth, kSheetHeight);
  Canvas canvas{sheet};
  DrawSheet(canvas);
  // A change to any of the drawing functions that DrawSheet calls also changes this picture.
  EXPECT_TRUE(test::MatchesScreenshot(sheet, "canvas_sheet"));
}

TEST(Canvas, APictureDrawnInPiecesEqualsThePictureDrawnWhole) {
  Bitmap whole = Filled(kSheetWidth, kSheetHeight);
  Canvas whole_canvas{whole};
  DrawSheet(whole_canvas);

  Bitmap pieces = Filled(kSheetWidth, kSheetHeight);
  Canvas canvas{pieces};
  // Pieces of 37 by 23 do not divide 400 by 260 evenly, so their edges cut through shapes and the
  // last ones reach past the sheet. They do not overlap; otherwise translucent drawing would be
  // blended twice.
  for (float y = 0; y < kSheetHeight; y += 23) {
    for (float x = 0; x < kSheetWidth; x += 37) {
      const auto saved = canvas.Save();
      canvas.ClipRect(Rect::FromSize(x, y, 37, 23));
      DrawSheet(canvas);
    }
  }
  EXPECT_TRUE(test::SamePicture(pieces, whole));
}

TEST(Canvas, StretchedFramesEqualRasterisedOnes) {
  // The fixed seed gives the same shapes in every run, so a round that fails can be repeated.
  std::mt19937 random{1};
  // Gives multiples of a quarter below the limit; for 20 that is 0 to 19.75.
  const auto quarters = [&](unsigned limit) { return static_cast<float>(random() % (limit * 4)) / 4; };
  for (int round = 0; round < 300; ++round) {
    const Rect rect = Rect::FromSize(quarters(20), quarters(20), quarters(90), quarters(70));
    const float radius = quarters(12);
    // The moduli 5, 2, 3 and 4 mix smoothing, style, blur size and blur style in changing
    // combinations. A third of the rounds have a blur size of 0.
    const Paint paint{.colour = 0xC0FFFFFF,
                      .anti_alias = round % 5 != 0,
                      .style = round % 2 == 0 ? PaintStyle::kFill : PaintStyle::kStroke,
                      .stroke_width = quarters(3),
                      .blur = {round % 3, static_cast<BlurStyle>(round % 4)}};
    Bitmap fast = Filled(100, 80);
    Canvas{fast}.DrawRoundRect(rect, radius, paint);

    // A whole-pixel move that arrives as a transform takes the general way.
    Bitmap general = Filled(100, 80);
    Canvas canvas{general};
    canvas.Rotate(180, {0, 0});
    canvas.Rotate(180, {-4, 0});
    // The two half turns add up to a move by 8 to the right, which this takes back. A left edge at
    // 5 is given as -3, goes to -5 by the turn about -4, and to 5 by the turn about 0.
    canvas.DrawRoundRect(rect.Moved(-8, 0), radius, paint);
    ASSERT_TRUE(test::SamePicture(fast, general)) << "round " << round;
  }
}

TEST(Canvas, BlendsExactlyAtEveryAlphaAndRowLength) {
  Bitmap top = Filled(256, 1);
  // Pixel x gets the alpha x, so the row holds all 256 of them.
  for (unsigned alpha = 0; Pixel & pixel : top.pixels()) pixel = Premultiply(WithAlpha(0x3399FF, alpha++));
  for (const uint8_t fade : {255, 128, 1}) {
    for (const int length : {1, 2, 3, 4, 7, 253, 256}) {
      Bitmap bitmap = Filled(length, 1, 0xC0807060);
      const Pixel below = bitmap.At(0, 0);
      // The negative offset puts the end of the top row on the bitmap, whatever its length. With
      // length 4 the pixels drawn have the alphas 252 to 255.
      Canvas{bitmap}.DrawBitmap(top, {static_cast<float>(length - 256), 0}, {.colour = WithAlpha(0, fade)});
      for (int x = 0; x < length; ++x) {
        const Pixel faded = Fade(top.At(x + 256 - length, 0), fade);
        ASSERT_EQ(bitmap.At(x, 0), faded + Fade(below, kOpaque - AlphaOf(faded))) << x << " of " << length;
      }
    }
  }
}

// Short rows are copied in place of a call, and a bitmap moved sideways over itself must still arrive whole.
TEST(Canvas, CopiesAnOpaqueBitmapExactlyAtEveryRowLength) {
  std::vector<Pixel> numbered(200);
  // The index goes into the low bits, so no two of the 200 pixels are equal and one that lands in
  // the wrong place shows.
  for (uint32_t index = 0; Pixel & pixel : numbered) pixel = Argb(kOpaque, 0, 0, 0) | index++;
  const auto opaque = [](Bitmap bitmap) {
    bitmap.SetOpaque(true);
    return bitmap;
  };
  for (const int length : {1, 3, 4, 5, 63, 64, 65, 200}) {
    Bitmap copy = Filled(length, 1);
    // Borrowed at this width the pixels form several rows, of which the first falls inside the
    // copy, one row high.
    Canvas{copy}.DrawBitmap(opaque(Bitmap::Borrow(numbered, length)), {0, 0});
    EXPECT_TRUE(std::ranges::equal(std::as_const(copy).Row(0), std::span{numbered}.first(length))) << length;
    for (const int shift : {-1, 1}) {
      // The move overwrites its own source, so every round needs pixels of its own.
      std::vector<Pixel> pixels = numbered;
      Bitmap moved = opaque(Bitmap::Borrow(pixels, static_cast<int>(pixels.size())));
      constexpr int kFrom = 50;
      // Source and target overlap in the same row. Moved by 1, a plain copy from left to right
      // would read pixels it has just overwritten and repeat the first one.
      Canvas{moved}.DrawBitmap(moved, {kFrom, 0, kFrom + length, 1}, Rect::FromSize(kFrom + shift, 0, length, 1));
      const auto arrived = std::as_const(moved)
                               .Row(0)
                               .subspan(static_cast<size_t>(kFrom + shift))
                               .first(static_cast<size_t>(
                                   std::min(length, static_cast<int>(numbered.size()) - kFrom - std::max(shift, 0))));
      EXPECT_TRUE(std::ranges::equal(arrived, std::span{numbered}.subspan(kFrom, arrived.size())))
          << length << " moved by " << shift;
    }
  }
}

TEST(Canvas, ThinLinesFallOnWholePixels) {
  const struct {
    Point from, to;
    Paint paint;
    IntRect expected;
  } cases[] = {
      {{5, 20}, {5, 4}, {.colour = kRed, .anti_alias = true}, {5, 4, 6, 20}},
      {{0, 9}, {30, 9}, {.colour = kRed, .stroke_width = 1}, {0, 9, 30, 10}},
      {{0, 9}, {30, 9}, {.colour = kRed, .anti_alias = true, .stroke_width = 2}, {0, 8, 30, 10}},
  };
  for (const auto& [from, to, paint, expected] : cases) {
    Bitmap bitmap = Filled(32, 32);
    Canvas{bitmap}.DrawLine(from, to, paint);
    EXPECT_EQ(Touched(bitmap), expected);
    // As many fully red pixels as the rectangle has: no pixel is half covered, with anti-aliasing
    // or without.
    EXPECT_EQ(std::ranges::count(bitmap.pixels(), kRed), expected.width() * expected.height());
  }
}

TEST(Canvas, ClipsNestAcrossTranslationsAndAreRestored) {
  Bitmap bitmap = Filled(32, 32);
  Canvas canvas{bitmap};
  {
    const auto saved = canvas.Save();
    Path square;
    for (const Point corner : {Point{0, 0}, {10, 0}, {10, 10}, {0, 10}}) square.LineTo(corner);
    canvas.Translate(4, 4);
    canvas.ClipPath(square);
    canvas.Translate(3, 5);
    canvas.ClipPath(square);
    canvas.Fill(kRed);
  }
  // The first square lies at 4 to 14. The second move adds up with the first, so the other square
  // starts at (7, 9), and both share 7 to 14 by 9 to 14.
  EXPECT_EQ(Touched(bitmap), (IntRect{7, 9, 14, 14}));
  EXPECT_EQ(canvas.clip_bounds(), bitmap.bounds());
}

TEST(Canvas, SurvivesAbsurdCoordinates) {
  using Limits = std::numeric_limits<float>;
  Bitmap bitmap = Filled(16, 16);
  for (const float wild : {Limits::quiet_NaN(), Limits::infinity(), Limits::max(), -1e9F, 1e-30F, 0.0F}) {
    Canvas canvas{bitmap};
    {
      const auto saved = canvas.Save();
      // The second pass draws under the scale that the first one set, which may be zero, infinite
      // or not a number.
      for (int pass = 0; pass < 2; ++pass) {
        canvas.DrawRoundRect({-wild, 0, wild, 9}, 3, {.anti_alias = true});
        canvas.DrawRoundRect({0, 0, 9, 9}, wild, {.style = PaintStyle::kStroke, .stroke_width = wild});
        canvas.DrawLine({wild, 0}, {3, wild}, {.stroke_width = 2, .gradient = {{{wild, 0}, wild}}});
        canvas.DrawBitmap(Chequers(), {-5, -5, 40, 40}, {0, 0, wild, wild});
        canvas.DrawCharacter(U'A', {wild, wild}, {});
        canvas.Scale(wild, wild);
      }
    }
    // Nothing of it stays behind in the canvas.
    EXPECT_EQ(canvas.clip_bounds(), bitmap.bounds()) << wild;
    bitmap.Erase(kBackground);
    // The same canvas must still place an ordinary rectangle exactly.
    canvas.DrawRect({2, 3, 6, 8}, {.colour = kRed});
    EXPECT_EQ(Touched(bitmap), (IntRect{2, 3, 6, 8})) << wild;
  }
}

TEST(Bitmap, RefusesImpossibleSizes) {
  // The sides -3 and -3 have a positive product, so the sides must be looked at one by one. 32768
  // by 32768 pixels of four bytes make 2^32 bytes, one more than 32 bits can count.
  for (const auto [width, height] : {std::pair{0, 5}, {5, 0}, {-3, -3}, {32768, 32768}, {1 << 30, 1 << 30}}) {
    EXPECT_EQ(Bitmap::Create(width, height).status(), Status::kInvalidParameter) << width << " x " << height;
  }
}

TEST(Geometry, EmptyAndTouchingRectanglesDoNotIntersect) {
  constexpr Rect kBox{0, 0, 10, 10};
  EXPECT_TRUE(kBox.Intersects({9, 9, 20, 20}));
  // Right and bottom edges are exclusive, so boxes that share just an edge do not meet. A box
  // without width meets nothing, and joining one, however far off, adds nothing.
  EXPECT_FALSE(kBox.Intersects({10, 0, 20, 10}));
  EXPECT_FALSE(kBox.Intersects({5, 2, 5, 8}));
  EXPECT_FALSE(kBox.Contains(Rect{}));
  EXPECT_EQ(kBox.Joined({50, 50, 50, 60}), kBox);
}

TEST(Geometry, RotatedBoundsRoundOutward) {
  // With y pointing down, a quarter turn takes (x, y) to (-y, x), so 20 by 10 becomes x from -10
  // to 0 and y from 0 to 20.
  EXPECT_EQ(RotatedBounds({0, 0, 20, 10}, 90, {0, 0}), (Rect{-10, 0, 0, 20}));
  // A corner at (5, 5) lies 7.07 from the centre, which rounds outward to 8.
  EXPECT_EQ(RoundOut(RotatedBounds({-5, -5, 5, 5}, 45, {0, 0})), (IntRect{-8, -8, 8, 8}));
}

// What the record of the cover says holds for every pixel.
void ExpectCoverHolds(const Bitmap& bitmap) {
  // Takes the bitmap as const because writable access would drop the record under test. An ASSERT
  // that fails here leaves this function, not the test that called it.
  ASSERT_EQ(bitmap.cover().size(), static_cast<size_t>(bitmap.height()));
  for (int y = 0; y < bitmap.height(); ++y) {
    const RowCover& row = bitmap.cover()[static_cast<size_t>(y)];
    // What is left unwritten, which reading writes, lies where the row is all one pixel.
    if (row.deferred_begin < row.deferred_end) {
      ASSERT_NE(row.solid, kTransparent) << y;
      ASSERT_TRUE(row.opaque_begin <= row.deferred_begin && row.deferred_end <= row.opaque_end) << y;
    }
    for (int x = 0; x < bitmap.width(); ++x) {
      const Pixel pixel = bitmap.At(x, y);
      // The ranges are half-open. Outside begin to end a pixel has to be clear, but inside it
      // nothing is promised except for the opaque part.
      if (x < row.begin || x >= row.end) ASSERT_EQ(pixel, kTransparent) << x << ", " << y;
      if (x >= row.opaque_begin && x < row.opaque_end) {
        ASSERT_EQ(AlphaOf(pixel), kOpaque) << x << ", " << y;
        if (row.solid != kTransparent) ASSERT_EQ(pixel, row.solid) << x << ", " << y;
      }
    }
  }
}

TEST(Canvas, KeepsARecordOfWhatIsClearAndWhatIsOpaque) {
  Bitmap bitmap = *Bitmap::Create(120, 40);
  Canvas canvas{bitmap};
  canvas.DrawRoundRect({10, 4, 110, 36}, 8, {.colour = kAccent, .anti_alias = true});
  ExpectCoverHolds(bitmap);
  // The middle rows are opaque from end to end, and all of the one colour, the others all but at their corners.
  EXPECT_EQ(bitmap.cover()[20], (RowCover{10, 110, 10, 110, kAccent}));
  // Between the corners of radius 8 lie the rows 12 to 28, which are 16 rows of 100 opaque pixels.
  // The bound sits a little below that and keeps small slivers out of the list.
  for (const IntRect& part : bitmap.OpaqueParts()) EXPECT_GE(part.width() * part.height(), 90 * 16);

  // Whatever is drawn, the record stays true, and translucent drawing over opaque pixels leaves them opaque.
  std::mt19937 random;
  const auto coordinate = [&](int limit) { return static_cast<float>(random() % static_cast<unsigned>(limit)); };
  for (int shape = 0; shape < 200; ++shape) {
    const auto saved = canvas.Save();
    if (shape % 3 == 0) canvas.ClipRect({coordinate(120), coordinate(40), 120, 40});
    const Colour colour = static_cast<Colour>(random());
    // The corners are drawn independently, so the right edge may lie left of the left one, and
    // parts may fall outside the bitmap.
    const Rect rect{coordinate(120) - 10, coordinate(40) - 10, coordinate(120) + 10, coordinate(40) + 10};
    canvas.DrawRoundRect(rect, coordinate(10), {.colour = colour, .anti_alias = shape % 2 == 0});
    if (shape % 5 == 0) canvas.DrawText("Aq", {coordinate(120), coordinate(40)}, {.colour = colour, .text_size = 16});
    if (shape % 7 == 0) canvas.DrawBitmap(Chequers(), {coordinate(120) - 8, coordinate(40) - 8});
    ExpectCoverHolds(bitmap);
  }

  bitmap.Erase();
  EXPECT_EQ(bitmap.cover()[20].begin, bitmap.cover()[20].end);
  // Reads through a const bitmap, so that the record is still there for the next check.
  EXPECT_TRUE(std::ranges::all_of(std::as_const(bitmap).pixels(), [](Pixel pixel) { return pixel == kTransparent; }));
  EXPECT_EQ(bitmap.cover()[20], RowCover{});
  // Pixels that may be changed in any other way leave nothing to trust.
  std::ranges::fill(bitmap.Row(0), kWhite);
  EXPECT_TRUE(bitmap.cover().empty());
}

// Drawing over pixels that the record promises are clear takes shortcuts, which must not change a pixel.
TEST(Canvas, DrawsTheSameWhetherTheCoverIsKnownOrNot) {
  Bitmap known = *Bitmap::Create(kSheetWidth, kSheetHeight);
  Bitmap unknown = *Bitmap::Create(kSheetWidth, kSheetHeight);
  // Without the record the canvas cannot know that the new bitmap is clear.
  unknown.ForgetCover();
  for (Bitmap* bitmap : {&known, &unknown}) {
    Canvas canvas{*bitmap};
    DrawSheet(canvas);
    // The second sheet falls on the pixels of the first, so drawing over a ground that is partly
    // covered is compared as well.
    DrawSheet(canvas);
  }
  EXPECT_TRUE(test::SamePicture(known, unknown));
}

void DrawRowOfSettings(Canvas& canvas) {
  // A wide opaque box gives long runs of one pixel, which is where a canvas may put off writing;
  // the texts then fall on top of it.
  canvas.DrawRoundRect({8, 6, 392, 38}, 8, {.colour = 0xFF2B2C2D, .anti_alias = true});
  canvas.DrawText("A setting", {20, 28}, {.colour = kWhite, .text_size = 16});
  canvas.DrawText("Enabled", {200, 28}, {.colour = kWhite, .text_size = 16});
}

// Touches one small corner, so nearly all of the earlier picture has to vanish by the clearing
// alone.
void DrawCornerText(Canvas& canvas) { canvas.DrawText("Aq", {300, 240}, {.colour = 0xC0FFFFFF, .text_size = 14}); }

void DrawOverlappingGlyphs(Canvas& canvas) {
  canvas.DrawText("WAVAW", {40, 120}, {.colour = kAccent, .text_size = 40});
  // Translucent and placed over the first word, so pixels covered by both are blended twice.
  canvas.DrawText("ij", {45, 118}, {.colour = 0x80FFFFFF, .text_size = 40});
}

void DrawNothing(Canvas&) {}

void DrawEverywhere(Canvas& canvas) {
  canvas.Fill(0xFF405060);
  DrawSheet(canvas);
}

using Drawing = void (*)(Canvas&);

// Draws each in turn, clearing the bitmap between them.
void DrawInTurn(Bitmap& bitmap, std::initializer_list<Drawing> drawings) {
  for (const Drawing draw : drawings) {
    // Clears before each drawing and not after it, so the last one stays in the bitmap. With an
    // empty list the bitmap is left as it was.
    bitmap.Erase();
    Canvas canvas{bitmap};
    draw(canvas);
  }
}

// The ways to read a bitmap, each of which sees what it holds.
const std::array<std::vector<Pixel> (*)(Bitmap&), 6> kReaders{
    [](Bitmap& bitmap) {
      // Reading through const keeps the record of the cover, while the next reader asks for
      // writable pixels and so makes the bitmap give it up.
      const std::span<const Pixel> pixels = std::as_const(bitmap).pixels();
      return std::vector<Pixel>(pixels.begin(), pixels.end());
    },
    [](Bitmap& bitmap) {
      const std::span<const Pixel> pixels = bitmap.pixels();
      return std::vector<Pixel>(pixels.begin(), pixels.end());
    },
    [](Bitmap& bitmap) {
      // The red ground shows through wherever the bitmap is clear, so an old pixel that was not
      // cleared would stand out.
      Bitmap picture = Filled(bitmap.width(), bitmap.height(), kRed);
      Canvas{picture}.DrawBitmap(bitmap, {0, 0});
      return std::vector<Pixel>(std::as_const(picture).pixels().begin(), std::as_const(picture).pixels().end());
    },
    [](Bitmap& bitmap) {
      Bitmap picture = Filled(bitmap.width() * 2, bitmap.height(), kRed);
      // Twice as wide, so the bitmap is read by scaling and not by copying rows.
      Canvas{picture}.DrawBitmap(bitmap, bitmap.bounds(), ToRect(picture.bounds()));
      return std::vector<Pixel>(std::as_const(picture).pixels().begin(), std::as_const(picture).pixels().end());
    },
    [](Bitmap& bitmap) {
      Bitmap picture = Filled(bitmap.width(), bitmap.height(), kRed);
      // Half of the full alpha, so the bitmap is read by way of fading.
      Canvas{picture}.DrawBitmap(bitmap, {0, 0}, {.colour = 0x80000000});
      return std::vector<Pixel>(std::as_const(picture).pixels().begin(), std::as_const(picture).pixels().end());
    },
    [](Bitmap& bitmap) {
      std::vector<Pixel> pixels;
      for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) pixels.push_back(std::as_const(bitmap).At(x, y));
      }
      return pixels;
    },
};

// A bitmap that is cleared keeps its old pixels until a drawing or a reader needs them gone, and a canvas may leave
// pixels unwritten until they are needed. None of that may show.
TEST(Canvas, WhatWasClearedShowsToNoReader) {
  const std::initializer_list<Drawing> kEarlier[] = {
      {}, {DrawEverywhere}, {DrawEverywhere, DrawCornerText}, {DrawRowOfSettings, DrawRowOfSettings}};
  const Drawing kLatest[] = {DrawNothing, DrawRowOfSettings, DrawCornerText, DrawOverlappingGlyphs, DrawSheet};
  for (const auto& earlier : kEarlier) {
    for (const Drawing latest : kLatest) {
      // The bitmap to compare with borrows plain zeros that have held no other picture, so nothing
      // old can show in it.
      std::vector<Pixel> zeros(kSheetWidth * kSheetHeight, kTransparent);
      Bitmap fresh = Bitmap::Borrow(zeros, kSheetWidth);
      Canvas canvas{fresh};
      latest(canvas);
      for (size_t reader = 0; reader < kReaders.size(); ++reader) {
        // Made anew for each reader, because a reader may cause postponed pixels to be written and
        // so hide a fault from the next.
        Bitmap reused = *Bitmap::Create(kSheetWidth, kSheetHeight);
        DrawInTurn(reused, earlier);
        DrawInTurn(reused, {latest});
        ASSERT_EQ(kReaders[reader](reused), kReaders[reader](fresh)) << reader << ", after " << earlier.size();
      }
    }
  }
}

// Characters drawn together blend as they would one after another, where they overlap too, and in runs longer than a
// typeface finds at once.
TEST(Canvas, DrawsARunOfCharactersAsItsCharactersOneByOne) {
  std::vector<PlacedCharacter> run;
  for (int index = 0; index < 150; ++index) {
    const char32_t character = U"WAVij\u00C5g"[index % 7];
    const int line = index / 30;
    // Characters stand 5 pixels apart and overlap heavily at a size of 40. The 77th wraps round to
    // x = 0, and lines lie 45 pixels apart.
    run.push_back({character, {static_cast<float>(index * 5 % 380), static_cast<float>(40 + line * 45)}});
  }
  const Paint kPaints[] = {{.colour = 0xC0FFFFFF, .text_size = 40}, {.colour = kAccent, .text_size = 16}};
  // The second clip cuts through characters on all sides.
  const Rect kClips[] = {Rect::FromSize(0, 0, kSheetWidth, kSheetHeight), Rect::FromSize(33, 21, 201, 130)};
  for (const Colour background : {kTransparent, kBackground}) {
    for (const Paint& paint : kPaints) {
      for (const Rect& clip : kClips) {
        Bitmap together = Filled(kSheetWidth, kSheetHeight, background);
        Bitmap one_by_one = Filled(kSheetWidth, kSheetHeight, background);
        Canvas canvas{together};
        canvas.ClipRect(clip);
        canvas.DrawCharacters(run, paint);
        Canvas single{one_by_one};
        single.ClipRect(clip);
        for (const PlacedCharacter& placed : run) single.DrawCharacter(placed.character, placed.origin, paint);
        EXPECT_TRUE(test::SamePicture(together, one_by_one));
        // Either both bitmaps still have their record or neither does.
        EXPECT_EQ(together.cover().size(), one_by_one.cover().size());
        ExpectCoverHolds(together);
      }
    }
  }
}

}  // namespace
}  // namespace velk::graphics
