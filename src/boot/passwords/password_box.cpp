#include "boot/passwords/password_box.h"

#include <algorithm>
#include <string>

#include "base/text.h"
#include "boot/display/display_state.h"
#include "boot/display/post_screen.h"
#include "boot/display/screen.h"
#include "engine/forms/records.h"
#include "engine/hii_strings.h"
#include "engine/hooks.h"
#include "platform/firmware.h"
#include "platform/key_source.h"
#include "textui/screen/drawing.h"
#include "textui/screen/text_layout.h"
#include "textui/screen/text_screen.h"

namespace velk::boot {
namespace {

using textui::Area;
using textui::Position;

constexpr textui::Attribute kBoxColors = 0x1F;
constexpr textui::Attribute kFieldColors = 0x71;

constexpr int kFieldMargins = 4;
constexpr int kTitleMargins = 6;
constexpr int kScreenMargins = 2;
constexpr int kTitleIndent = 2;
constexpr int kRowsBesideField = 2;  // Above and below it: one for a hint, one for the frame.
constexpr int kUsualHeight = 2 * kRowsBesideField + 1;

void ShowRows(int top, int bottom) {
  textui::MarkScreenRowsDirty(std::max(top, 0), bottom);
  textui::FlushScreenBuffer();
}

void ResetKeyboard() {
  if (auto* input = SystemTable().con_in)
    Ignore(input->Reset(input, false), "keys left over from before only reach the next read");
}

efi::InputKey PollForKey() {
  for (;;) {
    if (const auto record = KeySource::OfConsole().Read()) return record->key;
  }
}

void MatchConsoleToScreen(efi::SimpleTextOutputProtocol& console) {
  size_t columns = 0;
  size_t rows = 0;
  if (Failed(console.QueryMode(&console, console.mode->mode, &columns, &rows))) {
    engine::SetScreenSize(engine::kFallbackScreenRows, engine::kFallbackScreenColumns);
  } else if (columns != engine::ScreenColumns() || rows != engine::ScreenRows()) {
    Ignore(textui::SetConsoleTextMode(), "the screen keeps working in the mode that it has");
  }
}

void SwitchToBlankTextScreen() {
  if (auto* control = ConsoleControl())
    Ignore(control->SetMode(control, efi::ConsoleScreenMode::kText),
           "the screen keeps working in the mode that it has");
  if (auto* console = SystemTable().con_out) MatchConsoleToScreen(*console);
  ClearGraphicsScreen();
  textui::ForgetShadow();
  textui::FlushScreenBuffer();
}

// A box that would be wider than the screen grows by rows for its title.
Area PlaceBox(int field_width, int title_width) {
  const int wanted = std::max(field_width + kFieldMargins, title_width + kTitleMargins);
  const int widest = std::max(textui::Columns() - kScreenMargins, 1);
  const int width = std::min(wanted, widest);
  const int title_rows = (wanted + widest - 1) / widest;
  return {(widest - width) / 2, (textui::Rows() - kUsualHeight) / 2, width, title_rows + 2 * kRowsBesideField};
}

Position DrawTextBox(std::u16string_view title, int width) {
  SwitchToBlankTextScreen();
  const Area box = PlaceBox(width, textui::CellsOf(title));
  textui::DrawShadowedBox(box, kBoxColors, {.shadow = false});
  textui::DrawWrappedText(
      {box.column + kTitleIndent, box.row, box.width - kTitleIndent - 1, box.height - 2 * kRowsBesideField}, title,
      textui::kKeepColors);
  ShowRows(box.row, box.last_row());
  return {(textui::Columns() - box.width) / 2 + 1, box.last_row() - kRowsBesideField};
}

void ShowTextMessage(int width, std::u16string_view text, Position place, AfterMessage after) {
  textui::FillTextRect({place.column, place.row, width, 1}, kBoxColors);
  textui::DrawText(place, text, textui::kKeepColors);
  ShowRows(place.row - kRowsBesideField, place.row + kRowsBesideField);
  if (after == AfterMessage::kGoOn) return;
  while (PollForKey().character != efi::kCharEnter) {
  }
  textui::DrawText(place, std::u16string(textui::CellsOf(text), u' '), textui::kKeepColors);
}

class PasswordField {
 public:
  PasswordField(std::span<char16_t> characters, Position place) : characters_(characters), place_(place) {}

  Status Read() {
    for (;;) {
      Show();
      const efi::InputKey key = PollForKey();
      if (key.character == efi::kCharEnter) return Status::kSuccess;
      if (key == efi::InputKey{efi::ScanCode::kEscape, 0}) return Status::kAborted;
      Edit(key);
    }
  }

 private:
  void Edit(efi::InputKey key) {
    const bool printable = IsPrintableAscii(key.character);
    if (key.character == efi::kCharBackspace && length_ > 0) {
      characters_[--length_] = 0;
    } else if (printable && length_ < characters_.size()) {
      characters_[length_++] = key.character;
    } else if (printable || key == efi::InputKey{}) {
      engine::InvokeHook(engine::HOOK_INPUT_REJECTED);
    }
  }

  void Show() const {
    textui::FillTextRect({place_.column, place_.row, static_cast<int>(characters_.size()), 1}, kFieldColors);
    textui::DrawText(place_, std::u16string(length_, u'*'), textui::kKeepColors);
    ShowRows(place_.row, place_.row);
    auto* console = SystemTable().con_out;
    if (!console) return;
    Ignore(console->SetCursorPosition(console, place_.column + std::min(length_, characters_.size() - 1), place_.row),
           "a cursor in the wrong state only looks untidy");
    Ignore(console->EnableCursor(console, true), "a cursor in the wrong state only looks untidy");
  }

  std::span<char16_t> characters_;
  Position place_;
  size_t length_ = 0;
};

Status ReadTextField(std::span<char16_t> characters, Position place) {
  const Status status = PasswordField{characters, place}.Read();
  ResetKeyboard();
  if (Failed(status)) Wipe(std::as_writable_bytes(characters));
  return status;
}

}  // namespace

Position DrawPasswordBox(efi::StringId title, int width) {
  const auto provider = LocatePostScreenProtocol();
  if (!provider) return DrawTextBox(title == engine::kNoString ? u"" : engine::EngineText(title), width);
  size_t column = 0;
  size_t row = 0;
  (*provider)->DrawPasswordBox(title, width, &column, &row);
  return {static_cast<int>(column), static_cast<int>(row)};
}

void ShowPasswordBoxMessage(int width, efi::StringId message, Position place, AfterMessage after) {
  if (const auto provider = LocatePostScreenProtocol()) {
    (*provider)->ShowPasswordBoxMessage(width, message, place.column, place.row, after == AfterMessage::kWaitForEnter);
  } else {
    ShowTextMessage(width, engine::EngineText(message), place, after);
  }
}

Status ReadPasswordKeys(std::span<char16_t> password, Position field) {
  Wipe(std::as_writable_bytes(password));
  const size_t maximum = password.size() - 1;
  const auto provider = LocatePostScreenProtocol();
  if (!provider) return ReadTextField(password.first(maximum), field);
  const Status status = (*provider)->ReadPasswordKeys(password.data(), maximum, field.column, field.row, 0);
  password.back() = 0;
  return status;
}

void SettleKeyboardForPrompt() {
  engine::PollPostKeysHook(nullptr, nullptr);
  ResetKeyboard();
}

}  // namespace velk::boot
