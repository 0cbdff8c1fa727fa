#include "gui/framework/text/typeface_table.h"

#include <utility>
#include <vector>

namespace velk::gui {
namespace {

struct FontEntry {
  Guid id;
  RefPtr<graphics::Typeface> typeface;
};

// Filled by each run when it starts and emptied when it ends, through this file alone.
std::vector<FontEntry> fonts;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): this file's table

}  // namespace

void AddTypeface(const Guid& id, RefPtr<graphics::Typeface> typeface) { fonts.push_back({id, std::move(typeface)}); }

void ClearTypefaces() { fonts.clear(); }

RefPtr<graphics::Typeface> FindTypeface(const std::optional<Guid>& id) {
  for (const FontEntry& font : fonts) {
    if (font.id == id) return font.typeface;
  }
  return fonts.empty() ? nullptr : fonts.front().typeface;
}

}  // namespace velk::gui
