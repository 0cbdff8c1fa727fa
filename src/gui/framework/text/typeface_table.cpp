#include "gui/framework/text/typeface_table.h"

#include <utility>
#include <vector>

namespace velk::gui {
namespace {

struct FontEntry {
  Guid id;
  RefPtr<graphics::Typeface> typeface;
};

std::vector<FontEntry> fonts;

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
