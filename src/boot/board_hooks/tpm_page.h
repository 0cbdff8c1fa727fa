// The TPM page shows the state of the TPM through settings, which loading the defaults overwrites.
#pragma once

namespace velk::boot {

// Handler of HOOK_AFTER_LOAD_DEFAULTS: puts that state back into the cached "Setup".
void RestorePcrBankSettings();

}  // namespace velk::boot
