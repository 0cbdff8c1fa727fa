#include "boot/display/logo_area.h"

#include "boot/display/display_state.h"

namespace velk::boot {
namespace {

using Edges = graphics::BasicRect<size_t>;
using Tracking = LogoAreaRecord::Tracking;

LogoAreaRecord& Record() { return Display().logo_area; }

}  // namespace

LogoImageDrawing::LogoImageDrawing() : record_{Record()} { record_.tracking = Tracking::kAwaitingFirstImage; }

LogoImageDrawing::~LogoImageDrawing() { record_.tracking = Tracking::kOff; }

bool LogoImageDrawing::Active() { return Record().tracking != Tracking::kOff; }

void TrackLogoArea(const ScreenRect& drawn) {
  LogoAreaRecord& record = Record();
  if (record.tracking == Tracking::kOff) return;
  const Edges added = Edges::FromSize(drawn.x, drawn.y, drawn.width, drawn.height);
  record.edges = record.tracking == Tracking::kGrowing ? record.edges.Joined(added) : added;
  record.tracking = Tracking::kGrowing;
}

ScreenRect LogoArea() {
  const Edges& area = Record().edges;
  return {area.left, area.top, area.width(), area.height()};
}

}  // namespace velk::boot
