// Reads and writes the variables that their drivers keep behind HII configuration routing.
#pragma once

#include <cstddef>
#include <string>

#include "base/buffer.h"
#include "base/status.h"

namespace velk::engine {

struct ControlRecord;
struct VariableRecord;

Result<std::u16string> GetConfigHeader(const VariableRecord& variable);

// Exactly `width` bytes.
Result<Buffer> ExtractVariableConfig(const VariableRecord& variable, size_t offset, size_t width);

// Writes the whole variable.
Status RouteVariableConfig(const VariableRecord& variable, Bytes data);

// Routes the configuration text of an ACTION question, if it has one.
Status RouteActionConfig(const ControlRecord& control);

// `block` as the OFFSET, WIDTH and VALUE text that follows the header in a response.
Result<std::u16string> BuildBrowserResults(const VariableRecord& variable, Bytes block);

}  // namespace velk::engine
