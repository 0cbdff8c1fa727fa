#include "gui/widgets/base/widget_base.h"

namespace velk::gui {
namespace {

// The glow ends this far inside the host view.
constexpr int kGlowClearance = 2;
constexpr float kOutlineWidth = 1;

}  // namespace

CWidgetBase::CWidgetBase(CView& parent, const FrameStyle& style)
    : CViewController{parent}, frame_style_{style}, frame_view_{GetView().AddChild()} {
  GetView().SetPaints(true);
  frame_view_.SetClipChildren(true);
  frame_view_.SetPosition(style.margin_x, style.margin_y);
  move_tracker_.SetTarget(&GetView());
  resize_tracker_.SetTarget(&GetView());
  kinetic_scroller_.tracker().SetTarget(&GetView());
}

FrameStyle& CWidgetBase::EditFrameStyle() {
  GetView().Redraw();
  return frame_style_;
}

graphics::IntRect CWidgetBase::GetPaintArea() const {
  const CView& host = GetView();
  return host.HasGlow() || host.HasOutline() || host.HasFill() ? host.GetLocalBounds() : graphics::IntRect{};
}

void CWidgetBase::Paint(graphics::Canvas& canvas) {
  const CView& host = GetView();
  const FrameStyle& style = frame_style_;
  const graphics::Rect frame = ToRect(host.GetLocalBounds().Grown(-style.border_width));
  if (frame.IsEmpty()) return;
  const auto draw = [&](float outset, graphics::Paint paint) {
    paint.anti_alias = true;
    const float radius = style.corner_radius > 0 ? static_cast<float>(style.corner_radius) + outset : 0;
    canvas.DrawRoundRect(frame.Grown(outset), radius, paint);
  };

  const graphics::Blur glow{style.border_width - kGlowClearance, graphics::BlurStyle::kOuter};
  if (host.HasGlow()) draw(0, {.colour = style.glow, .blur = glow});
  // On the edge itself the line would be smeared over two pixels, and half of it hidden by the fill.
  if (host.HasOutline()) {
    draw(kOutlineWidth / 2,
         {.colour = style.outline, .style = graphics::PaintStyle::kStroke, .stroke_width = kOutlineWidth});
  }
  if (host.HasFill()) draw(0, {.colour = style.fill});
}

void CWidgetBase::OnPointerDown(const PointerEvent& event) {
  switch (drag_mode_) {
    case DragMode::kNone:
      return CViewController::OnPointerDown(event);
    case DragMode::kMove:
      GetView().BringToFront();
      return move_tracker_.Begin();
    case DragMode::kResize:
      return resize_tracker_.Begin();
    case DragMode::kKineticScroll:
      return kinetic_scroller_.Begin();
  }
}

void CWidgetBase::OnPointerUp(const PointerEvent& event) {
  if (drag_mode_ == DragMode::kResize) return resize_tracker_.End();
  if (drag_mode_ == DragMode::kKineticScroll) return kinetic_scroller_.End();
  if (drag_mode_ == DragMode::kMove) move_tracker_.End();
  CViewController::OnPointerUp(event);
}

void CWidgetBase::OnWidthChanged() { frame_view_.SetWidth(GetView().GetWidth() - 2 * frame_style_.margin_x); }
void CWidgetBase::OnHeightChanged() { frame_view_.SetHeight(GetView().GetHeight() - 2 * frame_style_.margin_y); }

}  // namespace velk::gui
