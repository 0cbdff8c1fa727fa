// A switch of two states, drawn as one picture with a label over each half. It never changes itself: it reports
// ACTION_SELECT with the opposite state, which the owner stores and loads back.
#pragma once

#include "gui/widgets/base/widget.h"

namespace velk::gui {

enum class SwitchStyle : uint8_t { kNoLabels = 0, kOnOff = 1, kPwmDc = 2 };

class CToggleSwitch final : public CWidget {
 public:
  static constexpr ClassRecord kClass{u"CToggleSwitch", &CWidget::kClass};

  explicit CToggleSwitch(CView& parent);

  bool IsOn() const { return on_; }

  CView* GetContentView() override { return &picture_; }
  void ApplyAttributes(AttributeList attributes) override;
  // The picture follows at the next `RefreshStateLook`.
  void SetUserData(Bytes value) override;
  void SetState(WidgetState state) override { SetStateAndRefresh(state); }
  void RefreshStateLook() override;
  void Activate() override;

  bool HandleEvent(engine::ActionCode action) override { return HandleEventActivateOnSelect(action); }
  // Only the half that names the other state acts.
  void OnClick(const PointerEvent& event) override;
  void OnHoverIn(const PointerEvent& event) override;
  void OnHoverOut(const PointerEvent& event) override;
  void OnFocusIn() override { FocusInAndRefresh(); }
  void OnFocusOut() override { FocusOutAndRefresh(); }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void TakePicture(const AttributeEntry& entry);
  void ShowLabels(SwitchStyle style);

  CView& picture_;
  CTextLabel& left_label_;
  CTextLabel& right_label_;
  PerLook<ImageSource> on_pictures_;
  PerLook<ImageSource> off_pictures_;
  bool on_ = false;
};

}  // namespace velk::gui
