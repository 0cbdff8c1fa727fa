// The base of every object of the text interface: it draws itself, takes actions and reports to its owner.
#pragma once

#include <functional>

#include "base/bytes.h"
#include "textui/input_action.h"

namespace velk::textui {

enum CallbackKind : uint32_t {
  CALLBACK_KIND_SELECT = 1,
  CALLBACK_KIND_VALUE = 2,
  CALLBACK_KIND_ANSWER = 3,
  CALLBACK_KIND_PASSWORD = 7,
  CALLBACK_KIND_PAGE_SWITCH = 8,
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

class UiObject {
 public:
  // A null record is a cancellation.
  using Callback = std::function<void(UiObject& object, const ControlCallbackRecord* record)>;

  UiObject() = default;
  UiObject(const UiObject&) = delete;
  UiObject& operator=(const UiObject&) = delete;
  virtual ~UiObject() = default;

  // Draws into the working buffer and marks its rows as dirty.
  virtual Status Draw() { return Status::kSuccess; }
  // kUnsupported for an action that is not for this object.
  virtual Status HandleAction(ActionRecord& /*action*/) { return Status::kUnsupported; }

  void SetCallback(Callback callback) { callback_ = std::move(callback); }

 protected:
  void Report(const ControlCallbackRecord& record) {
    if (callback_) callback_(*this, &record);
  }
  void ReportCancellation() {
    if (callback_) callback_(*this, nullptr);
  }

 private:
  Callback callback_;
};

}  // namespace velk::textui
