// The way by which the user came to each page, so that Escape leads back the same way rather than to the page's
// parent. A switch by the menu bar starts it again.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace velk::textui {

class PageHistory {
 public:
  // After an action on page `from` that left `to` the current page. A page that the history knows cuts it back to that
  // page; another page is added, led to by the newest one.
  void Push(uint16_t from, uint16_t to);
  // The page that led to `page`; none when the history does not know it, or knows it as where it began.
  std::optional<uint16_t> Previous(uint16_t page) const;
  void Clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    uint16_t page;
    std::optional<uint16_t> led_from;
  };

  std::vector<Entry> entries_;
};

}  // namespace velk::textui
