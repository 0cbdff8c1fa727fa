// Shows a text in the foreground colour of its view. All text of graphical setup is drawn by one of these.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "gui/framework/text/coloured_text.h"
#include "gui/framework/text/text_layout.h"
#include "gui/framework/views/view.h"

namespace velk::gui {

class CTextLabel final : public CViewController {
 public:
  static constexpr ClassRecord kClass{u"CTextLabel"};

  explicit CTextLabel(CView& parent);

  // Keeps a copy, and resizes the view as its fit flags say. Colour escapes are applied, not shown.
  void SetText(std::u16string_view text);
  const std::u16string& GetText() const { return text_; }

  const TextStyle& GetStyle() const { return style_; }
  // For changes, which the next pass shows. The view is fitted to them by the next `SetText`.
  TextStyle& EditStyle();

  // Counts in the text without its escapes. Empty hides the caret.
  void SetCaret(std::optional<size_t> index);

  graphics::IntRect GetPaintArea() const override;
  void Paint(graphics::Canvas& canvas) override;

 private:
  TextLayout LayOut(const TextStyle& style) const;
  // In the label's own style.
  const TextLayout& CurrentLayout() const;
  TextStyle GlowStyle() const;
  void FitView();

  std::u16string text_;
  ColouredText shown_;
  TextStyle style_;
  std::optional<size_t> caret_;
  // Measuring is most of the work of drawing a text, and a view is drawn again far more often than its text changes.
  struct LaidOut {
    int width;
    int height;
    const graphics::Typeface* typeface;
    TextLayout layout;
    std::optional<graphics::IntRect> bounds;
  };
  mutable std::optional<LaidOut> laid_out_;
};

}  // namespace velk::gui
