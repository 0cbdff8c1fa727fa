// The row of a control, and its prompt and its value.
#pragma once

#include "engine/forms/records.h"
#include "gui/frontend/forms/control_list.h"
#include "gui/frontend/items/item_node.h"

namespace velk::frontend {

// By which the page's attribute table gives these items their looks.
enum ControlNode : NodeId {
  kControlRow = 0x10000,
  kPassiveRow,  // Of a subtitle, a text, a date or a time.
  kLinkRow,
  kLinkArrow,
  kPrompt,
  kPromptBeforeReadouts,
  kTimingReadout,
  kVoltageReadout,
  kButtonPrompt,
  kLinkPrompt,
  kLinkPromptBeforeValue,
  kSubtitlePrompt,
  kSubtitleBeforeHeadings,
  kSeparator,
  kTextValue,
  kOneOfValue,
  kCheckboxValue,
  kEditValue,
  kDateValue,
  kTimeValue,
};

// The data of a row. Its prompt and its value show the row's control, so rebinding the row rebinds them.
class ControlRow final : public SetupItemData {
 public:
  explicit ControlRow(ShownControl shown);

  // Null for any other item.
  static ControlRow* Of(const SetupItemNode& node);

  ShownControl& shown() { return shown_; }
  engine::ControlRecord& control() { return shown_.control; }

  gui::WidgetState GetItemState() override;
  bool HasHandler() const override { return true; }
  void OnRowFocus(bool gained) override;

  // Counts one tick of the page, and tells whether the control was due and has been read again.
  bool TickItemRefresh();

 private:
  ShownControl shown_;
  uint8_t ticks_left_;
};

// A status that the control only shows, or a live reading: its option is text, and its row passive.
bool ShowsOptionAsText(const engine::ControlRecord& control);

// Appends the row with everything in it.
SetupItemNode& BuildControlRow(SetupItemNode& form, ShownControl shown);

}  // namespace velk::frontend
