#include "gui/widgets/controls/number_range.h"

#include <algorithm>

namespace velk::gui {

uint64_t NumberRange::Rank(uint64_t number) const {
  constexpr uint64_t kSignBit = uint64_t{1} << 63;
  return IsSignedType(type_) ? number ^ kSignBit : number;
}

bool NumberRange::Contains(uint64_t number) const {
  return Rank(limits_.minimum) <= Rank(number) && Rank(number) <= Rank(limits_.maximum);
}

uint64_t NumberRange::Snap(uint64_t number) const {
  return limits_.step == 0 ? number : number - (number - limits_.minimum) % limits_.step;
}

uint64_t NumberRange::StepUp(uint64_t number) const {
  const bool has_room = Rank(number) <= Rank(limits_.maximum) && limits_.maximum - number >= limits_.step;
  return has_room ? number + limits_.step : number;
}

uint64_t NumberRange::StepDown(uint64_t number) const {
  const bool has_room = Rank(number) >= Rank(limits_.minimum) && number - limits_.minimum >= limits_.step;
  return has_room ? number - limits_.step : number;
}

TextLimits NumberRange::Lengths() const {
  const size_t of_minimum = CountValueDigits(limits_.minimum, type_, limits_.display);
  const size_t of_maximum = CountValueDigits(limits_.maximum, type_, limits_.display);
  const bool starts_negative = Rank(limits_.minimum) < Rank(0);
  return {starts_negative ? 0 : of_minimum, std::max({of_minimum, of_maximum, size_t{1}})};
}

}  // namespace velk::gui
