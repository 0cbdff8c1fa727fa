// A small box around one label: the pointer's tooltip.
#pragma once

#include <string_view>

#include "gui/framework/text/text_label.h"

namespace velk::gui {

// Starts out hidden.
class CLabelBox final : public CViewController {
 public:
  static constexpr ClassRecord kClass{u"CLabelBox"};

  explicit CLabelBox(CView& parent);

  // Wraps the text at the label's width, and fits the box around the label.
  void SetText(std::u16string_view text);
  CTextLabel& GetLabel() const { return label_; }

  void OnWidthChanged() override;

 private:
  CTextLabel& label_;
};

}  // namespace velk::gui
