// Gives the callers of `StartupServicesProtocol` graphical dialogs while graphical setup runs.
#pragma once

#include "boot/screen/startup_presenter.h"

namespace velk::frontend {

// For its lifetime the message box, the selection pop-up and the progress box are graphical dialogs, and the boxes that
// stay text-mode are followed by a repaint of the whole screen. A nested one takes over until it ends.
class [[nodiscard]] GraphicalStartupPresenter final : public boot::StartupPresenter {
 public:
  explicit GraphicalStartupPresenter(boot::Startup& startup) : startup_{startup} {
    boot::PushStartupPresenter(startup_, *this);
  }
  GraphicalStartupPresenter(const GraphicalStartupPresenter&) = delete;
  GraphicalStartupPresenter& operator=(const GraphicalStartupPresenter&) = delete;
  ~GraphicalStartupPresenter() { boot::PopStartupPresenter(startup_, *this); }

  Status ShowMessageBox(const char16_t* title, const char16_t* text, uint8_t type, uint8_t* answer) override;
  Status ShowSelectionPopup(efi::HiiHandle strings, uint16_t title_id, uint16_t help_id, efi::SelectionEntry* entries,
                            size_t count, uint16_t* selection) override;
  Status ShowProgressBox(efi::ProgressBoxOperation operation, const char16_t* title, const char16_t* text,
                         const char16_t* legend, size_t percent, void** box, efi::KeyEntry* key) override;
  void RepaintAfterTextBox() override;

 private:
  boot::Startup& startup_;
};

}  // namespace velk::frontend
