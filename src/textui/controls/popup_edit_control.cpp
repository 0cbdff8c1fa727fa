#include "textui/controls/popup_edit_control.h"

#include <algorithm>

#include "base/keys.h"
#include "base/text.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/hii_strings.h"
#include "engine/hooks.h"
#include "engine/variables/value_place.h"
#include "textui/screen/drawing.h"
#include "textui/screen/text_layout.h"

namespace velk::textui {
namespace {

using enum engine::ActionCode;

constexpr char16_t kEchoCharacter = u'*';

// The row and the column just past the box still count as inside.
bool Contains(const Area& area, const engine::PointerEvent& point) {
  return std::cmp_greater_equal(point.row, area.row) && std::cmp_less_equal(point.row, area.row + area.height) &&
         std::cmp_greater_equal(point.column, area.column) &&
         std::cmp_less_equal(point.column, area.column + area.width);
}

}  // namespace

PopupEditControl::~PopupEditControl() {
  WipeTexts();
  RestoreTextScreen(std::move(saved_screen_));
}

Status PopupEditControl::Initialize(const engine::ControlRecord& record) {
  TRY(PopupControl::Initialize(record));
  SetTitle(engine::HiiText(record.hii_handle, engine::GetQuestionPromptId(record.question())));
  SetMaximumLength(static_cast<uint16_t>(engine::GetQuestionMaximum(record.question())));
  ChooseSize();
  saved_screen_ = SaveTextScreen();
  return Status::kSuccess;
}

void PopupEditControl::SetText(std::u16string_view text) { CopyTerminated(text_, text); }

Status PopupEditControl::DrawObject() {
  TRY(PopupControl::DrawObject());
  const int room = area_.width - kFrameCells;
  int row = area_.last_row() - 1 - max_length() / area_.width;
  edit_cursor_ = {area_.column + 1, row};
  for (const std::u16string& line : WrapTextToWidth(ShownText(), room)) {
    if (row >= area_.last_row()) break;
    DrawText({area_.column + 1, row}, line, attribute());
    edit_cursor_ = {area_.column + static_cast<int>(line.size()), row++};
  }
  return Status::kSuccess;
}

Status PopupEditControl::HandleObjectAction(ActionRecord& action) {
  if (!action.key() && !action.pointer()) return Status::kUnsupported;
  switch (CodeOf(action)) {
    case ACTION_LEFT:
    case ACTION_RIGHT:
    case ACTION_UP:
    case ACTION_DOWN:
    case ACTION_NEXT:
      break;
    case ACTION_SELECT:
      Confirm();
      break;
    case ACTION_BACKSPACE:
      Erase();
      break;
    case ACTION_ESCAPE:
      Cancel();
      break;
    default:
      if (action.key()) Type(*action.key());
  }
  Ignore(Draw(), "a box that cannot be drawn still answers its keys");
  return Status::kSuccess;
}

bool PopupEditControl::Accepts(char16_t character) const {
  return hidden_ ? IsPrintableAscii(character) : character != 0 && character != efi::kCharEnter;
}

void PopupEditControl::SetMaximumLength(uint16_t length) {
  WipeTexts();
  text_.resize(length + 1);
  text_before_change_.resize(length + 1);
}

std::u16string PopupEditControl::ShownText() const {
  return hidden_ ? std::u16string(text().size(), kEchoCharacter) : std::u16string{text()};
}

// A box that would be wider than the screen allows gets more rows instead.
void PopupEditControl::ChooseSize() {
  const int wanted_width = std::max(CellsOf(title()), max_length()) + kPopupPadding;
  const int width = std::min(wanted_width, FallbackWidth());
  const int further_title_rows = (wanted_width - 1) / width;
  const int input_rows = max_length() / width + 1;
  SetDimensions(width, further_title_rows + input_rows + kFrameCells);
}

// A click beside the box cancels it.
engine::ActionCode PopupEditControl::CodeOf(const ActionRecord& action) const {
  const auto code = action.code();
  const bool is_click = action.pointer() && (code == ACTION_SELECT || code == ACTION_POINTER_2);
  return is_click && !Contains(area_, *action.pointer()) ? ACTION_ESCAPE : code;
}

void PopupEditControl::BeginChange() {
  if (!std::exchange(editing_, true)) std::ranges::copy(text_, text_before_change_.begin());
}

void PopupEditControl::Type(const efi::KeyRecord& key) {
  const char16_t character = key.key.character;
  if (!Accepts(character) && (IsLockKey(key) || IsEmptyKey(key))) return;
  if (!Accepts(character) || full()) return engine::InvokeHook(engine::HOOK_INPUT_REJECTED);
  BeginChange();
  text_[text().size()] = character;
}

void PopupEditControl::Erase() {
  if (text().empty()) return;
  BeginChange();
  text_[text().size() - 1] = 0;
}

void PopupEditControl::Confirm() {
  Report({.kind = CALLBACK_KIND_VALUE,
          .variable_index = record_.variable_index,
          .offset = static_cast<uint32_t>(engine::GetQuestionVarOffset(record_)),
          .size = static_cast<uint32_t>(engine::GetQuestionStorageWidth(record_.question())),
          .value = std::as_bytes(std::span{text_})});
  editing_ = false;
}

void PopupEditControl::Cancel() {
  if (std::exchange(editing_, false)) std::ranges::copy(text_before_change_, text_.begin());
  ReportCancellation();
}

void PopupEditControl::WipeTexts() {
  Wipe(std::as_writable_bytes(std::span{text_}));
  Wipe(std::as_writable_bytes(std::span{text_before_change_}));
}

}  // namespace velk::textui
