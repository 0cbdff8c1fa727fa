#include "base/sort.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace velk {
namespace {

// Runs this short are sorted by insertion, which beats merging them.
constexpr size_t kInsertionRun = 12;
// Sorts of up to this many items, such as those made at every frame, keep their places on the stack.
constexpr size_t kPlacesOnStack = 64;

using Before = FunctionRef<bool(size_t, size_t)>;

void InsertionSort(std::span<size_t> places, Before before) {
  for (size_t next = 1; next < places.size(); ++next) {
    const size_t place = places[next];
    size_t to = next;
    for (; to > 0 && before(place, places[to - 1]); --to) places[to] = places[to - 1];
    places[to] = place;
  }
}

// Merges the sorted halves of `places`, split at `middle`, through `spare`, which holds at least the first half.
void Merge(std::span<size_t> places, size_t middle, std::span<size_t> spare, Before before) {
  const std::span<size_t> first = spare.first(middle);
  std::ranges::copy(places.first(middle), first.begin());
  size_t left = 0;
  size_t right = middle;
  size_t to = 0;
  while (left < first.size() && right < places.size()) {
    // An equal from the second half waits for the first half's: that keeps the sort stable.
    places[to++] = before(places[right], first[left]) ? places[right++] : first[left++];
  }
  std::ranges::copy(first.subspan(left), places.begin() + static_cast<ptrdiff_t>(to));
}

void MergeSort(std::span<size_t> places, std::span<size_t> spare, Before before) {
  if (places.size() <= kInsertionRun) {
    InsertionSort(places, before);
    return;
  }
  const size_t middle = places.size() / 2;
  MergeSort(places.first(middle), spare, before);
  MergeSort(places.subspan(middle), spare, before);
  if (before(places[middle], places[middle - 1])) Merge(places, middle, spare, before);
}

}  // namespace

void SortPlacesStably(size_t count, FunctionRef<bool(size_t, size_t)> before,
                      FunctionRef<void(std::span<size_t>)> arrange) {
  std::array<size_t, kPlacesOnStack> places_on_stack;
  std::array<size_t, kPlacesOnStack / 2> spare_on_stack;
  std::vector<size_t> places_on_heap;
  std::vector<size_t> spare_on_heap;
  std::span<size_t> places = std::span(places_on_stack).first(std::min(count, kPlacesOnStack));
  std::span<size_t> spare = spare_on_stack;
  if (count > kPlacesOnStack) {
    places_on_heap.resize(count);
    spare_on_heap.resize(count / 2);
    places = places_on_heap;
    spare = spare_on_heap;
  }
  std::iota(places.begin(), places.end(), size_t{0});
  MergeSort(places, spare, before);
  arrange(places);
}

}  // namespace velk
