#include "gui/widgets/base/smooth_scroll.h"

namespace velk::gui {
namespace {

constexpr uint32_t kScrollMilliseconds = 100;

int EdgeOf(const CView& view, Edge edge, Orientation axis) {
  const graphics::IntRect bounds = view.GetBounds();
  if (axis == Orientation::kVertical) return edge == Edge::kStart ? bounds.top : bounds.bottom;
  return edge == Edge::kStart ? bounds.left : bounds.right;
}

int DistanceToEdge(const ScrollRequest& request) {
  return EdgeOf(request.viewport, request.edge, request.axis) - EdgeOf(request.child, request.edge, request.axis);
}

}  // namespace

bool ScrollRequest::IsNeeded() const {
  return edge == Edge::kStart ? DistanceToEdge(*this) > 0 : DistanceToEdge(*this) < 0;
}

int ScrollRequest::Distance() const { return DistanceToEdge(*this) + (edge == Edge::kStart ? offset : -offset); }

SmoothScroller::SmoothScroller(CView& owner)
    : animation_{owner, this, {.duration = kScrollMilliseconds, .easing = EaseCubic}} {}

void SmoothScroller::Start(const ScrollRequest& request) {
  content_ = &request.content;
  axis_ = request.axis;
  start_ = axis_ == Orientation::kVertical ? request.content.GetY() : request.content.GetX();
  end_ = start_ + request.Distance();
  StartAnimation(animation_);
}

void SmoothScroller::OnAnimationProgress(int /*index*/, double progress) {
  if (!content_) return Stop();
  const int position = Interpolate(start_, end_, progress);
  axis_ == Orientation::kVertical ? content_->SetY(position) : content_->SetX(position);
}

}  // namespace velk::gui
