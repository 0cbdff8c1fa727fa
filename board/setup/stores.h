// The variables behind the board's forms.
#pragma once

#include "board/setup/form_tables.h"

namespace velk::board {

std::span<const Store> Stores();

// Gives every variable of the board that is missing, or has another size, its defaults, and publishes the default
// stores.
Status CreateVariables();

// Always of the store's size: what is not stored reads as zeros.
Result<Buffer> ReadStore(const Store& store);

// The saved value of a question (see `places` in "resources/board_ids.h"), which is what hardware should be set to.
Result<uint64_t> ReadSetting(const Place& place);

}  // namespace velk::board
