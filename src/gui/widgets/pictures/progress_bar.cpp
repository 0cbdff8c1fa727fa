#include "gui/widgets/pictures/progress_bar.h"

#include <algorithm>

namespace velk::gui {
namespace {

constexpr int kBorder = 1;
constexpr uint64_t kWhole = 100;
constexpr graphics::Colour kBarColour = 0xFF1CECFE;
constexpr graphics::Colour kTroughColour = 0xFF101113;

}  // namespace

CProgressBar::CProgressBar(CView& parent) : CWidget{parent}, bar_{GetFrameView().AddChild()} {
  SetClassRecord(kClass);
  GetView().SetBackgroundColour(kTroughColour);
  bar_.SetPosition(kBorder, kBorder);
}

void CProgressBar::ApplyAttributes(AttributeList attributes) {
  CWidget::ApplyAttributes(attributes);
  ColourBar(Look::kNormal);
}

void CProgressBar::SetUserData(Bytes value) {
  CWidget::SetUserData(value);
  if (!value.empty()) SetProgress(static_cast<uint32_t>(LoadTypedInteger(value, VALUE_UINT32)), kWhole);
}

void CProgressBar::SetProgress(uint32_t value, uint32_t maximum) {
  const uint64_t percent = value * kWhole / (maximum == 0 ? kWhole : maximum);
  const uint64_t room = std::max(GetView().GetWidth() - 2 * kBorder, 0);
  bar_.SetWidth(static_cast<int>(std::min<uint64_t>(room * percent / kWhole, graphics::kCoordinateLimit)));
  UpdateBackground(bar_, kBarColour);
}

void CProgressBar::SetState(WidgetState state) {
  CWidget::SetState(state);
  if (state == WidgetState::kInactive) ColourBar(Look::kInactive);
}

void CProgressBar::ColourBar(Look look) {
  if (style().background[look] != 0) UpdateBackground(bar_, style().background[look]);
}

void CProgressBar::OnWidthChanged() {
  CWidget::OnWidthChanged();
  bar_.SetWidth(std::max(GetFrameView().GetWidth() - kBorder, 0));
}

void CProgressBar::OnHeightChanged() {
  CWidget::OnHeightChanged();
  bar_.SetHeight(std::max(GetFrameView().GetHeight() - 2 * kBorder, 0));
}

}  // namespace velk::gui
