// An entry field on the control line: the prompt on the left and the field at the value column. Typing starts an edit
// that keeps the old text, which Escape, Up and Down bring back.
#pragma once

#include <string>

#include "textui/controls/control.h"

namespace velk::textui {

class EditControl : public Control {
 public:
  EditControl();

  // Refused unless the control is shown normally. Losing the focus ends an edit and keeps what was typed.
  Status SetFocus(bool focus) override;

  Status DrawObject() override;
  Status HandleObjectAction(ActionRecord& action) override;

  std::u16string_view text() const { return text_; }

 protected:
  Status HandleKey(const efi::KeyRecord& key);
  // Whether a typed character may enter the field.
  virtual bool Accepts(char16_t /*character*/) const { return false; }

  void SetMaximumLength(int length) { max_length_ = length; }
  void ShowText(std::u16string text) { text_ = std::move(text); }
  void EndEdit() { editing_ = false; }
  void RestoreText();

 private:
  void BeginEdit(bool clear);
  std::u16string Prompt() const;

  std::u16string text_;
  std::u16string saved_text_;
  int max_length_ = 0;
};

}  // namespace velk::textui
