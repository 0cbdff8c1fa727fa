#include "simulator/text_console.h"

#include <algorithm>

#include "simulator/handles.h"

namespace velk::sim {
namespace {

using Protocol = efi::SimpleTextOutputProtocol;

}  // namespace

TextConsole::TextConsole(efi::SystemTable& system_table)
    : protocol_{kMethod<Protocol, &TextConsole::Reset>,        kMethod<Protocol, &TextConsole::OutputString>,
                kMethod<Protocol, &TextConsole::TestString>,   kMethod<Protocol, &TextConsole::QueryMode>,
                kMethod<Protocol, &TextConsole::SetMode>,      kMethod<Protocol, &TextConsole::SetAttribute>,
                kMethod<Protocol, &TextConsole::ClearScreen>,  kMethod<Protocol, &TextConsole::SetCursorPosition>,
                kMethod<Protocol, &TextConsole::EnableCursor>, &mode_},
      handle_(Handles::Current().Install(protocol_)) {
  SetModes({{80, 25}, {0, 0}, {100, 31}, {128, 40}});
  system_table.console_out_handle = system_table.standard_error_handle = handle_;
  system_table.con_out = system_table.std_err = &protocol_;
}

void TextConsole::SetModes(std::vector<Size> modes) {
  modes_ = std::move(modes);
  mode_ = {.max_mode = static_cast<int32_t>(modes_.size()), .attribute = kDefaultAttribute};
  cells_.assign(size().columns * size().rows, {});
}

std::u16string TextConsole::Row(size_t row) const {
  std::u16string text;
  for (size_t column = 0; column < size().columns; ++column) text += At(column, row).character;
  std::erase(text, 0);
  return text;
}

std::u16string TextConsole::Text() const {
  std::u16string text;
  for (size_t row = 0; row < size().rows; ++row) text += Row(row) + u'\n';
  return text;
}

Status TextConsole::Reset(efi::Boolean) {
  mode_.attribute = kDefaultAttribute;
  return SetMode(0);
}

Status TextConsole::OutputString(const char16_t* text) {
  for (const char16_t character : output.emplace_back(text)) Print(character);
  return Status::kSuccess;
}

Status TextConsole::TestString(const char16_t*) { return Status::kSuccess; }

Status TextConsole::QueryMode(size_t mode, size_t* columns, size_t* rows) {
  if (query_mode_failure.FailsNow()) return Status::kDeviceError;
  if (!Supports(mode)) return Status::kUnsupported;
  *columns = modes_[mode].columns;
  *rows = modes_[mode].rows;
  return Status::kSuccess;
}

Status TextConsole::SetMode(size_t mode) {
  if (set_mode_failure.FailsNow()) return Status::kDeviceError;
  if (!Supports(mode)) return Status::kUnsupported;
  mode_.mode = static_cast<int32_t>(mode);
  return ClearScreen();
}

Status TextConsole::SetAttribute(size_t attribute) {
  if (attribute > INT8_MAX) return Status::kUnsupported;
  mode_.attribute = static_cast<int32_t>(attribute);
  return Status::kSuccess;
}

Status TextConsole::ClearScreen() {
  ++clear_count;
  cells_.assign(size().columns * size().rows, {.attribute = static_cast<uint8_t>(mode_.attribute)});
  return SetCursorPosition(0, 0);
}

Status TextConsole::SetCursorPosition(size_t column, size_t row) {
  if (column >= size().columns || row >= size().rows) return Status::kUnsupported;
  mode_.cursor_column = static_cast<int32_t>(column);
  mode_.cursor_row = static_cast<int32_t>(row);
  return Status::kSuccess;
}

Status TextConsole::EnableCursor(efi::Boolean visible) {
  mode_.cursor_visible = visible;
  return Status::kSuccess;
}

void TextConsole::Print(char16_t character) {
  if (character == u'\r') {
    mode_.cursor_column = 0;
  } else if (character == u'\n') {
    LineFeed();
  } else if (character == efi::kCharBackspace) {
    mode_.cursor_column = std::max(mode_.cursor_column - 1, 0);
  } else if (character != efi::kNarrowCharacters && character != efi::kWideCharacters) {
    PutCell(character);
    if (IsWideCharacter(character)) PutCell(0);
  }
}

void TextConsole::PutCell(char16_t character) {
  cells_[mode_.cursor_row * size().columns + mode_.cursor_column] = {character, static_cast<uint8_t>(mode_.attribute)};
  if (std::cmp_less(++mode_.cursor_column, size().columns)) return;
  mode_.cursor_column = 0;
  LineFeed();
}

void TextConsole::LineFeed() {
  if (std::cmp_less(mode_.cursor_row + 1, size().rows)) {
    ++mode_.cursor_row;
  } else {
    const auto freed = std::shift_left(cells_.begin(), cells_.end(), static_cast<ptrdiff_t>(size().columns));
    std::fill(freed, cells_.end(), Cell{.attribute = static_cast<uint8_t>(mode_.attribute)});
  }
}

}  // namespace velk::sim
