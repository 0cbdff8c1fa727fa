#include "boot/display/graphics_mode.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ranges>
#include <vector>

#include "boot/display/display_state.h"
#include "boot/password_variable.h"
#include "platform/pool.h"
#include "platform/protocols.h"
#include "uefi/edid.h"

namespace velk::boot {
namespace {

constexpr Resolution kFallbackResolution{1024, 768};

struct Mode {
  uint32_t number;
  Resolution resolution;
};

// Highest number first, since among equally good modes that one is chosen. Modes that cannot be queried are left out.
std::vector<Mode> ListModes(efi::GraphicsOutputProtocol& output) {
  std::vector<Mode> modes;
  for (uint32_t number = 0; number < output.mode->max_mode; ++number) {
    size_t size = 0;
    PoolPtr<efi::GraphicsModeInformation> info;
    if (Failed(output.QueryMode(&output, number, &size, std::out_ptr(info)))) continue;
    modes.push_back({number, {info->horizontal_resolution, info->vertical_resolution}});
  }
  std::ranges::reverse(modes);
  return modes;
}

std::optional<Resolution> PreferredResolution(const efi::EdidActiveProtocol* display) {
  if (display == nullptr || display->edid == nullptr) return std::nullopt;
  const Result<efi::Edid> edid = ReadAt<efi::Edid>(BytesAt(display->edid, display->size_of_edid), 0);
  if (!edid || (edid->features & efi::Edid::kFirstTimingIsPreferred) == 0) return std::nullopt;
  const Resolution resolution{edid->first_timing.horizontal.active(), edid->first_timing.vertical.active()};
  if (resolution.width == 0 || resolution.height == 0) return std::nullopt;
  return resolution;
}

bool HaveSameShape(Resolution a, Resolution b) { return uint64_t{a.width} * b.height == uint64_t{a.height} * b.width; }

std::optional<uint32_t> ChooseMode(const std::vector<Mode>& modes, std::optional<Resolution> preferred) {
  const auto has_preferred_shape = [&](const Mode& mode) { return HaveSameShape(mode.resolution, *preferred); };
  auto choice = modes.end();
  if (preferred) choice = std::ranges::find(modes, *preferred, &Mode::resolution);
  if (preferred && choice == modes.end()) choice = std::ranges::find_if(modes, has_preferred_shape);
  if (choice == modes.end()) choice = std::ranges::find(modes, kFallbackResolution, &Mode::resolution);
  return choice != modes.end() ? std::optional{choice->number} : std::nullopt;
}

int64_t Distance(Resolution a, Resolution b) {
  return std::abs(int64_t{a.width} - b.width) + std::abs(int64_t{a.height} - b.height);
}

}  // namespace

void SelectGraphicsMode() {
  const efi::Handle device = FindDisplayDevice();
  auto* output = device != nullptr ? FindProtocol<efi::GraphicsOutputProtocol>(device) : nullptr;
  if (output == nullptr) return;
  const auto* display = FindProtocol<efi::EdidActiveProtocol>(device);
  if (display == nullptr || WantsFittedLogo()) {
    const std::optional<uint32_t> mode = ChooseMode(ListModes(*output), PreferredResolution(display));
    if (!mode) return;
    Ignore(output->SetMode(output, *mode), "the screen keeps working in the mode that it has");
  }
  ClearGraphicsScreen();
}

Result<Resolution> SetClosestGraphicsMode(Resolution wanted) {
  efi::GraphicsOutputProtocol* output = GraphicsOutput();
  if (output == nullptr) return Status::kUnsupported;
  const std::vector<Mode> modes = ListModes(*output);
  if (modes.empty()) return Status::kNotFound;
  const Mode closest = std::ranges::min(modes, {}, [&](const Mode& mode) { return Distance(mode.resolution, wanted); });
  TRY(output->SetMode(output, closest.number));
  return closest.resolution;
}

}  // namespace velk::boot
