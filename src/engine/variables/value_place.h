// Where in the variables a control keeps its value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "base/buffer.h"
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

// One of the control's defaults as `width` stored bytes. That of a string question is a string id and becomes its text.
Result<Buffer> StoredFormOfDefault(const ControlRecord& control, Bytes value, size_t width);

}  // namespace velk::engine
