// A short run of bytes that lives inside its owner, and goes to the heap only when it is longer than that. Forms hold
// thousands of defaults of a few bytes each, which are made, copied and freed whenever the settings open.
#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "base/bytes.h"

namespace velk {

class SmallBytes {
 public:
  // As wide as the widest number: every default of a question but that of an ordered list fits.
  static constexpr size_t kInline = sizeof(uint64_t);

  SmallBytes() = default;
  explicit SmallBytes(Bytes bytes) { assign_range(bytes); }

  // `bytes` may not lie in this object.
  void assign_range(Bytes bytes) {
    resize(bytes.size());
    std::ranges::copy(bytes, data());
  }
  // Keeps the bytes that both sizes share and zero-fills the rest.
  void resize(size_t size) {
    if (size > kInline) {
      if (size_ <= kInline) heap_.assign(inline_.begin(), inline_.begin() + size_);
      heap_.resize(size);
    } else {
      if (size_ > kInline) std::copy_n(heap_.begin(), size, inline_.begin());
      if (size > size_) std::fill(inline_.begin() + size_, inline_.begin() + size, std::byte{0});
      heap_ = {};
    }
    size_ = size;
  }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::byte* data() { return OnHeap() ? heap_.data() : inline_.data(); }
  const std::byte* data() const { return OnHeap() ? heap_.data() : inline_.data(); }
  auto* begin(this auto&& self) { return self.data(); }
  auto* end(this auto&& self) { return self.data() + self.size(); }

  friend bool operator==(const SmallBytes& left, const SmallBytes& right) {
    return std::ranges::equal(Bytes{left}, Bytes{right});
  }

 private:
  bool OnHeap() const { return size_ > kInline; }

  size_t size_ = 0;
  std::array<std::byte, kInline> inline_{};
  std::vector<std::byte> heap_;
};

}  // namespace velk
