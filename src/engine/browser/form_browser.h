// The engine as the platform's form browser.
#pragma once

#include <optional>
#include <vector>

#include "uefi/hii.h"

namespace velk::engine {

efi::FormBrowser2Protocol& FormBrowser();

// Uninstalls the form browser that is installed now, whoever's it is.
void RemoveOtherFormBrowser();

// What a running `SendForm` call asks to show. Without handles setup shows the forms of all drivers.
struct ShownFormList {
  std::vector<efi::HiiHandle> handles;
  std::optional<efi::Guid> form_set;
};

const ShownFormList& ShownForms();

}  // namespace velk::engine
