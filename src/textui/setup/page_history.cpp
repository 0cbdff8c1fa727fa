#include "textui/setup/page_history.h"

#include <algorithm>

namespace velk::textui {

void PageHistory::Push(uint16_t from, uint16_t to) {
  if (from == to) return;
  const auto known = std::ranges::find(entries_, to, &Entry::page);
  if (known != entries_.end()) {
    entries_.erase(known->led_from ? known + 1 : entries_.begin() + 1, entries_.end());
    return;
  }
  const std::optional<uint16_t> newest =
      entries_.empty() ? std::nullopt : std::optional<uint16_t>{entries_.back().page};
  entries_.push_back({to, newest});
}

std::optional<uint16_t> PageHistory::Previous(uint16_t page) const {
  const auto known = std::ranges::find(entries_, page, &Entry::page);
  return known == entries_.end() ? std::nullopt : known->led_from;
}

}  // namespace velk::textui
