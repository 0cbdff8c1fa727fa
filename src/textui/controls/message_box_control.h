// A pop-up with a message, and below it buttons, a progress bar or nothing.
#pragma once

#include "engine/message_table.h"
#include "textui/controls/button_row.h"
#include "textui/controls/memo_control.h"
#include "textui/controls/popup_control.h"
#include "textui/screen/text_screen.h"

namespace velk::textui {

struct MessageBoxStyle {
  uint8_t type = efi::MSGBOX_TYPE_NONE;  // With the alignment of the message.
  efi::BoxColorClass color_class = efi::BoxColorClass::kPlain;
  std::u16string_view footer;  // Only a box without buttons shows it.
  std::span<const efi::StringId> options;
};

// Reports the chosen button as CALLBACK_KIND_ANSWER. It puts back what it covered when it dies.
class MessageBoxControl final : public PopupControl {
 public:
  MessageBoxControl(const engine::MessageTableRecord& texts, const MessageBoxStyle& style);
  ~MessageBoxControl() override;

  // Also flushes.
  Status DrawObject() override;
  Status HandleObjectAction(ActionRecord& action) override;

  void SetPercentage(size_t percentage);
  // Leaves the screen as it is when the box dies: for a console that is gone.
  void KeepScreen() {
    saved_screen_.reset();
    restores_whole_screen_ = true;
  }
  uint8_t type() const { return type_byte_ & efi::MSGBOX_TYPE_MASK; }

 private:
  void TakeScreen();
  int ChooseWidth(int message_cells) const;
  void ChooseHeight();
  void DrawMessageBoxButtons() const;
  void DrawProgressBar(int row) const;
  void Answer(uint8_t button) { Report({.kind = CALLBACK_KIND_ANSWER, .index = button}); }

  uint8_t type_byte_;
  std::u16string footer_line_;
  ButtonRow buttons_;
  MemoControl body_;
  int percentage_ = 0;
  SavedTextScreen saved_screen_;
  bool restores_whole_screen_ = false;
};

}  // namespace velk::textui
