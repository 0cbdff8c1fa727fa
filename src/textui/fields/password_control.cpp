#include "textui/fields/password_control.h"

#include <algorithm>
#include <vector>

#include "base/text.h"
#include "engine/actions.h"
#include "engine/browser/callbacks.h"
#include "engine/color_scheme.h"
#include "engine/drive_passwords.h"
#include "engine/expressions/conditions.h"
#include "engine/forms/current_tables.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/hii_strings.h"
#include "engine/message_table.h"
#include "engine/passwords/stored_password.h"
#include "engine/settings/save.h"
#include "engine/variables/value_place.h"
#include "engine/variables/variable_cache.h"
#include "engine/variables/variable_index.h"
#include "platform/debug.h"
#include "textui/boxes/message_boxes.h"
#include "textui/screen/drawing.h"
#include "textui/screen/text_layout.h"
#include "textui/screen/text_screen.h"

namespace velk::textui {
namespace {

using enum engine::ActionCode;

// The prompt keeps a blank on either side within the frame.
constexpr int kPromptSides = 2;

void Refuse(engine::Message message) { ShowConfirmBox(engine::MessageRecord(message), efi::MSGBOX_TYPE_OK); }

// The text of a password record: its characters up to the first terminator.
std::u16string_view PasswordOf(const ControlCallbackRecord& record) {
  const auto characters = record.value.first(record.value.size() / sizeof(char16_t) * sizeof(char16_t));
  const std::u16string_view all{reinterpret_cast<const char16_t*>(characters.data()),
                                characters.size() / sizeof(char16_t)};
  return all.substr(0, all.find(u'\0'));
}

}  // namespace

PasswordControl::PasswordControl() {
  UseMethodsOf<PasswordControl>();
  const engine::ColorScheme scheme = engine::GetColorScheme();
  SetAttributes(scheme.normal_foreground, scheme.normal_background);
}

Result<int> PasswordControl::GetHeight(const FrameMetrics* frame) {
  const std::u16string prompt = engine::HiiText(record_.hii_handle, engine::GetQuestionPromptId(record_.question()));
  if (prompt.empty()) return Status::kOutOfResources;
  const int width = (frame ? frame->width : area_.width) - kPromptSides;
  return std::max<int>(std::ssize(WrapTextToWidth(prompt, std::max(width, 1))), 1);
}

Status PasswordControl::DrawObject() {
  using enum engine::ControlState;
  const auto state = engine::GetControlConditionState(record_);
  if (!engine::IsVisibleState(state)) return Status::kUnsupported;
  const std::u16string prompt = engine::HiiText(record_.hii_handle, engine::GetQuestionPromptId(record_.question()));
  if (prompt.empty()) return Status::kOutOfResources;
  const engine::ColorScheme scheme = engine::GetColorScheme();
  const bool grayed = state == CONTROL_STATE_GRAYED;
  const Attribute shown = focused() ? scheme.focused_foreground | scheme.focused_background
                          : grayed  ? kDarkGray | background_
                                    : attribute();
  if (area_.height < 2) {
    DrawText({area_.column, area_.row}, CutToWidth(prompt, area_.width), shown);
  } else {
    DrawWrappedText({area_.column, area_.row, area_.width, area_.height}, prompt, shown);
  }
  MarkScreenRowsDirty(area_.row, area_.row);
  return grayed ? kDrawnGrayed : Status::kSuccess;
}

Status PasswordControl::HandleObjectAction(ActionRecord& action) {
  if (action.ticks() || record_.flags.read_only) return Status::kUnsupported;
  if (action.pointer() && !IsTouched(*action.pointer())) return Status::kUnsupported;
  if ((!action.key() && !action.pointer()) || action.code() != ACTION_SELECT) return Status::kUnsupported;
  return RunPasswordDialog();
}

Status PasswordControl::RunPasswordDialog() {
  if (!VerifyCurrentPassword()) return Status::kSuccess;
  const auto created = AskNewPassword();
  if (!created) return Status::kSuccess;
  const std::u16string& text = created->text();
  const engine::Opcode question = record_.question();
  if (!text.empty() &&
      (text.size() < engine::GetQuestionMinimum(question) || text.size() > engine::GetQuestionMaximum(question))) {
    Refuse(engine::Message::kInvalidInputRange);
    return Status::kSuccess;
  }
  // Removing a password that is not set is no change; a drive's empty password is confirmed like any other.
  if (text.empty() && !IsDrivePassword() && !engine::IsPasswordControlSet(record_)) {
    Refuse(engine::Message::kInvalidPassword);
    return Status::kSuccess;
  }
  if (!text.empty() || IsDrivePassword()) {
    const auto confirmation = Ask(strings::kConfirmNewPassword);
    if (!confirmation) return Status::kSuccess;
    if (confirmation->text() != text) {
      Refuse(engine::Message::kInvalidPassword);
      return Status::kSuccess;
    }
  }
  Commit(text);
  return Status::kSuccess;
}

// A drive is asked only for the drive's password; the drive checks what was typed.
bool PasswordControl::VerifyCurrentPassword() {
  engine::DrivePasswords& drives = engine::ConnectedDrivePasswords();
  const bool drive_set = IsDrivePassword() && Succeeded(drives.VerifyDrivePasswordEntry(record_, std::nullopt));
  if (!drive_set && !engine::IsPasswordControlSet(record_)) return true;
  const auto current = Ask(strings::kEnterCurrentPassword);
  if (!current) return false;
  const bool right = drive_set ? Succeeded(drives.VerifyDrivePasswordEntry(record_, current->text()))
                               : engine::CheckPasswordEntry(record_, current->text());
  if (!right) Refuse(engine::Message::kInvalidPassword);
  return right;
}

// An empty password for one that is set asks whether to remove it; No asks for the new one again.
std::optional<EnteredText> PasswordControl::AskNewPassword() {
  for (;;) {
    auto created = Ask(strings::kCreateNewPassword);
    if (!created || !created->text().empty() || IsDrivePassword() || !engine::IsPasswordControlSet(record_))
      return created;
    if (ShowConfirmBox(engine::MessageRecord(engine::Message::kClearOldPassword), efi::MSGBOX_TYPE_YES_NO) ==
        efi::kBoxAnswerYes)
      return created;
  }
}

std::optional<EnteredText> PasswordControl::Ask(uint16_t prompt_id) {
  auto entered = RunTextEntry(record_, {.hidden = true, .title = engine::EngineText(prompt_id)});
  if (entered && FoldsCase()) UpperCaseAsciiLetters(entered->text());
  return entered;
}

// The password goes out zero-filled to the question's full size, so that no stray characters follow it.
void PasswordControl::Commit(std::u16string_view password) {
  const size_t length = engine::GetQuestionMaximum(record_.question());
  std::vector<char16_t> buffer(length + 1, u'\0');
  std::ranges::copy(password.substr(0, length), buffer.begin());
  engine::SavePreviousControlText(&record_, password);
  engine::SavePreviousControlValue(&record_);
  Report({.kind = CALLBACK_KIND_PASSWORD,
          .variable_index = record_.variable_index,
          .offset = static_cast<uint32_t>(engine::GetQuestionVarOffset(record_)),
          .size = static_cast<uint32_t>(length * sizeof(char16_t)),
          .value = std::as_bytes(std::span{buffer})});
  Wipe(std::as_writable_bytes(std::span{buffer}));
  engine::ConnectedDrivePasswords().RefreshDriveSecurityVariable();
  TellDriverOfChange();
  editing_ = false;
}

bool PasswordControl::FoldsCase() const {
  return record_.variable_index == engine::kPasswordVariable || IsDrivePassword();
}

bool PasswordControl::IsDrivePassword() const { return record_.variable_index == engine::kDriveSecurityVariable; }

void OnPasswordChanged(const Control& control, const ControlCallbackRecord* record) {
  if (!record || record->kind != CALLBACK_KIND_PASSWORD || record->variable_index >= engine::VariableCount()) return;
  const engine::ControlRecord& changed = control.record();
  const std::u16string_view password = PasswordOf(*record);
  const Status status = changed.variable_index == engine::kDriveSecurityVariable
                            ? engine::ConnectedDrivePasswords().SetDrivePasswordFromControl(changed, password)
                            : engine::WriteControlPassword(changed, password);
  LogFailure(u"Keeping a new password", status);
  if (changed.flags.reset_required) engine::SetResetNeeded(true);
}

}  // namespace velk::textui
