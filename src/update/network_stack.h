// The platform's network stack, which the update over the internet needs switched on.
#pragma once

#include <functional>

namespace velk::update {

// True when the stack is on. Otherwise asks `agree`; on yes switches the stack on, asks the next start to open the
// update page and resets the machine. False when the user declines or a setting could not be written.
bool EnableNetworkStack(const std::function<bool()>& agree);

}  // namespace velk::update
