// The date, the weekday and the time of the real-time clock, and a small button. Either reports ACTION_SELECT.
#pragma once

#include "gui/framework/loop/slot_table.h"
#include "gui/widgets/text/text_button.h"

namespace velk::gui {

class CClockDisplay final : public CWidget {
 public:
  static constexpr ClassRecord kClass{u"CClockDisplay", &CWidget::kClass};

  explicit CClockDisplay(CView& parent);

  CTextLabel& GetDateLabel() const { return date_; }
  CTextLabel& GetTimeLabel() const { return time_; }
  CTextLabel& GetWeekdayLabel() const { return weekday_; }

  CView* GetContentView() override { return &date_.GetView(); }
  void ApplyAttributes(AttributeList attributes) override;
  void SetState(WidgetState state) override;
  void RefreshStateLook() override;
  void Activate() override { ReportIfFocusable(engine::ACTION_SELECT); }

  bool HandleEvent(engine::ActionCode action) override { return HandleEventActivateOnSelect(action); }
  void OnClick(const PointerEvent&) override { ClickActivates(); }
  void OnHoverIn(const PointerEvent& event) override;
  void OnHoverOut(const PointerEvent& event) override;
  void OnFocusIn() override { FocusInAndRefresh(); }
  void OnFocusOut() override { FocusOutAndRefresh(); }

 private:
  // The texts stay as they are while the clock cannot be read.
  void OnClockTick();
  void ShowIcon(Attribute attribute);
  void PlaceLabels();

  CTextLabel& time_;
  CTextLabel& date_;
  CTextLabel& weekday_;
  CTextButton& button_;
  Slot timer_;
};

}  // namespace velk::gui
