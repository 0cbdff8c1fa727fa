// The fonts that labels choose from by id. Each run of the front-end keeps a table for as long as it lasts.
#pragma once

#include <optional>
#include <vector>

#include "base/ref_ptr.h"
#include "graphics/typeface.h"
#include "uefi/types.h"

namespace velk::gui {

// In use for the length of its scope: a table made inside the scope of another stands in for it until it ends.
class [[nodiscard]] TypefaceTable {
 public:
  TypefaceTable();
  ~TypefaceTable();
  TypefaceTable(const TypefaceTable&) = delete;
  TypefaceTable& operator=(const TypefaceTable&) = delete;

  void Add(const Guid& id, RefPtr<graphics::Typeface> typeface);

  // The first one added stands in for an id that is missing or unknown. Null, the built-in font, if it is empty.
  RefPtr<graphics::Typeface> Find(const std::optional<Guid>& id) const;

 private:
  struct Entry {
    Guid id;
    RefPtr<graphics::Typeface> typeface;
  };

  std::vector<Entry> entries_;
  TypefaceTable* enclosing_;
};

// From the table in use; null, the built-in font, without one. Text is laid out from the views' calls, which carry no
// run, so this is their way to its fonts.
RefPtr<graphics::Typeface> FindTypeface(const std::optional<Guid>& id);

}  // namespace velk::gui
