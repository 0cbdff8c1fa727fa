// A modal box with several labelled fields to type into.
#pragma once

#include "base/status.h"
#include "uefi/board/startup_services.h"

namespace velk::textui {

// Enter on the last field copies every text into its buffer; Escape gives kAborted and changes none. kUnsupported
// without a handle or a title, and for a box that is larger than the screen. Runs at TPL_APPLICATION, whatever the
// caller's level.
Status DisplayTextBox(efi::HiiHandle strings, uint16_t title_id, efi::TextBoxField* fields, uint16_t count,
                      efi::CharacterCheck check);

}  // namespace velk::textui
