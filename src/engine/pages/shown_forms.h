// The forms that a driver's `SendForm` asks to show. Without any, setup shows the forms of all drivers.
#pragma once

#include <optional>
#include <vector>

#include "base/scope.h"
#include "uefi/hii.h"

namespace velk::engine {

struct ShownFormList {
  std::vector<efi::HiiHandle> handles;
  std::optional<efi::Guid> form_set;
};

// Shows `list` for the length of a scope, and then what was shown before.
class [[nodiscard]] ScopedShownForms {
 public:
  explicit ScopedShownForms(ShownFormList list);

 private:
  ScopedValue<ShownFormList> enclosing_;
};

const ShownFormList& ShownForms();

}  // namespace velk::engine
