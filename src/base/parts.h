// An owner of one object of each of several types, which the files that use them declare privately: each file keeps
// its part of a larger owner in a type of its own, so that no other file reaches it.
#pragma once

#include <memory>
#include <vector>

namespace velk {

class Parts {
 public:
  Parts() = default;
  Parts(const Parts&) = delete;
  Parts& operator=(const Parts&) = delete;
  ~Parts() { Drop(); }

  // The one `Part`, made on first use.
  template <typename Part>
  Part& Get() {
    if (Slot* slot = Lookup(&kPartKey<Part>)) return static_cast<Holder<Part>*>(slot)->part;
    auto owner = std::make_unique<Holder<Part>>();
    Part& part = owner->part;
    parts_.push_back({&kPartKey<Part>, std::move(owner)});
    return part;
  }

  // Destroys the parts, the newest first. A part that asks for another as it dies no longer finds itself.
  void Drop() {
    while (!parts_.empty()) {
      const std::unique_ptr<Slot> last = std::move(parts_.back().slot);
      parts_.pop_back();
    }
  }

 private:
  template <typename Part>
  static constexpr char kPartKey = 0;

  struct Slot {
    virtual ~Slot() = default;
  };
  template <typename Part>
  struct Holder final : Slot {
    Part part;
  };
  struct Entry {
    const char* key;
    std::unique_ptr<Slot> slot;
  };

  Slot* Lookup(const char* key) {
    for (const Entry& entry : parts_) {
      if (entry.key == key) return entry.slot.get();
    }
    return nullptr;
  }

  std::vector<Entry> parts_;
};

}  // namespace velk
