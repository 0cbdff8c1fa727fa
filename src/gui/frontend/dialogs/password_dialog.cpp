#include "gui/frontend/dialogs/password_dialog.h"

#include "base/secret.h"
#include "base/text.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/variables/variable_index.h"
#include "gui/frontend/dialogs/confirm_dialog.h"
#include "gui/frontend/dialogs/dialog.h"
#include "gui/frontend/dialogs/dialog_look.h"
#include "gui/frontend/dialogs/password_change.h"
#include "gui/frontend/items/setup_run.h"
#include "gui/frontend/pages/advanced_pages.h"

namespace velk::frontend {
namespace {

using namespace dialog;

enum : NodeId { kCurrentLabel = kFirstOwnNode, kCurrent, kCreatedLabel, kCreated, kConfirmationLabel, kConfirmation };

constexpr LayoutRow kLayout[] = {kPageRow,
                                 kBackdropRow,
                                 kBandRow,
                                 {kTitle, kPage, gui::WIDGET_TYPE_TEXT_ITEM, strings::kEnterPassword},
                                 {kCurrentLabel, kPage, gui::WIDGET_TYPE_TEXT_ITEM, strings::kEnterCurrentPassword},
                                 {kCurrent, kPage, gui::WIDGET_TYPE_EDIT_BOX},
                                 {kCreatedLabel, kPage, gui::WIDGET_TYPE_TEXT_ITEM, strings::kCreateNewPassword},
                                 {kCreated, kPage, gui::WIDGET_TYPE_EDIT_BOX},
                                 {kConfirmationLabel, kPage, gui::WIDGET_TYPE_TEXT_ITEM, strings::kConfirmNewPassword},
                                 {kConfirmation, kPage, gui::WIDGET_TYPE_EDIT_BOX},
                                 kOkRow,
                                 kCancelRow};

constexpr int kFieldWidth = 280;
constexpr int kFieldHeight = 30;
constexpr int kFieldX = kRight - kFieldWidth;
constexpr int kLabelGap = 6;
constexpr int kFirstFieldY = 330;
constexpr int kFieldPitch = 50;

// The label is centred on its field.
constexpr auto FieldRow(NodeId label, NodeId field, int row) {
  const int y = kFirstFieldY + row * kFieldPitch;
  return AttributeTable(
      Node(label, Bounds(kLeft, y - kFrameInset, kFieldX - kLabelGap - kLeft, kFieldHeight + 2 * kFrameInset),
           theme::Font(theme::kPromptSize), theme::kMiddle),
      Node(field, FramedBounds(kFieldX, y, kFieldWidth, kFieldHeight), Field(theme::kPromptSize)));
}

constexpr auto kLook =
    AttributeTable(Band(), Title(), FieldRow(kCurrentLabel, kCurrent, 0), FieldRow(kCreatedLabel, kCreated, 1),
                   FieldRow(kConfirmationLabel, kConfirmation, 2), Buttons());

// Follows its edit box key by key. The text is wiped with the dialog's tree, however the dialog is left.
class PasswordField final : public SetupItemData {
 public:
  explicit PasswordField(size_t maximum_length)
      : typed_{Buffer::Allocate(maximum_length * sizeof(char16_t)).value_or({})} {}

  std::span<char16_t> text() { return typed_.text().first(length_); }

  gui::ValueRecord BuildItemOptionList() override { return gui::TextLimits{.maximum_length = typed_.text().size()}; }
  ItemValue GetItemValueText() override { return ItemValue::Of(gui::VALUE_PASSWORD, BytesOf(u'\0')); }
  bool HasHandler() const override { return true; }
  void OnKey(engine::ActionCode action, gui::KeyReply& reply) override { ApplyTypedCharacter(action, reply.character); }

 private:
  void ApplyTypedCharacter(engine::ActionCode action, char16_t& character) {
    if (action == engine::ACTION_BACKSPACE) {
      if (length_ > 0) --length_;
    } else if (IsPrintableAscii(character) && length_ < typed_.text().size()) {
      typed_.text()[length_++] = character;
    } else {
      character = 0;
    }
  }

  SecretBuffer typed_;
  size_t length_ = 0;
};

// It outlasts the dialog, for the questions that follow.
struct EditedPassword {
  engine::ControlRecord control;
};

engine::ControlRecord& EditedControl() { return SetupRun::Current().Get<EditedPassword>().control; }

void EditAgain() { ShowPasswordDialog(EditedControl()); }

constexpr ConfirmAction CONFIRM_ACTION_EDIT_AGAIN{EditAgain};

// The page shows the new state behind the notice.
void ConfirmChange(efi::StringId text) {
  GetAdvancedPages().RefreshCurrentPage();
  Ask({.title = strings::kPasswordTitle, .message = text}, CONFIRM_ACTION_CLOSE);
}

// A drive takes its password at once; a setup password waits for the save.
void ConfirmNewPassword() {
  const bool drive = EditedControl().variable_index == engine::kDriveSecurityVariable;
  ConfirmChange(drive ? strings::kDrivePasswordSet : strings::kPasswordSet);
}

void ClearEditedPassword() {
  if (Failed(ClearPassword(EditedControl()))) return Ask(engine::Message::kInvalidPassword, CONFIRM_ACTION_EDIT_AGAIN);
  ConfirmChange(strings::kPasswordCleared);
}

constexpr ConfirmAction CONFIRM_ACTION_CLEAR_PASSWORD{.on_ok = ClearEditedPassword, .on_cancel = EditAgain};

void EditBoxOk(const TypedPasswords& typed) {
  switch (CommitEditedValue(EditedControl(), typed)) {
    case PasswordVerdict::kAccepted:
      return ConfirmNewPassword();
    case PasswordVerdict::kClearAsked:
      return Ask(engine::Message::kClearOldPassword, CONFIRM_ACTION_CLEAR_PASSWORD);
    case PasswordVerdict::kInvalid:
      return Ask(engine::Message::kInvalidPassword, CONFIRM_ACTION_EDIT_AGAIN);
    case PasswordVerdict::kWrongCurrent:
      return Ask({.title = strings::kError, .message = strings::kInvalidCurrentPassword}, CONFIRM_ACTION_EDIT_AGAIN);
  }
}

ItemTree BuildNumberInputDialog(const engine::ControlRecord& control) {
  const ItemTree tree = BuildItemTree(kLayout, kLook);
  const auto prepare = [&](NodeId id) {
    return &(*tree)[id].SetData<PasswordField>(engine::GetQuestionMaximum(control.question()));
  };
  PasswordField* current = IsPasswordSet(control) ? prepare(kCurrent) : nullptr;
  if (!current) {
    for (const NodeId id : {kCurrentLabel, kCurrent}) tree->RemoveChildItem((*tree)[id]);
  }
  SetButton((*tree)[kOk], strings::kOk, [current, created = prepare(kCreated), confirmation = prepare(kConfirmation)] {
    EditBoxOk({current ? current->text() : std::span<char16_t>{}, created->text(), confirmation->text()});
  });
  SetButton((*tree)[kCancel], strings::kCancel, CloseDialog);
  return tree;
}

}  // namespace

void ShowPasswordDialog(const engine::ControlRecord& control) {
  EditedControl() = control;
  OpenDialog(BuildNumberInputDialog(control));
}

}  // namespace velk::frontend
