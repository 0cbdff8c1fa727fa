// The dialogs that a row opens, which stand above the rows. The dialogs define it, and the rows know them only by this.
#pragma once

#include "engine/forms/records.h"

namespace velk::frontend {

class RowDialogs {
 public:
  virtual void ShowPasswordDialog(const engine::ControlRecord& control) const = 0;
  // Asks whether to save and reset now.
  virtual void ConfirmSaveAndReset() const = 0;
  // For a program that secure boot would not start.
  virtual void ShowSecureBootWarning() const = 0;

 protected:
  ~RowDialogs() = default;
};

const RowDialogs& GetRowDialogs();

}  // namespace velk::frontend
