// A pop-up in which one text is typed, openly or hidden like a password.
#pragma once

#include <vector>

#include "textui/controls/popup_control.h"
#include "textui/screen/text_screen.h"

namespace velk::textui {

// Reports Enter as CALLBACK_KIND_VALUE with the terminated text, and Escape as a cancellation. The text never leaves
// two buffers of a fixed size, which are wiped when the control dies; it then puts the screen back too.
class PopupEditControl : public PopupControl {
 public:
  ~PopupEditControl() override;

  // For a string or password question, which gives the title and the maximum length.
  Status Initialize(const engine::ControlRecord& record) override;
  // Comes after `Initialize`, and is cut to the maximum length.
  void SetText(std::u16string_view text);
  void SetHidden(bool hidden) { hidden_ = hidden; }
  // Comes after `Initialize`: another title than the question's prompt, which the box is sized for again.
  void Retitle(std::u16string title) {
    SetTitle(std::move(title));
    ChooseSize();
  }

  Status DrawObject() override;
  // A character that is not allowed or does not fit runs HOOK_INPUT_REJECTED.
  Status HandleObjectAction(ActionRecord& action) override;

  // Is followed by a terminator.
  std::u16string_view text() const { return text_.data(); }
  int max_length() const { return static_cast<int>(text_.size()) - 1; }
  bool full() const { return std::ssize(text()) == max_length(); }

  // Whether `character` is one that the entry takes, were there room.
  bool Accepts(char16_t character) const;

  // `EditCursorColumn` and `EditCursorRow`: where the last draw left the text cursor.
  Position edit_cursor() const { return edit_cursor_; }

 protected:
  // Empties the text.
  void SetMaximumLength(uint16_t length);
  std::u16string ShownText() const;

 private:
  void ChooseSize();
  engine::ActionCode CodeOf(const ActionRecord& action) const;
  void BeginChange();
  void Type(const efi::KeyRecord& key);
  void Erase();
  void Confirm();
  void Cancel();
  void WipeTexts();

  bool hidden_ = false;
  Position edit_cursor_;
  std::vector<char16_t> text_{0};
  std::vector<char16_t> text_before_change_{0};
  SavedTextScreen saved_screen_;
};

}  // namespace velk::textui
