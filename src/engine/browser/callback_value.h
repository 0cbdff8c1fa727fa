// A control's value in the form in which its driver's callback takes it and hands it back.
#pragma once

#include <optional>

#include "base/secret.h"
#include "engine/forms/records.h"
#include "engine/variables/value_place.h"

namespace velk::engine {

// A text travels as a new string of the driver's package list, which is emptied again when this object dies.
class CallbackValue {
 public:
  CallbackValue(const ControlRecord& control, std::optional<ValuePlace> place);
  CallbackValue(const CallbackValue&) = delete;
  CallbackValue& operator=(const CallbackValue&) = delete;
  ~CallbackValue();

  // One of the two loads comes first. This one gives all zeros, which are never stored.
  Status LoadUndefined();

  // Takes the cached value; for a password, `typed_text` in its place unless that is empty.
  Status Load(SecretBuffer typed_text);

  // Writes the value, as the driver has left it, into the cache.
  Status Store() const;

  ifr::ValueType type() const { return type_; }
  void* data() { return value_.data(); }

 private:
  Status LoadText();
  Status StoreText() const;
  Status StoreEncodedPassword(std::u16string_view text) const;

  const ControlRecord& control_;
  std::optional<ValuePlace> place_;
  ifr::ValueType type_ = ifr::ValueType::kUndefined;
  Buffer value_;
  SecretBuffer text_;
  bool text_was_typed_ = false;
  efi::StringId text_id_ = kNoString;
};

}  // namespace velk::engine
