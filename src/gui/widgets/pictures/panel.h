// A separator: a line across the middle of the widget, in its text colour.
#pragma once

#include "gui/widgets/base/widget.h"

namespace velk::gui {

class CPanel final : public CWidget {
 public:
  static constexpr ClassRecord kClass{u"CPanel", &CWidget::kClass};

  explicit CPanel(CView& parent);

  CView* GetContentView() override { return &line_; }
  void ApplyAttributes(AttributeList attributes) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  CView& line_;
};

}  // namespace velk::gui
