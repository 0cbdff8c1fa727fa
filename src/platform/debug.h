// Lines for the firmware's debug log. Never pass a secret.
#pragma once

#include "base/format.h"

namespace velk {

void DebugPrintLine(std::u16string_view line);

// Notes a failure that nobody but the log can be told of, with what failed. Nothing for a success.
void LogFailure(std::u16string_view what, Status status);

// Formats as `Format` does, and ends the line.
template <typename... Arguments>
void DebugPrint(std::u16string_view format, const Arguments&... arguments) {
  DebugPrintLine(Format(format, arguments...));
}

}  // namespace velk
