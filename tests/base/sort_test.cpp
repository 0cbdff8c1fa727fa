#include "base/sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace velk {
namespace {

struct Entry {
  int key;
  int arrival;

  friend bool operator==(const Entry&, const Entry&) = default;
};

std::vector<Entry> RandomEntries(size_t count, int distinct_keys, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> key(0, distinct_keys - 1);
  std::vector<Entry> entries;
  for (size_t i = 0; i < count; ++i) entries.push_back({key(random), static_cast<int>(i)});
  return entries;
}

// Around the lengths at which the sort changes its way: insertion runs, the places on the stack, and merges.
TEST(SortStably, AgreesWithTheLibrarysStableSortAtEveryLength) {
  const struct {
    size_t count;
    int distinct_keys;
  } cases[] = {{0, 1},  {1, 1},  {2, 2},   {12, 3},    {13, 3},       {25, 1000},
               {64, 4}, {65, 4}, {200, 2}, {5000, 50}, {5000, 100000}};
  for (const auto& each : cases) {
    for (const unsigned seed : {1u, 2u, 3u}) {
      std::vector<Entry> entries = RandomEntries(each.count, each.distinct_keys, seed);
      std::vector<Entry> expected = entries;
      std::ranges::stable_sort(expected, {}, &Entry::key);
      SortStablyBy(entries, [](const Entry& entry) { return entry.key; });
      EXPECT_EQ(entries, expected) << each.count << " entries of " << each.distinct_keys << " keys, seed " << seed;
    }
  }
}

TEST(SortStably, HandlesRunsThatAreAlreadyInOrderOrReversed) {
  for (const size_t count : {30u, 100u, 1000u}) {
    std::vector<int> rising(count);
    for (size_t i = 0; i < count; ++i) rising[i] = static_cast<int>(i);
    std::vector<int> falling(rising.rbegin(), rising.rend());
    std::vector<int> sorted = rising;
    SortStably(sorted, std::less{});
    EXPECT_EQ(sorted, rising);
    SortStably(falling, std::less{});
    EXPECT_EQ(falling, rising);
    SortStably(sorted, std::greater{});
    EXPECT_EQ(sorted, std::vector<int>(rising.rbegin(), rising.rend()));
  }
}

TEST(SortStably, MovesItemsThatCannotBeCopied) {
  std::vector<std::unique_ptr<int>> items;
  for (const int value : {5, 3, 9, 1, 3, 7, 2, 8, 6, 4, 0, 3, 11, 10, 12, 15, 14, 13}) {
    items.push_back(std::make_unique<int>(value));
  }
  std::vector<const int*> threes;
  for (const auto& item : items) {
    if (*item == 3) threes.push_back(item.get());
  }
  SortStablyBy(items, [](const std::unique_ptr<int>& item) { return *item; });
  ASSERT_TRUE(std::ranges::all_of(items, [](const auto& item) { return item != nullptr; }));
  EXPECT_TRUE(std::ranges::is_sorted(items, {}, [](const auto& item) { return *item; }));
  EXPECT_EQ((std::vector<const int*>{items[3].get(), items[4].get(), items[5].get()}), threes);
}

TEST(SortStably, SortsASpanInPlace) {
  std::vector<uint16_t> numbers = {0x0003, 0x0001, 0x1000, 0x0002, 0x0001};
  SortStably(std::span(numbers).subspan(1), std::less{});
  EXPECT_EQ(numbers, (std::vector<uint16_t>{0x0003, 0x0001, 0x0001, 0x0002, 0x1000}));
}

}  // namespace
}  // namespace velk
