// The value of a one-of question: the text of the current option, and a list of all options that drops down from it.
// It reports ACTION_SELECT with the chosen index, and shows the new option once the owner has loaded it back.
#pragma once

#include <optional>

#include "gui/widgets/base/widget_host.h"
#include "gui/widgets/controls/list_box.h"
#include "gui/widgets/controls/raised_view.h"
#include "gui/widgets/text/text_button.h"

namespace velk::gui {

class CPopupSelection final : public CWidget {
 public:
  static constexpr ClassRecord kClass{u"CPopupSelection", &CWidget::kClass};

  explicit CPopupSelection(CView& parent);

  CTextLabel& GetLabel() const { return label_; }
  CListBox& GetList() const { return list_; }
  bool IsOpen() const { return open_.has_value(); }
  // Below the control, or above it where it would pass the end of the container around the control's row.
  void OpenList();
  void CloseList();

  CView* GetContentView() override { return &label_.GetView(); }
  void ApplyAttributes(AttributeList attributes) override;
  void SetValueRecord(ValueRecord record) override;
  void SetValueType(ValueType type) override;
  void SetUserData(Bytes value) override;
  void SetState(WidgetState state) override;
  void RefreshStateLook() override;

  bool HandleEvent(engine::ActionCode action) override;
  void OnClick(const PointerEvent& event) override;
  void OnPointerUpElsewhere(const PointerEvent& event) override;
  void OnHoverIn(const PointerEvent& event) override { HoverInAndRefresh(event); }
  void OnHoverOut(const PointerEvent& event) override { HoverOutAndRefresh(event); }
  void OnFocusIn() override { FocusInAndRefresh(); }
  void OnFocusOut() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnNotify(NotifyCode) override {}

 private:
  // What holds while the list is open. The rows that follow would be drawn over it, so the control and its row are
  // raised.
  struct Opening {
    explicit Opening(CView& control) : row{control.GetControlledAncestor()}, itself{&control} {}

    RefreshHold refresh;
    RaisedView row;
    RaisedView itself;
  };

  void ApplyOwnAttribute(const AttributeEntry& entry);
  void LayOut();
  int FindListY() const;
  void ShowOption(std::u16string_view option);
  void ShowStatus(const StatusOption& status);
  void ShowArrowAndOutline();
  Look ChooseLook() const;
  void OnArrowEvent(const WidgetEvent& event);
  void OnListEvent(const WidgetEvent& event);

  CTextLabel& label_;
  CTextButton& arrow_;
  CListBox& list_;
  // What the attributes gave, which an option's markup replaces only while that option is shown.
  PerLook<graphics::Colour> plain_text_ = style().text;
  PerLook<graphics::Colour> plain_fill_ = style().fill;
  std::optional<Opening> open_;
  bool shows_status_ = false;
  bool may_open_upward_ = true;
};

}  // namespace velk::gui
