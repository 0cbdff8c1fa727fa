// The numbers that a numeric question allows. No operation overflows, even at the ends of the 64-bit range.
#pragma once

#include "gui/widgets/base/values.h"

namespace velk::gui {

class NumberRange {
 public:
  NumberRange(const NumericLimits& limits, ValueType type) : limits_{limits}, type_{type} {}

  bool Contains(uint64_t number) const;
  // Down to the grid of steps that starts at the minimum. `number` lies in the range.
  uint64_t Snap(uint64_t number) const;
  // One step on, unless that would pass the limit.
  uint64_t StepUp(uint64_t number) const;
  uint64_t StepDown(uint64_t number) const;

  // Of the text of an entry.
  TextLimits Lengths() const;

 private:
  // Orders signed numbers as unsigned ones, and keeps their distances.
  uint64_t Rank(uint64_t number) const;

  NumericLimits limits_;
  ValueType type_;
};

}  // namespace velk::gui
