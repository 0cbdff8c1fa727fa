/*
 * Keeps a text and its style, and lays them out when something asks for the paint area or paints.
 * The layout is cached and serves both until one of its inputs changes. Setting a text also fits
 * the view, before it asks for a redraw.
 */
#include "gui/framework/text/text_label.h"

#include <algorithm>
#include <utility>

#include "gui/framework/text/typeface_table.h"

namespace velk::gui {
namespace {

// Room for descenders below the last line.
constexpr int kFitSlack = 4;
// A glow fades out this far inside the room that it is given.
constexpr int kGlowMargin = 2;

}  // namespace

CTextLabel::CTextLabel(CView& parent) : CViewController{parent} {
  SetClassRecord(kClass);
  GetView().SetForegroundColour(graphics::kBlack);
}

void CTextLabel::SetText(std::u16string_view text) {
  // Setting the same text again is let through unless it is empty, since that is how a changed
  // style reaches the view's size.
  if (text.empty() && text_.empty()) return;
  laid_out_.reset();
  text_ = text;
  shown_ = ColouredText{text_};
  FitView();
  GetView().Redraw();
}

// The cached layout is dropped before the caller writes, so call this anew for each change: a
// write through a reference kept past the next layout would not drop that one.
TextStyle& CTextLabel::EditStyle() {
  laid_out_.reset();
  GetView().Redraw();
  return style_;
}

void CTextLabel::SetCaret(std::optional<size_t> index) {
  // The layout stays, as the caret has no part in it.
  if (std::exchange(caret_, index) != index) GetView().Redraw();
}

graphics::IntRect CTextLabel::GetPaintArea() const {
  if (text_.empty() && !caret_) return {};
  // The layout's bounds make no allowance for a glow or a blur, so these take the whole view.
  if (GetView().HasGlow() || style_.blur_radius > 0) return GetView().GetLocalBounds();
  // Comes first because it fills `laid_out_`, which the next lines dereference. The bounds are
  // kept beside the layout and go with it.
  const TextLayout& layout = CurrentLayout();
  if (!laid_out_->bounds) laid_out_->bounds = layout.GetBounds();
  return *laid_out_->bounds;
}

void CTextLabel::Paint(graphics::Canvas& canvas) {
  const CView& view = GetView();
  // Drawn first, so that the text lies on top. This layout has other insets than the cached one
  // and is made afresh for each painting.
  if (view.HasGlow()) LayOut(GlowStyle()).Draw(canvas, style_.glow_colour, {style_.glow_size - kGlowMargin}, true);
  const TextLayout& layout = CurrentLayout();
  layout.Draw(canvas, view.GetForegroundColour(), {style_.blur_radius, view.GetGlowBlurStyle()});
  if (caret_) layout.DrawTextCaret(canvas, *caret_, view.GetForegroundColour());
}

TextLayout CTextLabel::LayOut(const TextStyle& style) const {
  return {shown_, style, GetView().GetWidth(), GetView().GetHeight()};
}

// Kept until the text, the style, the view's size or the typeface of the style changes.
const TextLayout& CTextLabel::CurrentLayout() const {
  const CView& view = GetView();
  const RefPtr<graphics::Typeface> typeface = FindTypeface(style_.font_id);
  if (!laid_out_ || laid_out_->width != view.GetWidth() || laid_out_->height != view.GetHeight() ||
      laid_out_->typeface != typeface.get()) {
    laid_out_.emplace(view.GetWidth(), view.GetHeight(), typeface.get(), LayOut(style_));
  }
  return laid_out_->layout;
}

TextStyle CTextLabel::GlowStyle() const {
  TextStyle style = style_;
  style.horizontal_inset = style.vertical_inset = style.glow_size;
  return style;
}

void CTextLabel::FitView() {
  CView& view = GetView();
  const int glow_room = view.HasGlow() ? 2 * style_.glow_size : 0;
  if (view.IsFitBoth() || view.IsFitHeight()) {
    // A view that fits both ways wraps at its parent's width, because its own is set from the text
    // further down.
    const CView& frame = view.IsFitBoth() && view.GetParent() ? *view.GetParent() : view;
    const auto text_height = static_cast<int>(MeasureTextHeight(shown_.plain(), style_, frame.GetWidth()));
    // A text height of 32 with a vertical inset of 2 and no glow gives 32 + 4 + 4 = 40.
    view.SetHeight(text_height + 2 * style_.vertical_inset + kFitSlack + glow_room);
  }
  // The width is that of the whole text measured as one line.
  if (view.IsFitBoth() || (view.IsFitWidth() && !view.IsFitHeight())) {
    const int text_width = MeasureTextWidth(shown_.plain(), style_.MakePaint());
    const int width = text_width + 2 * style_.horizontal_inset - style_.right_inset + glow_room;
    // A text that is cut short keeps within what holds it.
    const bool keeps_within = style_.breaks.shorten && view.GetParent();
    // In a parent 200 wide, a view at x = 20 gets 180 at most.
    view.SetWidth(keeps_within ? std::min(width, view.GetParent()->GetWidth() - view.GetX()) : width);
  }
}

}  // namespace velk::gui
