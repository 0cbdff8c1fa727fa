// An entry of the favourites list, with a marker at its right end. It reports ACTION_SELECT with an `EntryRequest`: the
// third pointer button and F4 open the entry, a click on the marker and Delete remove it.
#pragma once

#include "gui/widgets/text/text_button.h"

namespace velk::gui {

enum EntryRequest : int { kRemoveEntry = 0, kOpenEntry = 3 };

class CIconTextButton final : public CTextButton {
 public:
  static constexpr ClassRecord kClass{u"CIconTextButton", &CTextButton::kClass};

  explicit CIconTextButton(CView& parent);

  void ApplyAttributes(AttributeList attributes) override;
  void SetUserData(Bytes value) override;
  void RefreshStateLook() override;
  void Activate() override;

  bool HandleEvent(engine::ActionCode action) override;
  void OnClick(const PointerEvent& event) override;
  void OnPointerButton3(const PointerEvent& event) override;
  void OnHoverIn(const PointerEvent& event) override;
  void OnHoverOut(const PointerEvent& event) override;
  void OnFocusIn() override { FocusInAndRefresh(); }
  void OnFocusOut() override;

 private:
  bool IsAtRightEnd(const PointerEvent& event) const;
  bool IsOnMarker(const PointerEvent& event) const;
  void Request(EntryRequest request) { ReportIfFocusable(engine::ACTION_SELECT, int{request}); }

  CView& marker_;
  uint16_t marker_id_ = 0;
  uint16_t hot_marker_id_ = 0;
  bool pointer_on_marker_ = false;
};

}  // namespace velk::gui
