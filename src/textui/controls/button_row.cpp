#include "textui/controls/button_row.h"

#include "engine/hii_strings.h"
#include "resources/string_ids.h"
#include "textui/screen/drawing.h"
#include "textui/screen/text_layout.h"

namespace velk::textui {
namespace {

constexpr int kMaxLabelCells = 10;

std::vector<efi::StringId> LabelIds(uint8_t type, std::span<const efi::StringId> options) {
  switch (type) {
    case efi::MSGBOX_TYPE_NONE:
    case efi::MSGBOX_TYPE_PROGRESS:
      return {};
    case efi::MSGBOX_TYPE_OK_CANCEL:
      return {strings::kOk, strings::kCancel};
    case efi::MSGBOX_TYPE_YES_NO:
      return {strings::kYes, strings::kNo};
    case efi::MSGBOX_TYPE_CUSTOM:
      return {options.begin(), options.end()};
    default:
      return {strings::kOk};
  }
}

std::u16string FitButtonLabel(std::u16string_view label) { return std::u16string{CutToWidth(label, kMaxLabelCells)}; }

}  // namespace

ButtonRow::ButtonRow(uint8_t type, std::span<const efi::StringId> options)
    : is_custom_(type == efi::MSGBOX_TYPE_CUSTOM) {
  for (const efi::StringId id : LabelIds(type, options)) labels_.push_back(FitButtonLabel(engine::EngineText(id)));
}

bool ButtonRow::Fits(int box_width) const {
  int previous_end = 0;
  for (size_t button = 0; button < labels_.size(); ++button) {
    const int column = ColumnOf(button, box_width);
    if (column <= previous_end || LabelOf(button, box_width) != labels_[button]) return false;
    previous_end = column + CellsOf(labels_[button]);
  }
  return previous_end < box_width;
}

// A label that is missing ends the row.
void ButtonRow::Draw(Position box_edge, int box_width, Attribute attribute) const {
  for (size_t button = 0; button < labels_.size() && !labels_[button].empty(); ++button) {
    const Position start{box_edge.column + ColumnOf(button, box_width), box_edge.row};
    DrawText(start, LabelOf(button, box_width), button == selected_ ? kWhite : attribute);
  }
}

void ButtonRow::SelectPrevious() {
  if (selected_ > 0) --selected_;
}

void ButtonRow::SelectNext() {
  if (selected_ + 1U < labels_.size()) ++selected_;
}

// Options are centred in equal slots. A single button starts in the middle, and two start just before the thirds.
int ButtonRow::ColumnOf(size_t button, int box_width) const {
  constexpr int kLead = 2;
  const int index = static_cast<int>(button);
  const int count = static_cast<int>(labels_.size());
  if (!is_custom_) return count == 1 ? box_width / 2 : (index + 1) * (box_width / 3) - kLead;
  const int slot = box_width / count;
  return slot * index + (slot - CellsOf(LabelOf(button, box_width))) / 2;
}

std::u16string_view ButtonRow::LabelOf(size_t button, int box_width) const {
  return is_custom_ ? CutToWidth(labels_[button], box_width / static_cast<int>(labels_.size())) : labels_[button];
}

}  // namespace velk::textui
