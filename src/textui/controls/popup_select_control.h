// A one-of question or a check box: the prompt and the current option in brackets. Enter opens a list of the options;
// plus and minus step through them, wrapping at either end.
#pragma once

#include <memory>

#include "engine/pages/control_values.h"
#include "textui/controls/popup_list_control.h"

namespace velk::textui {

class PopupSelectControl final : public Control {
 public:
  PopupSelectControl();

  Status Initialize(const engine::ControlRecord& record) override;
  Status SetFocus(bool focus) override { return SetFocusDefault(focus); }
  // The larger of the prompt's and the value's rows, at least one.
  Result<int> GetHeight(const FrameMetrics* frame) override;

  // While the list is open, only the list.
  Status DrawObject() override;
  Status HandleObjectAction(ActionRecord& action) override;

  // Of the shown option.
  size_t selected() const { return selected_; }

 private:
  Status RefreshOptions();
  void FindCurrentOption();
  void RepairValue();
  std::u16string ValueText() const;
  void DrawPrompt(Attribute foreground) const;
  void DrawValue(Attribute foreground, Attribute value_background) const;

  Status RunOptionPopup(const ActionRecord& action);
  Status OpenList();
  Status HandleListAction(ActionRecord& action);
  void Step(int direction);
  void CommitOption();

  engine::QuestionOptions options_;
  size_t selected_ = 0;
  std::unique_ptr<PopupListControl> list_;
  bool item_chosen_ = false;
  bool confirmed_ = false;
};

}  // namespace velk::textui
