// What the operations that replace many cached values at once have in common.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/bytes.h"
#include "engine/message_table.h"

namespace velk::engine {

// True without a question.
bool UserConfirms(const MessageTableRecord* question);

// The part of `value`, a value of variable `index`, that holds passwords.
MutableBytes PasswordBytes(uint32_t index, MutableBytes value);

// Writes straight into the cache entry, all but the passwords.
Status OverwriteKeepingPasswords(uint32_t index, size_t offset, Bytes data);

// Writes the selected legacy option back into the variable from which its page is built.
void RestoreLegacySelection();

void RefreshTextSetup();

}  // namespace velk::engine
