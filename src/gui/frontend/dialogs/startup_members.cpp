#include "gui/frontend/dialogs/startup_members.h"

#include "engine/startup_state.h"
#include "gui/framework/screen/screen_surface.h"
#include "gui/frontend/dialogs/confirm_dialog.h"
#include "gui/frontend/dialogs/progress_dialog.h"
#include "gui/frontend/dialogs/selection_dialog.h"

namespace velk::frontend {
namespace {

using Services = efi::StartupServicesProtocol;

// The members from before the swap.
Services own;

template <typename... Arguments>
Status EFIAPI DoNothing(Arguments...) {
  return Status::kSuccess;
}

template <auto member, typename... Arguments>
Status EFIAPI CallAndRepaint(Arguments... arguments) {
  const Status status = (own.*member)(arguments...);
  gui::GetScreenSurface().InvalidateAll();
  return status;
}

Services GraphicalMembers() {
  return {.StartupMessageBox = ShowMessageBoxService,
          .StartProgressBar = DoNothing,
          .AdvanceProgressBar = DoNothing,
          .StartupTimedInfoBox = CallAndRepaint<&Services::StartupTimedInfoBox>,
          .StartupSelectionPopup = ShowSelectionPopup,
          .StartupOptionBox = CallAndRepaint<&Services::StartupOptionBox>,
          .StartupProgressBox = ShowProgressBoxService,
          .StartupTextEntryBox = CallAndRepaint<&Services::StartupTextEntryBox>};
}

void TakeMembersFrom(const Services& source) {
  const auto take = [&source](auto... member) { ((engine::StartupServices().*member = source.*member), ...); };
  take(&Services::StartupMessageBox, &Services::StartProgressBar, &Services::AdvanceProgressBar,
       &Services::StartupTimedInfoBox, &Services::StartupSelectionPopup, &Services::StartupOptionBox,
       &Services::StartupProgressBox, &Services::StartupTextEntryBox);
}

}  // namespace

BorrowedStartupMembers::BorrowedStartupMembers() {
  own = engine::StartupServices();
  TakeMembersFrom(GraphicalMembers());
}

BorrowedStartupMembers::~BorrowedStartupMembers() { TakeMembersFrom(own); }

}  // namespace velk::frontend
