// What a widget reports to its owner.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <variant>

#include "engine/action_code.h"
#include "uefi/types.h"

namespace velk::gui {

// The owner's key for a widget. An owner must be ready to be called with these two as well.
enum class ActionId : uint64_t { kNone = 0, kNoItem = UINT64_MAX };

// Every `engine::ActionCode` is an event too: ACTION_SELECT for an activation or a new value, ACTION_ESCAPE, and the
// keys that a page or a password box passes on.
enum ItemEvent : uint32_t {
  // From a setup item row: without data a child has taken the focus, with `kRowLostFocus` it has lost it.
  ITEM_EVENT_ROW_FOCUS = 3,
  // Without data the tick of a page; else EDITOR_OPENED or EDITOR_CLOSED.
  ITEM_EVENT_REFRESH = 23,
  ITEM_EVENT_FOCUS_IN = 26,   // With 1.
  ITEM_EVENT_FOCUS_OUT = 27,  // With 0.
  ITEM_EVENT_HOVER_IN = 28,   // With 0.
  ITEM_EVENT_HOVER_OUT = 29,  // With 1.
  // From the setup page, with the `ActionId` of the focused widget.
  ITEM_EVENT_FOCUS = 30,
  ITEM_EVENT_EDITING = 31,
  ITEM_EVENT_FOCUS_REQUEST = 32,
};

inline constexpr int kRowLostFocus = 3;
inline constexpr int EDITOR_OPENED = 3001;
inline constexpr int EDITOR_CLOSED = 3002;

// Goes with a key that is passed on, for the owner to answer in.
struct KeyReply {
  // Tells a page that the owner has used the key.
  bool handled = false;
  // What a password box is about to type. The owner may replace it, or empty it to have nothing typed.
  char16_t character = 0;
};

// Good only during the call.
using EventData = std::variant<std::monostate,
                               int,                        // An index, a switch's new state, or one of the marks above.
                               uint64_t,                   // The number of an edit box.
                               std::u16string_view,        // The text of an edit box.
                               efi::Time,                  //
                               std::span<const uint16_t>,  // Ids in their new order.
                               ActionId, KeyReply*>;

struct WidgetEvent {
  // An `ItemEvent` or an `engine::ActionCode`.
  uint32_t code;
  EventData data;

  bool HasData() const { return !std::holds_alternative<std::monostate>(data); }
  // Null unless the data is of that kind.
  template <typename T>
  const T* Get() const {
    return std::get_if<T>(&data);
  }
};

// May do anything, even remove the widget that calls it.
using OwnerCallback = std::function<void(ActionId id, const WidgetEvent& event)>;

}  // namespace velk::gui
