// Where in the variables a control keeps its value, and that value as the cache has it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "base/buffer.h"
#include "base/status.h"
#include "engine/forms/records.h"

namespace velk::engine {

struct ValuePlace {
  uint32_t variable;
  size_t offset;
  size_t width;
};

// None for a control that keeps no value in a variable. An ordered list takes up all its containers.
std::optional<ValuePlace> PlaceOfValue(const ControlRecord& control);

// The part of that place which a default fills; for an ordered list, only as much as its default has.
std::optional<ValuePlace> PlaceOfDefault(const ControlRecord& control);

// A default in the form in which it is stored. Most are so already, and are only looked at where they are.
class StoredDefault {
 public:
  explicit StoredDefault(Bytes as_it_is) : bytes_{as_it_is} {}
  explicit StoredDefault(Buffer made) : made_{std::move(made)}, bytes_{made_} {}
  StoredDefault(StoredDefault&& other) noexcept : made_{std::move(other.made_)}, bytes_{other.bytes_} {
    if (!made_.empty()) bytes_ = made_;
  }

  operator Bytes() const { return bytes_; }

 private:
  Buffer made_;
  Bytes bytes_;
};

// One of the control's defaults as `width` stored bytes, which `value` must outlive. That of a string question is a
// string id and becomes its text.
Result<StoredDefault> StoredFormOfDefault(const ControlRecord& control, Bytes value, size_t width);

// 0 for a name/value question, which has a variable to itself, and for anything that is no question.
size_t GetQuestionVarOffset(const ControlRecord& control);
// For an ordered list, its number of containers.
size_t GetControlValueWidth(const ControlRecord& control);

// The cached value as a number: its first eight bytes at most.
Result<uint64_t> ReadControlNumber(const ControlRecord& control);
Status WriteControlNumber(const ControlRecord& control, uint64_t number);
// The cached value of a string question.
Result<std::u16string> ReadControlText(const ControlRecord& control);

}  // namespace velk::engine
