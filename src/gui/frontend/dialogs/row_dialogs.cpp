#include "gui/frontend/forms/row_dialogs.h"

#include "gui/frontend/dialogs/confirm_actions.h"
#include "gui/frontend/dialogs/password_dialog.h"

namespace velk::frontend {
namespace {

// Keeps nothing of its own.
class Dialogs final : public RowDialogs {
 public:
  void ShowPasswordDialog(const engine::ControlRecord& control) const override {
    frontend::ShowPasswordDialog(control);
  }
  void ConfirmSaveAndReset() const override { frontend::ConfirmSaveAndReset(); }
  void ShowSecureBootWarning() const override { frontend::ShowSecureBootWarning(); }
};

constexpr Dialogs kDialogs;

}  // namespace

const RowDialogs& GetRowDialogs() { return kDialogs; }

}  // namespace velk::frontend
