// The fixed tables of listeners, timers and animations, whose rows are held by owners that give them back.
#pragma once

#include <array>
#include <cstddef>
#include <utility>

namespace velk::gui {

// Holds one row of a table, or none, until it is destroyed or assigned to.
class [[nodiscard]] Slot {
 public:
  Slot() = default;
  explicit Slot(bool& taken) : taken_{&taken} { taken = true; }
  Slot(Slot&& other) noexcept : taken_{std::exchange(other.taken_, nullptr)} {}
  Slot& operator=(Slot other) noexcept {
    std::swap(taken_, other.taken_);
    return *this;
  }
  ~Slot() {
    if (taken_) *taken_ = false;
  }

  explicit operator bool() const { return taken_ != nullptr; }

 private:
  bool* taken_ = nullptr;
};

template <typename Entry, size_t kCapacity>
class SlotTable {
 public:
  // Takes the first free row; none if the table is full.
  Slot Add(Entry entry) {
    for (Row& row : rows_) {
      if (row.taken) continue;
      row.entry = std::move(entry);
      return Slot{row.taken};
    }
    return {};
  }

  // Calls `visit(entry, taken)` in row order. A visit may take and give back any rows; `taken` follows its own.
  template <typename Visit>
  void ForEachRow(Visit visit) {
    for (Row& row : rows_) {
      if (row.taken) visit(row.entry, std::as_const(row.taken));
    }
  }

  // The same with a copy of each entry, which is safe whatever becomes of the row.
  template <typename Visit>
  void ForEach(Visit visit) {
    ForEachRow([&](const Entry& entry, bool) { visit(Entry{entry}); });
  }

 private:
  struct Row {
    bool taken = false;
    Entry entry{};
  };

  std::array<Row, kCapacity> rows_;
};

}  // namespace velk::gui
