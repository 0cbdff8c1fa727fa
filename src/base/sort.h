// One stable sort for every kind of item, so that the images carry its code once.
#pragma once

#include <cstddef>
#include <span>
#include <utility>

#include "base/function_ref.h"

namespace velk {

// Sorts the places 0 to count - 1, numbers that stand for items, so that none comes after one that `before` puts behind
// it, while equals keep their order; then hands them to `arrange`. Takes n log n comparisons, and no memory for a few
// dozen items.
void SortPlacesStably(size_t count, FunctionRef<bool(size_t, size_t)> before,
                      FunctionRef<void(std::span<size_t>)> arrange);

// Moves each item to where `places` names it: the item at places[i] goes to i. Each place is named once, and `places`
// ends up as 0, 1, 2, ...
template <typename T>
void MoveToPlaces(std::span<T> items, std::span<size_t> places) {
  for (size_t start = 0; start < places.size(); ++start) {
    if (places[start] == start) continue;
    T held = std::move(items[start]);
    size_t to = start;
    for (size_t from = places[to]; from != start; from = places[to]) {
      items[to] = std::move(items[from]);
      places[to] = to;
      to = from;
    }
    items[to] = std::move(held);
    places[to] = to;
  }
}

// Sorts `items` by `before`, a strict weak order, keeping equals in the order that they had. Only the moves of the
// items are made for each type; the sorting itself is shared.
template <typename T, typename Before>
void SortStably(std::span<T> items, const Before& before) {
  SortPlacesStably(
      items.size(),
      [&](size_t left, size_t right) { return before(std::as_const(items[left]), std::as_const(items[right])); },
      [&](std::span<size_t> places) { MoveToPlaces(items, places); });
}

template <typename Range, typename Before>
void SortStably(Range& items, const Before& before) {
  SortStably(std::span(items), before);
}

// In rising order of what `key` gives for each item.
template <typename Range, typename Key>
void SortStablyBy(Range&& items, const Key& key) {
  SortStably(items, [&](const auto& left, const auto& right) { return key(left) < key(right); });
}

}  // namespace velk
