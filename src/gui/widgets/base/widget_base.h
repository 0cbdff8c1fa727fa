// The lower half of every widget: a host view with a painted frame, a frame view inside it, and three kinds of
// dragging.
#pragma once

#include <cstdint>

#include "gui/framework/gestures/kinetic_scroller.h"
#include "gui/framework/views/view.h"

namespace velk::gui {

// The host view's flags say which of glow, outline and fill are drawn.
struct FrameStyle {
  // Of the frame view in the host view.
  int margin_x = 30;
  int margin_y = 30;
  graphics::Colour fill = 0x80FFFFFF;
  graphics::Colour outline = 0xFF404040;
  graphics::Colour glow = graphics::kBlack;
  int corner_radius = 5;
  // How far the painted frame lies inside the host view, which leaves room for the glow.
  int border_width = 10;
};

// What a press on the widget begins. With kNone it goes to the parent.
enum class DragMode : uint8_t { kNone, kMove, kResize, kKineticScroll };

class CWidgetBase : public CViewController {
 public:
  // Clips its children, and holds the widget's inner views.
  CView& GetFrameView() const { return frame_view_; }
  const FrameStyle& GetFrameStyle() const { return frame_style_; }
  // For changes, which the next pass shows.
  FrameStyle& EditFrameStyle();

  void SetDragMode(DragMode mode) { drag_mode_ = mode; }
  // All three act on the host view.
  CMoveTracker& move_tracker() { return move_tracker_; }
  CResizeTracker& resize_tracker() { return resize_tracker_; }
  CKineticScroller& kinetic_scroller() { return kinetic_scroller_; }

  // The whole view while any part of the frame is on, else nothing.
  graphics::IntRect GetPaintArea() const override;
  void Paint(graphics::Canvas& canvas) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  // The frame view follows the host view, less the margins.
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  CWidgetBase(CView& parent, const FrameStyle& style);

 private:
  FrameStyle frame_style_;
  CView& frame_view_;
  DragMode drag_mode_ = DragMode::kNone;
  CMoveTracker move_tracker_{Axes::kBoth};
  CResizeTracker resize_tracker_{Axes::kBoth};
  CKineticScroller kinetic_scroller_{GetView(), Axes::kBoth};
};

}  // namespace velk::gui
