#include "board/pointer.h"

#include "base/bytes.h"
#include "board/pointer_readings.h"
#include "platform/events.h"
#include "platform/protocols.h"

namespace velk::board {
namespace {

using Protocol = efi::BoardPointerProtocol;

// Reports may arrive at any priority up to this, so the readings are only touched at it.
constexpr efi::Tpl kReportPriority = efi::Tpl::kNotify;

// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): the pointers' state; this file's alone
PointerReadings readings;
bool started = false;
bool suspended = false;
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

void OnReport(const PointerReport& report) {
  const ScopedPriority priority{kReportPriority};
  if (!started) return;
  readings.Add(suspended ? PointerReport{.absolute = report.absolute, .x = report.x, .y = report.y} : report);
}

Status EFIAPI Refresh(Protocol*) {
  const ScopedPriority priority{kReportPriority};
  readings.Advance();
  return Status::kSuccess;
}

Status EFIAPI SetArea(Protocol*, uint32_t left, uint32_t top, uint32_t width, uint32_t height) {
  constexpr size_t kLimit = graphics::kCoordinateLimit;
  if (width == 0 || height == 0) return Status::kInvalidParameter;
  if (!Fits(left, width, kLimit) || !Fits(top, height, kLimit)) return Status::kInvalidParameter;
  const ScopedPriority priority{kReportPriority};
  readings.SetArea(graphics::IntRect::FromSize(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                                               static_cast<int>(height)));
  return Status::kSuccess;
}

// The caller draws the cursor, so there is nothing to hide or to show again.
Status EFIAPI LeaveCursorToCaller(Protocol*) { return Status::kSuccess; }

Status EFIAPI GetPosition(Protocol*, uint32_t* x, uint32_t* y, uint32_t* z) {
  const ScopedPriority priority{kReportPriority};
  *x = static_cast<uint32_t>(readings.current().x);
  *y = static_cast<uint32_t>(readings.current().y);
  *z = 0;
  return Status::kSuccess;
}

Status EFIAPI GetButton(Protocol*, efi::PointerButton* button) {
  const ScopedPriority priority{kReportPriority};
  *button = readings.current().button;
  return Status::kSuccess;
}

Status EFIAPI Start(Protocol*, efi::PointerMode mode) {
  if (mode != efi::PointerMode::kGraphical) return Status::kUnsupported;
  started = true;
  return Status::kSuccess;
}

// What is clicked while another program has the screen must not reach setup afterwards.
Status EFIAPI Stop(Protocol*) {
  const ScopedPriority priority{kReportPriority};
  started = false;
  readings.Discard();
  return Status::kSuccess;
}

Status EFIAPI SetUse(Protocol*, efi::PointerUse use) {
  const ScopedPriority priority{kReportPriority};
  suspended = use == efi::PointerUse::kSuspended;
  if (suspended) readings.Discard();
  return Status::kSuccess;
}

efi::Boolean EFIAPI IsBusy(const void*) {
  const ScopedPriority priority{kReportPriority};
  return readings.IsBusy();
}

// The devices report by themselves and need no work between passes.
void EFIAPI EndPass(const void*) {}

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the firmware keeps its address once installed
Protocol protocol{.Refresh = Refresh,
                  .SetArea = SetArea,
                  .Resume = LeaveCursorToCaller,
                  .Hide = LeaveCursorToCaller,
                  .GetPosition = GetPosition,
                  .Start = Start,
                  .GetButton = GetButton,
                  .Stop = Stop,
                  .SetUse = SetUse,
                  .IsBusy = IsBusy,
                  .EndPass = EndPass};

}  // namespace

Status InstallPointer() {
  TRY(ListenToUsbPointers(OnReport));
  return InstallProtocol(protocol).status();
}

}  // namespace velk::board
