// A bar that grows inside a white box.
#pragma once

#include "gui/widgets/base/widget.h"

namespace velk::gui {

class CProgressBar final : public CWidget {
 public:
  static constexpr ClassRecord kClass{u"CProgressBar", &CWidget::kClass};

  explicit CProgressBar(CView& parent);

  // In whole per cent. A maximum of 0 is 100.
  void SetProgress(uint32_t value, uint32_t maximum);
  CView& GetBarView() const { return bar_; }

  CView* GetContentView() override { return &GetView(); }
  void ApplyAttributes(AttributeList attributes) override;
  // A 32-bit percentage.
  void SetUserData(Bytes value) override;
  void SetState(WidgetState state) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void ColourBar(Look look);

  CView& bar_;
};

}  // namespace velk::gui
