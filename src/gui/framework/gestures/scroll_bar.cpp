#include "gui/framework/gestures/scroll_bar.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace velk::gui {
namespace {

constexpr int kThumbFromRight = 10;
constexpr int kThumbWidth = 3;
constexpr int kFallbackThumbLength = 10;
constexpr graphics::Colour kThumbColour = 0xFF727271;

constexpr std::array kPassedOn{NOTIFY_LAYOUT_CHANGED, NOTIFY_KEY_LEFT,         NOTIFY_KEY_RIGHT, NOTIFY_KEY_UP,
                               NOTIFY_KEY_DOWN,       NOTIFY_SCROLL_INTO_VIEW, NOTIFY_KEY_NEXT,  NOTIFY_KEY_PAGE_UP,
                               NOTIFY_KEY_PAGE_DOWN,  NOTIFY_KEY_HOME,         NOTIFY_KEY_END,   NOTIFY_FOCUS_IN,
                               NOTIFY_FOCUS_OUT};

Range ScrollRange(int viewport, int content) { return {.min = std::min(viewport - content, 0), .max = 0}; }

}  // namespace

CScrollBar::CScrollBar(CView& parent, Axes axes)
    : CViewController{parent}, scroller_{GetView(), axes}, is_vertical_{axes == Axes::kY} {
  CView& viewport = GetView();
  viewport.SetClipChildren(true);
  viewport.SetAcceptsPointer(true);
  viewport.SetPaints(true);
  // Every move of the content is reported as a new arrangement of the viewport.
  viewport.AddListener(viewport, kYChanged, [&viewport] { viewport.Redraw(); });
}

void CScrollBar::SetContent(CView& content) {
  content_ = &content;
  scroller_.tracker().SetTarget(&content);
  content.AddListener(GetView(), kWidthChanged | kHeightChanged, [this] { UpdateRange(); });
  UpdateRange();
}

void CScrollBar::UpdateRange() {
  if (!content_) return;
  const DragLimits limits{ScrollRange(GetView().GetWidth(), content_->GetWidth()),
                          ScrollRange(GetView().GetHeight(), content_->GetHeight())};
  scroller_.tracker().limits() = limits;
  scroller_.fling_limits() = limits;
  GetView().Redraw();
}

graphics::IntRect CScrollBar::GetPaintArea() const {
  const int viewport = GetView().GetHeight();
  const int content = content_ ? content_->GetHeight() : 0;
  if (!is_vertical_ || content <= std::max(viewport, 0)) return {};
  const auto scaled = [&](int length) { return static_cast<int>(int64_t{length} * viewport / content); };
  int length = viewport - scaled(content - viewport);
  if (length == 0) length = kFallbackThumbLength;
  const int top = std::min(-scaled(content_->GetY()), viewport - length);
  return graphics::IntRect::FromSize(GetView().GetWidth() - kThumbFromRight, top, kThumbWidth, length);
}

void CScrollBar::Paint(graphics::Canvas& canvas) { canvas.DrawRect(ToRect(GetPaintArea()), {.colour = kThumbColour}); }

void CScrollBar::OnPointerDown(const PointerEvent& event) {
  // For presses the thumb has its right and bottom edges, not its left and top ones.
  scroller_.tracker().SetScaledVertical(GetPaintArea().Moved(1, 1).Contains(event.x, event.y));
  scroller_.Begin();
}

void CScrollBar::OnPointerUp(const PointerEvent& event) {
  scroller_.End();
  CViewController::OnPointerUp(event);
}

void CScrollBar::OnNotify(NotifyCode code) {
  if (std::ranges::contains(kPassedOn, code)) GetView().PostNotify(code);
}

}  // namespace velk::gui
