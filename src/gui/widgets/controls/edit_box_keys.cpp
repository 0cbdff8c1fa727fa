// How an edit box takes keys, and checks and commits its entry. The owner may load a new value inside any report.
#include "base/scope.h"
#include "base/text.h"
#include "boot/edit_box_state.h"
#include "gui/framework/input/keyboard_overlay.h"
#include "gui/framework/loop/gui_context.h"
#include "gui/widgets/base/widget_host.h"
#include "gui/widgets/controls/edit_box.h"

namespace velk::gui {
namespace {

using namespace engine;

efi::InputKey LastKey() { return GetGuiContext().GetLastKey().key; }
bool HasScanCode(efi::InputKey key) { return key.scan_code != efi::ScanCode{}; }

}  // namespace

bool CEditBox::HandleEvent(ActionCode action) {
  switch (action) {
    case ACTION_LEFT:
    case ACTION_RIGHT:
    case ACTION_UP:
    case ACTION_DOWN:
    case ACTION_NEXT:
    case ACTION_RELOAD:
      return CWidget::HandleEvent(action);
    case ACTION_SELECT:
      return Commit();
    case ACTION_PLUS:
    case ACTION_MINUS:
      return HandleSign(action);
    case ACTION_BACKSPACE:
      return Erase();
    case ACTION_SPACE:
      return TypeSpace();
    default:
      return Type(action);
  }
}

bool CEditBox::Type(ActionCode action) {
  const efi::InputKey key = LastKey();
  const bool replaces = auto_commit_ && !modified_;
  if (HasScanCode(key) || (IsFull() && !replaces)) return CWidget::HandleEvent(action);
  if (key.character < u' ') return false;
  ReportToOwner(ITEM_EVENT_EDITING);
  if (replaces) entry_.clear();
  modified_ = true;
  return Append(action, key.character);
}

// A character that a number cannot hold is swallowed.
bool CEditBox::Append(ActionCode action, char16_t character) {
  KeyReply reply{.character = IsNumeric() ? ToAsciiUpper(character) : character};
  if (IsPassword()) ReportToOwner(action, &reply);
  const unsigned base = limits_.display == DisplayMode::kHexadecimal ? kHexadecimal : kDecimal;
  const bool fits = !IsNumeric() || DigitValue(reply.character, base);
  if (reply.character != 0 && fits && editable_ && !IsFull()) entry_.push_back(reply.character);
  if (editable_) Show(entry_);
  return reply.character != 0;
}

bool CEditBox::TypeSpace() {
  if (GetValueType() != VALUE_STRING || IsFull()) return false;
  modified_ = true;
  return Append(ACTION_SPACE, u' ');
}

bool CEditBox::Erase() {
  if (entry_.empty()) return false;
  if (!modified_) ReportToOwner(ITEM_EVENT_EDITING);
  if (!entry_.empty()) entry_.pop_back();
  modified_ = true;
  Show(entry_);
  KeyReply reply{.character = LastKey().character};
  if (IsPassword()) ReportToOwner(ACTION_BACKSPACE, &reply);
  return true;
}

// In the middle of typing a text they are characters. But in a password they count as unused even when they act.
bool CEditBox::HandleSign(ActionCode action) {
  const bool up = action == ACTION_PLUS;
  if (IsPassword()) return !HasScanCode(LastKey()) && !IsFull() && Append(action, LastKey().character);
  if (IsNumeric()) {
    Step(up);
  } else if (auto_commit_ && !modified_) {
    const boot::ScopedStepMarker marker{up ? boot::EditBoxStep::kUp : boot::EditBoxStep::kDown};
    Commit();
  } else {
    Type(ACTION_ALPHA);
  }
  return false;
}

void CEditBox::Step(bool up) {
  if (!editable_) return;
  ReportToOwner(ITEM_EVENT_EDITING);
  const auto number = TextToValue(committed_, GetValueType(), limits_.display);
  if (!number) return;
  TakeNumber(up ? GetRange().StepUp(*number) : GetRange().StepDown(*number));
  if (auto_commit_) Commit();
}

void CEditBox::CommitIfLeft() {
  if (auto_commit_ && modified_) Commit();
}

// A commit moves the focus, which must not start another.
bool CEditBox::Commit() {
  modified_ = false;
  if (!editable_ || committing_) return false;
  committing_ = true;
  const ScopeExit finish{[this] {
    committing_ = false;
    ResetPointerCursor();
  }};
  if (IsPassword()) return CommitPassword();
  IsNumeric() ? CommitNumber() : CommitString();
  return true;
}

bool CEditBox::CommitPassword() {
  std::u16string typed = entry_;
  bool used = false;
  for (CView* ancestor = GetView().GetParent(); ancestor && !used; ancestor = ancestor->GetParent())
    used = ancestor->HandleEvent(ACTION_DOWN);
  if (reports_password_) ReportToOwner(ACTION_SELECT, std::u16string_view{typed});
  Wipe(std::as_writable_bytes(std::span{typed}));
  return used;
}

void CEditBox::CommitString() {
  if (entry_.size() < lengths_.minimum_length) return RestoreEntry();
  const std::u16string typed = entry_;
  ReportToOwner(ACTION_SELECT, std::u16string_view{typed});
}

void CEditBox::CommitNumber() {
  const auto typed = TextToValue(entry_, GetValueType(), limits_.display);
  if (!typed || entry_.size() < lengths_.minimum_length || !GetRange().Contains(*typed)) {
    GetWidgetHost().RefuseEntry(GetActionId());
    return RestoreEntry();
  }
  const uint64_t number = GetRange().Snap(*typed);
  TakeNumber(number);
  ReportIfFocusable(ACTION_SELECT, number);
}

}  // namespace velk::gui
