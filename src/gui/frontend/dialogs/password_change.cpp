#include "gui/frontend/dialogs/password_change.h"

#include "base/scope.h"
#include "base/text.h"
#include "engine/browser/callbacks.h"
#include "engine/drive_passwords.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/passwords/stored_password.h"
#include "engine/variables/variable_index.h"

namespace velk::frontend {
namespace {

using engine::ConnectedDrivePasswords;
using engine::ControlRecord;

bool IsDrivePassword(const ControlRecord& control) { return control.variable_index == engine::kDriveSecurityVariable; }

void FoldCase(const ControlRecord& control, const TypedPasswords& typed) {
  if (control.variable_index != engine::kPasswordVariable && !IsDrivePassword(control)) return;
  for (const auto text : {typed.current, typed.created, typed.confirmation}) UpperCaseAsciiLetters(text);
}

bool IsCurrentPassword(const ControlRecord& control, std::u16string_view text) {
  if (IsDrivePassword(control)) return Succeeded(ConnectedDrivePasswords().VerifyDrivePasswordEntry(control, text));
  return engine::CheckPasswordEntry(control, text);
}

bool HasAllowedLength(const ControlRecord& control, std::u16string_view text) {
  if (text.empty() && IsDrivePassword(control)) return false;
  return text.size() >= engine::GetQuestionMinimum(control.question()) &&
         text.size() <= engine::GetQuestionMaximum(control.question());
}

Status WritePassword(const ControlRecord& control, std::u16string_view text) {
  const Status status = IsDrivePassword(control) ? ConnectedDrivePasswords().SetDrivePasswordFromControl(control, text)
                                                 : engine::WriteControlPassword(control, text);
  ConnectedDrivePasswords().RefreshDriveSecurityVariable();
  return status;
}

void ForgetPreviousValue() {
  engine::SavePreviousControlText(nullptr, {});
  engine::SavePreviousControlValue(nullptr);
}

// A driver that refuses the change gets its previous value back from the engine.
Status StorePassword(const ControlRecord& control, std::u16string_view text) {
  if (!control.flags.interactive) return WritePassword(control, text);
  const ScopeExit forget{ForgetPreviousValue};
  engine::SavePreviousControlText(&control, text);
  engine::SavePreviousControlValue(&control);
  TRY(WritePassword(control, text));
  const Status answer = engine::ProcessControlChange(control, control.question_id, engine::ControlEvent::kChange);
  return answer == Status::kNotFound || IsDrivePassword(control) ? Status::kSuccess : answer;
}

}  // namespace

bool IsPasswordSet(const ControlRecord& control) {
  if (!IsDrivePassword(control)) return engine::IsPasswordControlSet(control);
  return Succeeded(ConnectedDrivePasswords().VerifyDrivePasswordEntry(control, std::nullopt));
}

PasswordVerdict CommitEditedValue(const ControlRecord& control, const TypedPasswords& typed) {
  using enum PasswordVerdict;
  FoldCase(control, typed);
  const std::u16string_view current{typed.current};
  const std::u16string_view created{typed.created};
  if (current.empty() && IsPasswordSet(control)) return kInvalid;
  if (!current.empty() && !IsCurrentPassword(control, current)) return kWrongCurrent;
  if (created != std::u16string_view{typed.confirmation}) return kInvalid;
  if (!current.empty() && created.empty() && !IsDrivePassword(control)) return kClearAsked;
  return HasAllowedLength(control, created) && Succeeded(StorePassword(control, created)) ? kAccepted : kInvalid;
}

Status ClearPassword(const ControlRecord& control) { return StorePassword(control, u""); }

}  // namespace velk::frontend
