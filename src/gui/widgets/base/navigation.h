// What containers have in common in following the focus and in moving it.
#pragma once

#include <cstdint>
#include <optional>

#include "gui/framework/views/view.h"

namespace velk::gui {

// Between the navigation keys and the notifications that stand for them.
std::optional<NotifyCode> NotificationForKey(engine::ActionCode action);
std::optional<engine::ActionCode> KeyOfNotification(NotifyCode code);

// For NOTIFY_FOCUS_IN: the view that has the focus becomes the host's focus child, and the host passes for the focused
// view with its own container.
void RecordFocusChain(CView& host);

enum class Direction : uint8_t { kBackward, kForward };

// The nearest view that can take the focus in or below the siblings on that side of the host's focus child; and the
// same from the far end of those siblings. Null, too, while the host has no focus child.
CView* FindBesideFocus(const CView& host, Direction direction);
CView* FindFromFarEnd(const CView& host, Direction direction);

// Gives the focus to the first of these two, or with `wrap` to the second. Returns whether there was one.
bool MoveFocus(const CView& host, Direction direction, bool wrap);

// For NOTIFY_KEY_NEXT in a group of controls: the focus goes to the next one, and from the last the key is passed on to
// the host's container. Then the host forgets where the focus was, so that Tab comes back in at the first control.
void StepWithTab(CView& host);

// For NOTIFY_LAYOUT_CHANGED: undoes the raising of `host` above its siblings, and tells their container.
void RestoreSiblingOrder(CView& host);

}  // namespace velk::gui
