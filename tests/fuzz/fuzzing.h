// What the fuzzers share: checks that stop the run, cutting the input into records, comparing pictures, and walking
// every page that the engine has.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "base/byte_reader.h"
#include "engine/expressions/conditions.h"
#include "engine/forms/current_tables.h"
#include "engine/forms/setup_data.h"
#include "engine/options/option_lists.h"
#include "engine/pages/condition_targets.h"
#include "engine/pages/control_values.h"
#include "graphics/bitmap.h"

namespace velk::fuzz {

// A failed check is a finding: the fuzzer stops and keeps the input.
inline void Require(bool holds) {
  if (!holds) __builtin_trap();
}

// Takes the input apart from the front: a byte, a value, or a piece whose length is the next byte.
class Input {
 public:
  explicit Input(Bytes bytes) : rest_(bytes) {}

  bool empty() const { return rest_.empty(); }
  Bytes rest() const { return rest_; }

  uint8_t Byte() {
    if (rest_.empty()) return 0;
    const auto value = std::to_integer<uint8_t>(rest_.front());
    rest_ = rest_.subspan(1);
    return value;
  }

  template <PlainValue T>
  T Value() {
    T value{};
    const size_t size = std::min(sizeof(T), rest_.size());
    std::copy_n(rest_.begin(), size, reinterpret_cast<std::byte*>(&value));
    rest_ = rest_.subspan(size);
    return value;
  }

  Bytes Piece() {
    const size_t size = std::min<size_t>(Byte(), rest_.size());
    const Bytes piece = rest_.first(size);
    rest_ = rest_.subspan(size);
    return piece;
  }

 private:
  Bytes rest_;
};

inline bool SamePixels(const graphics::Bitmap& left, const graphics::Bitmap& right) {
  return left.width() == right.width() && left.height() == right.height() &&
         std::ranges::equal(left.pixels(), right.pixels());
}

// A decoded picture has the size that its file gave, and the same bytes decode to the same pixels again.
template <typename Decode>
void CheckDecodes(Bytes file, std::optional<std::pair<int, int>> size_in_header, Decode decode) {
  const auto first = decode(file);
  if (!first) return;
  Require(size_in_header && first->width() == size_in_header->first && first->height() == size_in_header->second);
  Require(first->pixels().size() == size_t(first->width()) * size_t(first->height()));
  Require(first->pixels().size() < graphics::Bitmap::kPixelLimit);
  const auto second = decode(file);
  Require(second && SamePixels(*first, *second));
}

// Setup data of one empty page and one variable, so that the forms that a fuzzer adds are all there is.
inline void InstallBareSetupData() {
  engine::InstallSetupData(
      {.tables = {{engine::PageRecord{}}, std::deque<engine::VariableRecord>(1), {engine::FormSetRecord{}}}});
}

inline void ExerciseControl(engine::ControlRecord control) {
  engine::GetControlConditionState(control);
  engine::GetQuestionOptionList(control);
  engine::GetConditionTarget(control);
  Ignore(engine::ReadControlValue(control), "the fuzzer looks only for crashes and leaks");
  if (control.type == engine::CONTROL_TYPE_ONE_OF) engine::BuildLanguageOptions(control);
}

// Every page's parent is a page, every control belongs to the page that lists it, and every link leads to a page.
template <typename Pages>
void CheckPages(const Pages& pages) {
  for (size_t index = 0; index < pages.size(); ++index) {
    Require(pages[index].parent_page < pages.size());
    for (const engine::ControlRecord& control : pages[index].controls) {
      Require(control.page_index == index);
      Require(control.target_page < pages.size() || control.target_page == engine::kNoPage);
    }
  }
}

// As showing them would: conditions, option lists and values, on pages that hold together.
inline void ExercisePages() {
  CheckPages(engine::Pages());
  for (const engine::PageRecord& page : engine::Pages()) {
    for (const engine::ControlRecord& control : page.controls) ExerciseControl(control);
  }
}

}  // namespace velk::fuzz
