// A one-of question or a check box: the prompt and the current option in brackets. Enter opens a list of the options;
// plus and minus step through them, wrapping at either end.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/pages/control_values.h"
#include "textui/controls/popup_list_control.h"

namespace velk::textui {

class PopupSelectControl : public Control {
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

 protected:
  // The colours of a control that its conditions let be drawn.
  struct Look {
    Attribute prompt;
    Attribute value;
    Attribute value_background;
    bool grayed;
  };
  std::optional<Look> CurrentLook() const;
  Status Drawn(const Look& look) const { return look.grayed ? kDrawnGrayed : Status::kSuccess; }
  void DrawPrompt(Attribute foreground) const;
  // "[text]" at the value's column of `row`, cut to the room there, and blanks after it to the control's end.
  void DrawBracketed(int row, std::u16string_view text, const Look& look) const;
  int PromptRows(const FrameMetrics* frame) const;
  // A list of the question's options, whose choice or cancellation `on_item` hears; null when none could be made.
  std::unique_ptr<PopupListControl> MakeList(std::function<void(const ControlCallbackRecord*)> on_item);
  // Takes the list down once its callback has been heard; true when it did.
  bool CloseListWhenDone();

  engine::QuestionOptions options_;
  size_t selected_ = 0;
  std::unique_ptr<PopupListControl> list_;
  bool item_chosen_ = false;

 private:
  Status RefreshOptions();
  void FindCurrentOption();
  void RepairValue();
  std::u16string ValueText() const;

  Status RunOptionPopup(const ActionRecord& action);
  Status OpenList();
  Status HandleListAction(ActionRecord& action);
  void Step(int direction);
  void CommitOption();
  void CommitOrderEntry(bool plus);

  bool confirmed_ = false;
};

}  // namespace velk::textui
