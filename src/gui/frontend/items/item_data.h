// What an item stands for: the answers to its widget's questions, and what it does about the widget's reports.
#pragma once

#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "gui/widgets/base/widget.h"
#include "gui/widgets/base/widget_type.h"

namespace velk::frontend {

class SetupItemNode;

struct ItemValue {
  static ItemValue Of(gui::ValueType type, Bytes bytes) { return {type, {bytes.begin(), bytes.end()}}; }
  static ItemValue Text(std::u16string_view text);
  // The chosen entry of a list.
  static ItemValue Index(size_t index) { return Of(gui::VALUE_STRING_2, BytesOf(static_cast<uint16_t>(index))); }

  friend bool operator==(const ItemValue&, const ItemValue&) = default;

  gui::ValueType type = gui::VALUE_NONE;
  std::vector<std::byte> bytes;
};

// The defaults are those of a container or a decoration.
class SetupItemData {
 public:
  SetupItemData() = default;
  SetupItemData(const SetupItemData&) = delete;
  SetupItemData& operator=(const SetupItemData&) = delete;
  virtual ~SetupItemData() = default;

  // Not yet in a constructor.
  SetupItemNode& node() const { return *node_; }

  // These are asked again at every refresh; the widget hears only of what has changed.
  virtual gui::ValueRecord BuildItemOptionList() { return {}; }
  virtual ItemValue GetItemValueText() { return {}; }
  virtual gui::WidgetState GetItemState() { return gui::WidgetState::kNormal; }
  // By default, whether the widget is one that can be operated.
  virtual bool TakesFocus();

  // Whether the widget reports to the item at all. A page that does not leaves its keys to the page around it.
  virtual bool HasHandler() const { return false; }
  // Of a root: whether the on-screen keyboard makes way for as long as this tree is shown.
  virtual bool PutsKeyboardAway() const { return false; }
  // An activation, or a new value.
  virtual void OnSelect(const gui::WidgetEvent& /*event*/) {}
  virtual void OnEscape() {}
  // A key that no widget used, or one that a password box is about to type. By default, the setup hot keys get it.
  virtual void OnKey(engine::ActionCode action, gui::KeyReply& reply);
  virtual void OnTick() {}
  virtual void OnHover(bool /*entered*/) {}
  // Of a button that says so: it has taken, or lost, the focus.
  virtual void OnFocusMove(bool /*gained*/) {}
  // Of a row: one of its children has taken, or lost, the focus.
  virtual void OnRowFocus(bool /*gained*/) {}
  // Of a text: it was clicked.
  virtual void OnFocusRequest() {}
  // Of an edit box: the user has begun to change its entry.
  virtual void OnEditing() {}

 private:
  friend class SetupItemNode;

  SetupItemNode* node_ = nullptr;
};

}  // namespace velk::frontend
