// Brings rows of the console up to date in few calls, because console output is slow.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "textui/screen/cells.h"
#include "uefi/console.h"

namespace velk::textui {

// Lives for one flush, during which it keeps track of the console's attribute and cursor.
class ConsoleWriter {
 public:
  explicit ConsoleWriter(efi::SimpleTextOutputProtocol& console) : console_(console) {}

  // `shown` is what the row holds now, and is at least as long as `wanted`.
  void WriteRow(int row, std::span<const Cell> wanted, std::span<const Cell> shown);

 private:
  void WritePiece(Position start, std::span<const Cell> cells);

  efi::SimpleTextOutputProtocol& console_;
  Attribute attribute_ = 0;
  std::optional<Position> cursor_;
};

}  // namespace velk::textui
