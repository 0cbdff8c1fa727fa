// A controller that writes down what it is told, and can be made to act on it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gui/framework/loop/gui_context.h"
#include "gui/framework/views/view.h"

namespace velk::gui {

// Entries such as "A click".
using EventLog = std::vector<std::string>;

// Focusable, and a target for the pointer. It uses no key.
class Probe final : public CViewController {
 public:
  Probe(CView& parent, std::string name, EventLog& log, graphics::IntRect bounds = {})
      : CViewController{parent}, name_{std::move(name)}, log_{log} {
    GetView().SetPosition(bounds.left, bounds.top);
    GetView().SetSize(bounds.width(), bounds.height());
    GetView().SetAcceptsPointer(true);
    GetGuiContext().AddFocusable(&GetView(), true);
  }

  void OnPointerDown(const PointerEvent&) override { Note("down"); }
  void OnPointerUp(const PointerEvent&) override { Note("up"); }
  void OnPointerUpElsewhere(const PointerEvent&) override { Note("elsewhere"); }
  void OnClick(const PointerEvent&) override { Note("click"); }
  void OnDrag(const PointerEvent&) override { Note("drag"); }
  void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
  void OnPointerLeave(const PointerEvent&) override { Note("leave"); }
  void OnFocusIn() override { Note("in"); }
  void OnFocusOut() override { Note("out"); }
  void OnTimer(uint32_t) override { Note("timer"); }
  bool HandleEvent(engine::ActionCode) override {
    Note("key");
    return false;
  }

  std::map<std::string, std::function<void()>> reactions;

 private:
  // Uses the object after the reaction, as a real handler would.
  void Note(const std::string& event) {
    log_.push_back(name_ + " " + event);
    if (reactions.contains(event)) reactions[event]();
    GetView().SetId(GetView().GetId() + 1);
  }

  std::string name_;
  EventLog& log_;
};

}  // namespace velk::gui
