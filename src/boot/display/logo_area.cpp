#include "boot/display/logo_area.h"

#include "graphics/geometry.h"

namespace velk::boot {
namespace {

using Edges = graphics::BasicRect<size_t>;

enum class Tracking { kOff, kAwaitingFirstImage, kGrowing };

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): only this file reads and writes it
Tracking tracking = Tracking::kOff;
Edges area;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): only this file writes it

}  // namespace

LogoImageDrawing::LogoImageDrawing() { tracking = Tracking::kAwaitingFirstImage; }

LogoImageDrawing::~LogoImageDrawing() { tracking = Tracking::kOff; }

bool LogoImageDrawing::Active() { return tracking != Tracking::kOff; }

void TrackLogoArea(const ScreenRect& drawn) {
  if (tracking == Tracking::kOff) return;
  const Edges added = Edges::FromSize(drawn.x, drawn.y, drawn.width, drawn.height);
  area = tracking == Tracking::kGrowing ? area.Joined(added) : added;
  tracking = Tracking::kGrowing;
}

ScreenRect LogoArea() { return {area.left, area.top, area.width(), area.height()}; }

}  // namespace velk::boot
