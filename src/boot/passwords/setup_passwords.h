// Asks for the user's or the administrator's password and decides the access level from the answer. After three wrong
// entries neither check returns: the machine stays stopped.
#pragma once

#include "base/secret.h"
#include "boot/startup.h"

namespace velk::boot {

struct PasswordsSet {
  bool user = false;
  bool administrator = false;
};

// Neither is set when the variable is missing or has the wrong size.
PasswordsSet GetPasswordsSet();

// The cached variable, or the stored one when that has the wrong size. Empty when there is neither.
SecretBuffer ReadPasswordVariable();

// Prompts when a user password is set and the level is still open. True when it did.
bool CheckBootPassword();

// Keeps the board's password policy, if it has one, for the handler below. Runs at the driver's entry.
Status LocatePasswordPolicy(Startup& startup);

// Handler of HOOK_CHECK_BOOT_PASSWORD: `CheckBootPassword`, unless the board waives it.
bool CheckBootPasswordIfRequested(const Startup& startup);

// Handler of HOOK_SETUP_ENTERED: prompts when an administrator password is set and the level is still open.
void CheckSetupPassword();

}  // namespace velk::boot
