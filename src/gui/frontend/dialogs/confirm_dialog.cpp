#include "gui/frontend/dialogs/confirm_dialog.h"

#include "engine/hii_strings.h"
#include "gui/frontend/dialogs/dialog.h"
#include "gui/frontend/dialogs/dialog_look.h"

namespace velk::frontend {
namespace {

using namespace dialog;
using engine::EngineText;

constexpr LayoutRow kLayout[] = {kPageRow, kBackdropRow, kBandRow, kTitleRow, kTextRow, kOkRow, kCancelRow};

constexpr auto kTextsLook = AttributeTable(Band(kBandHeight, theme::kWholeScreen), Texts(theme::kText));
constexpr auto kQuestionLook = AttributeTable(kTextsLook, Buttons());
constexpr auto kNoticeLook = AttributeTable(kTextsLook, SingleButton(kOk));

ItemTree BuildConfirmDialog(std::u16string_view title, std::u16string_view text, uint8_t type) {
  ItemTree tree = type == efi::MSGBOX_TYPE_OK ? BuildItemTree(kLayout, kNoticeLook, {kCancel})
                                              : BuildItemTree(kLayout, kQuestionLook);
  SetLabel((*tree)[kTitle], title);
  SetLabel((*tree)[kText], text);
  return tree;
}

bool RunMessageBox(std::u16string_view title, std::u16string_view text, uint8_t type) {
  ModalDialog box{BuildConfirmDialog(title, text, type)};
  const bool yes_no = type == efi::MSGBOX_TYPE_YES_NO;
  bool agreed = false;
  SetButton(box[kOk], yes_no ? strings::kYes : strings::kOk, [&] {
    agreed = true;
    box.End();
  });
  if (type != efi::MSGBOX_TYPE_OK)
    SetButton(box[kCancel], yes_no ? strings::kNo : strings::kCancel, [&] { box.End(); });
  box.Run();
  return agreed;
}

}  // namespace

std::function<void()> CloseAndRun(void (*action)()) {
  return [action] {
    CloseDialog();
    if (action) action();
  };
}

// A question whose two answers do the same is a notice.
void Ask(const ConfirmMessage& message, ConfirmAction action) {
  const bool notice = !action.on_ok && !action.on_cancel;
  const ItemTree tree = BuildConfirmDialog(EngineText(message.title), EngineText(message.message),
                                           notice ? efi::MSGBOX_TYPE_OK : efi::MSGBOX_TYPE_OK_CANCEL);
  SetButton((*tree)[kOk], strings::kOk, CloseAndRun(action.on_ok));
  if (!notice) SetButton((*tree)[kCancel], strings::kCancel, CloseAndRun(action.on_cancel));
  OpenDialog(tree);
}

void Ask(engine::Message message, ConfirmAction action) { Ask(engine::MessageRecord(message), action); }

bool ShowDialog(const ConfirmMessage& message, uint8_t type) {
  return ShowMessageBoxById(message.title, message.message, type);
}

bool ShowMessageBox(efi::StringId title, std::u16string_view text, uint8_t type) {
  return RunMessageBox(EngineText(title), text, type);
}

bool ShowMessageBoxById(efi::StringId title, efi::StringId text, uint8_t type) {
  return ShowMessageBox(title, EngineText(text), type);
}

Status EFIAPI ShowMessageBoxService(const char16_t* title, const char16_t* text, uint8_t type, uint8_t* answer) {
  const bool agreed = RunMessageBox(ViewOf(title), ViewOf(text), type);
  if (answer) *answer = agreed ? efi::kBoxAnswerYes : efi::kBoxAnswerNo;
  return Status::kSuccess;
}

}  // namespace velk::frontend
