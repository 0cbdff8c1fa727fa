#include "gui/frontend/dialogs/startup_members.h"

#include "gui/framework/screen/screen_surface.h"
#include "gui/frontend/dialogs/confirm_dialog.h"
#include "gui/frontend/dialogs/progress_dialog.h"
#include "gui/frontend/dialogs/selection_dialog.h"

namespace velk::frontend {

Status GraphicalStartupPresenter::ShowMessageBox(const char16_t* title, const char16_t* text, uint8_t type,
                                                 uint8_t* answer) {
  return ShowMessageBoxService(title, text, type, answer);
}

Status GraphicalStartupPresenter::ShowSelectionPopup(efi::HiiHandle strings, uint16_t title_id, uint16_t help_id,
                                                     efi::SelectionEntry* entries, size_t count, uint16_t* selection) {
  return frontend::ShowSelectionPopup(strings, title_id, help_id, entries, count, selection);
}

Status GraphicalStartupPresenter::ShowProgressBox(efi::ProgressBoxOperation operation, const char16_t* title,
                                                  const char16_t* text, const char16_t* legend, size_t percent,
                                                  void** box, efi::KeyEntry* key) {
  return ShowProgressBoxService(operation, title, text, legend, percent, box, key);
}

void GraphicalStartupPresenter::RepaintAfterTextBox() { gui::GetScreenSurface().InvalidateAll(); }

}  // namespace velk::frontend
