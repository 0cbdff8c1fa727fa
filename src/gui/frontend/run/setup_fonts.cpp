#include "gui/frontend/run/setup_fonts.h"

#include <algorithm>
#include <array>

#include "gui/frontend/items/theme.h"
#include "platform/firmware_volume.h"

namespace velk::frontend {
namespace {

// The first stands in for a font that a text names but the table lacks.
constexpr std::array kSetupFonts{theme::kRegular, theme::kMedium, theme::kWide};

using Font = boot::SetupFonts::Font;

const Font* FindLoaded(const boot::SetupFonts& fonts, const Guid& id) {
  const auto found = std::ranges::find(fonts.loaded, id, &Font::id);
  return found == fonts.loaded.end() ? nullptr : &*found;
}

const Font* Load(boot::SetupFonts& fonts, const Guid& id) {
  auto typeface = graphics::Typeface::Load(ReadFirmwareVolumeFile(id).value_or({}));
  return typeface ? &fonts.loaded.emplace_back(id, *std::move(typeface)) : nullptr;
}

}  // namespace

void PrepareSetupFonts(boot::Startup& startup) {
  boot::SetupFonts& fonts = startup.setup_fonts;
  if (fonts.tried_ahead < kSetupFonts.size()) Load(fonts, kSetupFonts[fonts.tried_ahead++]);
}

void AddSetupFonts(boot::SetupFonts& fonts, gui::TypefaceTable& table) {
  for (const Guid& id : kSetupFonts) {
    const Font* font = FindLoaded(fonts, id);
    if (!font) font = Load(fonts, id);
    if (font) table.Add(id, font->typeface);
  }
}

}  // namespace velk::frontend
