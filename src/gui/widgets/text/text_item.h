// Shows one text: a prompt, a help text or a value that cannot be changed. A click only asks the owner for the focus.
#pragma once

#include <string_view>

#include "gui/widgets/base/widget.h"

namespace velk::gui {

class CTextItem : public CWidget {
 public:
  static constexpr ClassRecord kClass{u"CTextItem", &CWidget::kClass};

  explicit CTextItem(CView& parent);

  CTextLabel& GetLabel() const { return label_; }
  CView& GetLabelView() const { return label_.GetView(); }
  CView* GetContentView() override { return &GetLabelView(); }

  void ApplyAttributes(AttributeList attributes) override;
  void SetUserData(Bytes value) override;
  // Where the label follows its text, the widget follows the label; an empty text then takes no room.
  void SetText(std::u16string_view text);
  void SetState(WidgetState state) override { SetStateAndRefresh(state); }
  void RefreshStateLook() override;

  void OnClick(const PointerEvent& event) override;
  void OnHoverIn(const PointerEvent& event) override { HoverInAndRefresh(event); }
  void OnHoverOut(const PointerEvent& event) override { HoverOutAndRefresh(event); }
  void OnFocusIn() override { FocusInAndRefresh(); }
  void OnFocusOut() override { FocusOutAndRefresh(); }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void FollowLabel(bool has_text);

  CTextLabel& label_;
  // The least height of a widget with a text; 0 is none.
  int fixed_height_ = 0;
};

}  // namespace velk::gui
