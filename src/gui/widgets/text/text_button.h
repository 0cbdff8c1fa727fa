// A text that can be activated, with a picture behind it and an icon beside it for each look.
#pragma once

#include <cstdint>
#include <string_view>

#include "gui/widgets/base/widget.h"

namespace velk::gui {

enum class ButtonStyle : uint8_t { kTextOnly = 0, kIconLeft = 1, kIconRight = 2, kIconAbove = 3 };

class CTextButton : public CWidget {
 public:
  static constexpr ClassRecord kClass{u"CTextButton", &CWidget::kClass};

  explicit CTextButton(CView& parent);

  CTextLabel& GetLabel() const { return label_; }
  // Holds the label, and shows the pictures of the looks.
  CView* GetContentView() override { return &label_area_; }

  void ApplyAttributes(AttributeList attributes) override;
  void SetUserData(Bytes value) override;
  // Lays the button out around the text.
  void SetText(std::u16string_view text);
  void SetState(WidgetState state) override { SetStateAndRefresh(state); }
  void RefreshStateLook() override;
  void Activate() override;

  void OnClick(const PointerEvent& event) override;
  void OnHoverIn(const PointerEvent& event) override;
  void OnHoverOut(const PointerEvent& event) override;
  bool HandleEvent(engine::ActionCode action) override { return HandleEventActivateOnSelect(action); }
  void OnFocusIn() override;
  void OnFocusOut() override;
  void OnMarkChanged() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  CView& GetIconView() const { return icon_view_; }
  // A current button looks focused, and a pressed one inactive.
  Look GetButtonLook() const;

 private:
  void ApplyLayoutAttribute(const AttributeEntry& entry);
  void ApplyOwnAttribute(const AttributeEntry& entry);
  void SetPlainText(std::u16string_view text);
  void SetTextBesideIcon(std::u16string_view text);
  void SetTextBelowIcon(std::u16string_view text);
  void WrapText(std::u16string_view text, int width);
  int RoomBesideIcon() const;
  void PlaceBesideIcon();
  void ShowEndMark(uint16_t id);
  void PlaceEndMark();
  void ShowBackdrop(Look look);
  void ShowLabelColours(Look look);
  void ReportToggleLeft();

  CView& label_area_;
  CView& icon_view_;
  CTextLabel& label_;
  // Made only for a button that has one.
  CView* end_mark_ = nullptr;
  ButtonStyle button_style_ = ButtonStyle::kTextOnly;
  bool fits_text_ = false;
  int label_width_ = 200;
  graphics::Colour label_background_ = 0;
  graphics::Colour focused_label_background_ = 0;
  bool activate_on_focus_ = false;
  bool report_when_not_focusable_ = false;
  bool toggle_item_ = false;
};

}  // namespace velk::gui
