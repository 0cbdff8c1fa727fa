#include "boot/display/startup_prompt.h"

#include "boot/display/display_state.h"
#include "boot/display/image_placement.h"
#include "boot/display/logo_area.h"
#include "engine/startup_state.h"

namespace velk::boot {
namespace {

constexpr Resolution kUhd{3840, 2160};
constexpr size_t kLineAboveBottom = 60;
constexpr uint32_t kGrey = 0x989898;
constexpr uint32_t kBlack = 0;

}  // namespace

bool IsUhdScreen() {
  const Resolution screen = GetScreenResolution().value_or(Resolution{});
  return screen.width >= kUhd.width || screen.height >= kUhd.height;
}

void DrawPromptLine(const std::u16string& text) {
  Ignore(engine::StartupServices().DrawStartupTextAt(text.c_str(), 0, kLineAboveBottom,
                                                     std::to_underlying(ImagePosition::kCentreBottom), kGrey, kBlack),
         "a prompt that cannot be drawn leaves the hot keys working");
}

void DrawPromptImage(Bytes file) {
  Display().native_logo_mode = false;
  const LogoImageDrawing drawing;
  Ignore(DrawImageBuffer(file, {ImagePosition::kCentreBottom}, ModeChange::kAllowed),
         "a prompt that cannot be drawn leaves the hot keys working");
}

}  // namespace velk::boot
