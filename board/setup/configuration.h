// The board's stores as configuration strings, the form in which they travel to and from a form browser.
#pragma once

#include "board/setup/form_tables.h"

namespace velk::board {

// The two storage members of the configuration access protocol.
Status ExtractConfiguration(const char16_t* request, const char16_t** progress, char16_t** results);
Status RouteConfiguration(const char16_t* configuration, const char16_t** progress);

// Changes a value as the user would: it shows at once and is stored at the next save. Only a callback may do this, and
// only for a buffer store.
Status EditSetting(const Place& place, uint64_t value);

}  // namespace velk::board
