// The value beside a prompt, for each type of control that has one.
#pragma once

#include "gui/frontend/forms/control_items.h"

namespace velk::frontend {

// Anything in the row of a control: it is shown, grayed and hidden with the row.
class RowPart : public SetupItemData {
 public:
  explicit RowPart(ControlRow& row) : row_(row) {}

  gui::WidgetState GetItemState() override { return row_.GetItemState(); }
  bool TakesFocus() override { return !control().flags.read_only && SetupItemData::TakesFocus(); }
  bool HasHandler() const override { return true; }
  // A click on a text gives the focus to whatever can be operated in its row.
  void OnFocusRequest() override;

 protected:
  ControlRow& row() const { return row_; }
  engine::ControlRecord& control() const { return row_.control(); }

 private:
  ControlRow& row_;
};

// Appends the value item to the row. Submenus, passwords and actions have none; neither have the types that no widget
// can edit.
void MapControlToItem(SetupItemNode& row, ControlRow& data);

}  // namespace velk::frontend
