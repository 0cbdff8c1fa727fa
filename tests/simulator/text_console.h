// The console's output side, as a grid of cells.
#pragma once

#include <string>
#include <vector>

#include "simulator/device.h"
#include "uefi/system_table.h"

namespace velk::sim {

// Whether the simulated font gives `character` two cells.
constexpr bool IsWideCharacter(char16_t character) {
  constexpr char16_t kFirstWide = 0x2E80;
  constexpr char16_t kLastWide = 0xFF60;
  return character >= kFirstWide && character <= kLastWide;
}

class TextConsole : public Device<TextConsole> {
 public:
  struct Size {
    size_t columns;
    size_t rows;
  };
  struct Cell {
    char16_t character = u' ';  // 0 in the right half of a wide character.
    uint8_t attribute = kDefaultAttribute;

    friend bool operator==(const Cell&, const Cell&) = default;
  };

  static constexpr uint8_t kDefaultAttribute = 0x07;

  explicit TextConsole(efi::SystemTable& system_table);

  // Starts over in mode 0 with these modes; one of 0 columns is listed but not supported.
  void SetModes(std::vector<Size> modes);

  Size size() const { return modes_[mode_.mode]; }
  const std::vector<Cell>& cells() const { return cells_; }
  const Cell& At(size_t column, size_t row) const { return cells_.at(row * size().columns + column); }
  std::u16string Row(size_t row) const;
  // All rows, each ended by a line feed.
  std::u16string Text() const;
  bool Shows(std::u16string_view text) const { return Text().contains(text); }

  efi::Handle handle() const { return handle_; }

  // The argument of every OutputString call so far.
  std::vector<std::u16string> output;
  size_t clear_count = 0;
  FailurePlan query_mode_failure;
  FailurePlan set_mode_failure;

 private:
  Status Reset(efi::Boolean extended);
  Status OutputString(const char16_t* text);
  Status TestString(const char16_t* text);
  Status QueryMode(size_t mode, size_t* columns, size_t* rows);
  Status SetMode(size_t mode);
  Status SetAttribute(size_t attribute);
  Status ClearScreen();
  Status SetCursorPosition(size_t column, size_t row);
  Status EnableCursor(efi::Boolean visible);

  bool Supports(size_t mode) const { return mode < modes_.size() && modes_[mode].columns != 0; }
  void Print(char16_t character);
  void PutCell(char16_t character);
  void LineFeed();

  efi::SimpleTextOutputProtocol protocol_{};
  efi::SimpleTextOutputMode mode_{};
  efi::Handle handle_;
  std::vector<Size> modes_;
  std::vector<Cell> cells_;
};

}  // namespace velk::sim
