// Who shows the boxes of the start-up services in place of the text screen, while graphical setup runs over it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/status.h"
#include "boot/startup.h"
#include "uefi/board/startup_services.h"

namespace velk::boot {

// The text screen shows every box while no presenter is pushed. A presenter shows the message box, the selection
// pop-up and the progress box itself; the start-up progress bar then draws nothing, and the other boxes are still
// shown on the text screen, after which it repaints its own.
class StartupPresenter {
 public:
  virtual Status ShowMessageBox(const char16_t* title, const char16_t* text, uint8_t type, uint8_t* answer) = 0;
  virtual Status ShowSelectionPopup(efi::HiiHandle strings, uint16_t title_id, uint16_t help_id,
                                    efi::SelectionEntry* entries, size_t count, uint16_t* selection) = 0;
  virtual Status ShowProgressBox(efi::ProgressBoxOperation operation, const char16_t* title, const char16_t* text,
                                 const char16_t* legend, size_t percent, void** box, efi::KeyEntry* key) = 0;
  // A box of the text screen has just been closed over the presenter's picture.
  virtual void RepaintAfterTextBox() = 0;

 protected:
  ~StartupPresenter() = default;

 private:
  friend class StartupPresenterStack;
  StartupPresenter* below_ = nullptr;
};

// The last presenter pushed that has not been popped shows the boxes; popping it gives them back to the one below. The
// presenters are the start-up's; without one, the text screen shows the boxes.
void PushStartupPresenter(Startup& startup, StartupPresenter& presenter);
// Also takes out a presenter that is not on top, and leaves the others in their order.
void PopStartupPresenter(Startup& startup, StartupPresenter& presenter);
// Null when the text screen shows the boxes.
inline StartupPresenter* CurrentStartupPresenter(const Startup& startup) { return startup.top_presenter; }

}  // namespace velk::boot
