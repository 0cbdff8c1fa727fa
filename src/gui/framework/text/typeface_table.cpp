#include "gui/framework/text/typeface_table.h"

#include <utility>

namespace velk::gui {
namespace {

// Set and reset only by the tables themselves, in the order in which they begin and end.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the tables alone write it, as they come and go
TypefaceTable* table_in_use = nullptr;

}  // namespace

TypefaceTable::TypefaceTable() : enclosing_(std::exchange(table_in_use, this)) {}

TypefaceTable::~TypefaceTable() { table_in_use = enclosing_; }

void TypefaceTable::Add(const Guid& id, RefPtr<graphics::Typeface> typeface) {
  entries_.push_back({id, std::move(typeface)});
}

RefPtr<graphics::Typeface> TypefaceTable::Find(const std::optional<Guid>& id) const {
  for (const Entry& entry : entries_) {
    if (entry.id == id) return entry.typeface;
  }
  return entries_.empty() ? nullptr : entries_.front().typeface;
}

RefPtr<graphics::Typeface> FindTypeface(const std::optional<Guid>& id) {
  return table_in_use ? table_in_use->Find(id) : nullptr;
}

}  // namespace velk::gui
