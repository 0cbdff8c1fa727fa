// A password question: only its prompt on the page. Enter asks for the current password when one is set, then the
// new one and its confirmation, and hands the new one to the frame, which stores it as its variable calls for.
#pragma once

#include <optional>

#include "resources/string_ids.h"
#include "textui/controls/control.h"
#include "textui/fields/text_entry.h"

namespace velk::textui {

class PasswordControl final : public Control {
 public:
  PasswordControl();

  Status SetFocus(bool focus) override { return SetFocusDefault(focus); }
  // kOutOfResources without a prompt.
  Result<int> GetHeight(const FrameMetrics* frame) override;

  Status DrawObject() override;
  Status HandleObjectAction(ActionRecord& action) override;

 private:
  // Every way out of the dialog succeeds; a refusal has shown its box and changed nothing.
  Status RunPasswordDialog();
  // False when the current password was asked for and not given rightly.
  bool VerifyCurrentPassword();
  // The new password, or nothing when the user gave up. An empty one may stand for removing the present one.
  std::optional<EnteredText> AskNewPassword();
  std::optional<EnteredText> Ask(uint16_t prompt_id);
  void Commit(std::u16string_view password);

  // The setup and drive passwords ignore the case of letters.
  bool FoldsCase() const;
  bool IsDrivePassword() const;
};

// The frame's callback for a new password: a drive's goes to the drive, any other into its variable.
void OnPasswordChanged(const Control& control, const ControlCallbackRecord* record);

}  // namespace velk::textui
