// The engine as the platform's form browser.
#pragma once

#include "uefi/hii.h"

namespace velk::engine {

efi::FormBrowser2Protocol& FormBrowser();

// Uninstalls the form browser that is installed now, whoever's it is.
void RemoveOtherFormBrowser();

}  // namespace velk::engine
