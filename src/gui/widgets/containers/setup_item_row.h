// One row of a page: a prompt and its value side by side, highlighted while either has the focus or the pointer.
#pragma once

#include <cstdint>
#include <optional>

#include "gui/widgets/base/widget.h"
#include "gui/widgets/containers/flow_layout.h"

namespace velk::gui {

// In all but the first, Left and Right go round the row's own children.
enum class RowDirection : uint8_t { kPlain = 0, kKeepsTab = 1, kFromBottomRight = 3 };

// The highlight is the focused picture (under the pointer, the hover picture if there is one), or without a picture the
// focused or the hover background.
class CSetupItemRow final : public CWidget {
 public:
  static constexpr ClassRecord kClass{u"CSetupItemRow", &CWidget::kClass};

  explicit CSetupItemRow(CView& parent);

  CView* GetContentView() override { return &content_; }
  void ApplyAttributes(AttributeList attributes) override;

  bool HandleEvent(engine::ActionCode /*action*/) override { return false; }
  void OnNotify(NotifyCode code) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void FollowContentHeight();
  void SetInnerHeight(int height);
  void OnKey(NotifyCode code);
  void OnChildFocus(bool focused);
  void ShowHighlight(Look look);
  void HideHighlight();

  CView& highlight_;
  CView& content_;
  RefPtr<CDateTimeLayout> layout_ = MakeRef<CDateTimeLayout>();
  RowDirection direction_ = RowDirection::kPlain;
  std::optional<int> last_extent_;
  bool child_focused_ = false;
};

}  // namespace velk::gui
