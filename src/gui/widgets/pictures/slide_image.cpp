#include "gui/widgets/pictures/slide_image.h"

namespace velk::gui {
namespace {

constexpr uint32_t kTransitionInMilliseconds = 400;

}  // namespace

CSlideImage::CSlideImage(CView& parent)
    : CLayeredWidget{parent}, transition_{GetView(), this, {.duration = kTransitionInMilliseconds}} {
  SetClassRecord(kClass);
}

void CSlideImage::ApplyAttributes(AttributeList attributes) {
  CWidget::ApplyAttributes(attributes);
  GetView().SetShowImage(false);
  SetImageId(style().image[Look::kNormal].id);
}

void CSlideImage::SetImageId(uint16_t id) {
  ImageSource& picture = style().image[Look::kNormal];
  picture.ShowIn(upper());
  upper().SetShowImage(false);
  picture.id = id;
  picture.ShowIn(lower());
}

void CSlideImage::RefreshStateLook() {
  if (GetState() != WidgetState::kInactive && !IsHovered()) style().image[Look::kNormal].ShowIn(lower());
}

void CSlideImage::OnClick(const PointerEvent&) {
  if (IsActive() && HasOwner()) Report(engine::ACTION_SELECT);
}

void CSlideImage::StartTransition() {
  OnTransitionEnd();
  upper().SetShowImage(mode_ == SlideMode::kSlide);
  OnAnimationProgress(0, 0);
  StartAnimation(transition_);
}

void CSlideImage::OnAnimationProgress(int, double progress) {
  const int width = GetFrameView().GetWidth();
  if (mode_ == SlideMode::kWiden) return lower().SetWidth(Interpolate(0, width, progress));
  lower().SetX(Interpolate(width, 0, progress));
  upper().SetAlpha(static_cast<uint8_t>(Interpolate(graphics::kOpaque, 0, progress)));
}

void CSlideImage::OnTransitionEnd() {
  upper().SetShowImage(false);
  lower().SetX(0);
  lower().SetWidth(GetFrameView().GetWidth());
}

}  // namespace velk::gui
