// The buttons of a message box: their labels, their places and the one that is selected.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "textui/screen/cells.h"
#include "uefi/board/startup_services.h"

namespace velk::textui {

class ButtonRow {
 public:
  ButtonRow() = default;
  // `type` is without its alignment. `options` are the labels of a custom box, as strings of the engine.
  ButtonRow(uint8_t type, std::span<const efi::StringId> options);

  // Whether every label shows whole, apart from its neighbours and inside the frame of a box of this width.
  bool Fits(int box_width) const;
  void Draw(Position box_edge, int box_width, Attribute attribute) const;

  void SelectPrevious();
  void SelectNext();
  uint8_t selected() const { return selected_; }

 private:
  // Counted from the box's left edge.
  int ColumnOf(size_t button, int box_width) const;
  std::u16string_view LabelOf(size_t button, int box_width) const;

  bool is_custom_ = false;
  std::vector<std::u16string> labels_;
  uint8_t selected_ = 0;
};

}  // namespace velk::textui
