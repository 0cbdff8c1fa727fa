// Places the lines of a text in a view, and draws them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "graphics/raster/canvas.h"
#include "gui/framework/text/coloured_text.h"
#include "gui/framework/text/line_breaking.h"
#include "uefi/types.h"

namespace velk::gui {

enum class TextAlignment : uint8_t { kStart = 0, kCentre = 1, kEnd = 2 };

// Lengths are in pixels.
struct TextStyle {
  int size = 18;
  std::optional<Guid> font_id = std::nullopt;
  // Centred and right-aligned lines are placed in the whole view, whatever the insets.
  TextAlignment horizontal = TextAlignment::kStart;
  TextAlignment vertical = TextAlignment::kCentre;
  BreakMode breaks = {};
  // The text box is the view less the insets on both sides, narrowed by `right_inset` and moved by `x_offset`.
  int horizontal_inset = 0;
  int vertical_inset = 0;
  int right_inset = 0;
  int x_offset = 0;
  // From one baseline to the next is the size times the scale, plus the gap.
  float line_scale = 1;
  float line_gap = 4;
  // Of the text itself, in the view's blur style; 0 is none.
  int blur_radius = 0;
  // For a view that has its glow switched on.
  int glow_size = 4;
  graphics::Colour glow_colour = graphics::kBlack;

  // With the typeface and the size.
  graphics::Paint MakePaint() const;
  int BoxWidth(int view_width) const { return view_width - 2 * horizontal_inset - right_inset; }
};

// The height of the lines that `text` makes in a view of that width.
float MeasureTextHeight(std::u16string_view text, const TextStyle& style, int view_width);

// Lives for one use; `text` must outlive it. Lines that begin below the text box are left out.
class TextLayout {
 public:
  TextLayout(const ColouredText& text, const TextStyle& style, int view_width, int view_height);

  // Holds everything that is drawn, but for the spread of a blur.
  graphics::IntRect GetBounds() const;

  // Escapes change the colour from `colour` on, unless `is_glow`.
  void Draw(graphics::Canvas& canvas, graphics::Colour colour, graphics::Blur blur, bool is_glow = false) const;
  // Before the character at `index`, or after the last.
  void DrawTextCaret(graphics::Canvas& canvas, size_t index, graphics::Colour colour) const;

 private:
  struct Line {
    size_t start;
    std::u16string_view text;
    // After the text of a line that was cut short.
    std::u16string_view ellipsis;
    graphics::Point origin;
    // How far the pen moves after each character of the text and of the ellipsis, so that drawing the line again
    // measures nothing.
    std::vector<int> advances;
  };

  void AddLine(size_t start, FittedLine text, float top, const TextStyle& style, int view_width);

  const ColouredText& text_;
  graphics::Paint paint_;
  std::vector<Line> lines_;
};

}  // namespace velk::gui
