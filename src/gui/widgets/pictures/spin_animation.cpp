#include "gui/widgets/pictures/spin_animation.h"

#include "resources/picture_ids.h"

namespace velk::gui {
namespace {

constexpr uint32_t kFirstPeriodInMilliseconds = 50;
// By `SpinSpeed`.
constexpr uint32_t kPeriodsInMilliseconds[] = {33, 33, 33, 33, 500, 62};
constexpr uint16_t kFastFrameCount = 6;
constexpr uint16_t kSlowFrameCount = 10;
constexpr int kDegreesPerTick = 24;
constexpr int kFullTurn = 360;

}  // namespace

CSpinAnimation::CSpinAnimation(CView& parent)
    : CWidget{parent},
      ticker_{GetView(), this, {.duration = kFirstPeriodInMilliseconds, .repeat = true}},
      frames_{pictures::kFanFastFrames, kFastFrameCount} {
  SetClassRecord(kClass);
  GetView().SetPaints(true);
}

void CSpinAnimation::SetRotatingImage(uint16_t id, bool turns) {
  rotating_id_ = id;
  turns_ = turns;
  GetView().Redraw();
}

void CSpinAnimation::SetStillImage(uint16_t id) {
  still_id_ = id;
  GetView().Redraw();
}

void CSpinAnimation::SetSpeed(SpinSpeed speed) {
  if (std::to_underlying(speed) >= std::size(kPeriodsInMilliseconds)) return;
  ticker_.settings().duration = kPeriodsInMilliseconds[std::to_underlying(speed)];
  if (speed == SpinSpeed::kSixFrames) frames_ = {pictures::kFanFastFrames, kFastFrameCount};
  if (speed == SpinSpeed::kTenFrames) frames_ = {pictures::kFanSlowFrames, kSlowFrameCount};
  frame_ %= frames_.count;
}

void CSpinAnimation::SetFrames(uint16_t lowest_id, uint16_t count) {
  if (count == 0) return;
  frames_ = {lowest_id, count};
  frame_ %= frames_.count;
  GetView().Redraw();
}

void CSpinAnimation::ShowFrame(uint64_t tick) {
  frame_ = static_cast<int>(tick % frames_.count);
  GetView().Redraw();
}

void CSpinAnimation::Run(bool start) {
  ticks_ = 0;
  if (start) {
    StartAnimation(ticker_);
  } else {
    ticker_.Stop();
    angle_ = 0;
  }
  GetView().Redraw();
}

void CSpinAnimation::OnAnimationFinished(int) {
  angle_ = (angle_ + kDegreesPerTick) % kFullTurn;
  frame_ = (frame_ + 1) % frames_.count;
  GetView().Redraw();
  ++ticks_;
  if (const auto on_tick = on_tick_) on_tick(ticks_);
}

uint16_t CSpinAnimation::GetShownImageId() const {
  if (rotating_id_ != 0) return rotating_id_;
  return still_id_ != 0 ? still_id_ : static_cast<uint16_t>(frames_.lowest_id + frames_.count - 1 - frame_);
}

void CSpinAnimation::Paint(graphics::Canvas& canvas) {
  CWidget::Paint(canvas);
  const auto image = GetImageCache().GetById(style().image[Look::kNormal].package, GetShownImageId());
  if (!image) return;
  const graphics::Rect bounds = ToRect(GetView().GetLocalBounds());
  const auto saved = canvas.Save();
  if (rotating_id_ != 0 && turns_) canvas.Rotate(static_cast<float>(angle_), {bounds.width() / 2, bounds.height() / 2});
  canvas.DrawBitmap(image->bitmap(), image->bitmap().bounds(), bounds);
}

}  // namespace velk::gui
