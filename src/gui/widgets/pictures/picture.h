// Widgets that show pictures.
#pragma once

#include <optional>

#include "gui/widgets/base/widget.h"

namespace velk::gui {

// Two views, one over the other, that fill the frame.
class CLayeredWidget : public CWidget {
 public:
  CView* GetContentView() override { return &lower_; }
  void SetState(WidgetState state) override { SetStateAndRefresh(state); }

  void OnHoverIn(const PointerEvent& event) override { HoverInAndRefresh(event); }
  void OnHoverOut(const PointerEvent& event) override { HoverOutAndRefresh(event); }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  explicit CLayeredWidget(CView& parent) : CWidget{parent} {}

  CView& lower() const { return lower_; }
  CView& upper() const { return upper_; }

 private:
  CView& lower_ = GetFrameView().AddChild();
  CView& upper_ = GetFrameView().AddChild();
};

// The hover picture lies over the normal one, and stays once it has been shown.
class CPicture : public CLayeredWidget {
 public:
  static constexpr ClassRecord kClass{u"CPicture", &CWidget::kClass};

  explicit CPicture(CView& parent);

  void ApplyAttributes(AttributeList attributes) override;
  void RefreshStateLook() override;
};

// The value is a text that lies over the picture: in its middle, unless it is given a place.
class CLabeledPicture final : public CPicture {
 public:
  static constexpr ClassRecord kClass{u"CLabeledPicture", &CPicture::kClass};

  explicit CLabeledPicture(CView& parent);

  CTextLabel& GetLabel() const { return label_; }

  void ApplyAttributes(AttributeList attributes) override;
  void SetUserData(Bytes value) override;

 private:
  static constexpr int kNotGiven = -1;

  void PlaceLabel();

  CTextLabel& label_;
  int label_x_ = kNotGiven;
  int label_y_ = kNotGiven;
};

// Reports ACTION_SELECT. While it is off it shows its normal picture, or the focused one when it is focused or hovered;
// while it is on, its hover picture, or the hover-with-focus one when it is hovered.
class CImageButton final : public CPicture {
 public:
  static constexpr ClassRecord kClass{u"CImageButton", &CPicture::kClass};

  explicit CImageButton(CView& parent);

  bool IsOn() const { return on_; }
  // Shows at the next `RefreshStateLook`.
  void SetOn(bool on) { on_ = on; }

  void RefreshStateLook() override;
  void Activate() override;

  bool HandleEvent(engine::ActionCode action) override { return HandleEventActivateOnSelect(action); }
  void OnClick(const PointerEvent&) override { ClickActivates(); }
  void OnFocusIn() override { FocusInAndRefresh(); }
  void OnFocusOut() override { FocusOutAndRefresh(); }

 private:
  void ShowPicture(CView& view, Look look) const;

  bool on_ = false;
};

}  // namespace velk::gui
