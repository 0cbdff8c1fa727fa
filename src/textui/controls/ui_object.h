// The base of every object of the text interface: it draws itself, takes actions and reports to its owner.
#pragma once

#include <functional>

#include "base/bytes.h"
#include "textui/input_action.h"
#include "textui/screen/text_state.h"

namespace velk::textui {

enum CallbackKind : uint32_t {
  CALLBACK_KIND_SELECT = 1,
  CALLBACK_KIND_VALUE = 2,
  CALLBACK_KIND_ANSWER = 3,
  CALLBACK_KIND_PASSWORD = 7,
  CALLBACK_KIND_PAGE_SWITCH = 8,
  CALLBACK_KIND_ACTIVATED = 9,  // A submenu has led to its page: the board's action for it follows.
};

// What a control reports. It is valid for the length of the callback.
struct ControlCallbackRecord {
  CallbackKind kind;
  uint32_t index = 0;  // Of the page, the button or the list item.

  // Of a new value or password: where it belongs, and its bytes.
  uint32_t variable_index = 0;
  uint32_t offset = 0;
  uint32_t size = 0;
  Bytes value;
};

class UiObject;

// The operations of a class that a hook may replace: one writable table for each class that has one, which every
// object of the class points to. Every call of these goes through the table. A slot starts as the class's own
// operation, `DrawObject` or `HandleObjectAction`.
struct ObjectMethods {
  Status (*draw)(UiObject& object);
  Status (*handle_action)(UiObject& object, ActionRecord& action);
};

class UiObject {
 public:
  // A null record is a cancellation.
  using Callback = std::function<void(UiObject& object, const ControlCallbackRecord* record)>;

  UiObject() = default;
  UiObject(const UiObject&) = delete;
  UiObject& operator=(const UiObject&) = delete;
  virtual ~UiObject() = default;

  // Draws into the working buffer and marks its rows as dirty.
  Status Draw() { return methods_->draw(*this); }
  // kUnsupported for an action that is not for this object.
  Status HandleAction(ActionRecord& action) { return methods_->handle_action(*this, action); }

  void SetCallback(Callback callback) { callback_ = std::move(callback); }

  // The table of the class `Class`, which lasts as long as the text state in use: the driver's, or a test's own.
  template <typename Class>
  static ObjectMethods& MethodsOf() {
    return TextScreenState().Get<MethodsOfClass<Class>>().methods;
  }

 protected:
  // Each class whose operations may be replaced points its objects to its own table.
  template <typename Class>
  void UseMethodsOf() {
    methods_ = &MethodsOf<Class>();
  }

  virtual Status DrawObject() { return Status::kSuccess; }
  virtual Status HandleObjectAction(ActionRecord& /*action*/) { return Status::kUnsupported; }

  void Report(const ControlCallbackRecord& record) {
    if (callback_) callback_(*this, &record);
  }
  void ReportCancellation() {
    if (callback_) callback_(*this, nullptr);
  }

 private:
  static Status OwnDraw(UiObject& object) { return object.DrawObject(); }
  static Status OwnHandleAction(UiObject& object, ActionRecord& action) { return object.HandleObjectAction(action); }
  static constexpr ObjectMethods kOwnMethods{.draw = OwnDraw, .handle_action = OwnHandleAction};
  template <typename Class>
  struct MethodsOfClass {
    ObjectMethods methods = kOwnMethods;
  };

  const ObjectMethods* methods_ = &kOwnMethods;
  Callback callback_;
};

}  // namespace velk::textui
