// Turns a forms package into pages, controls, variables and form sets. It makes no firmware call, so that the build's
// setup-data compiler runs the very same code.
#pragma once

#include <functional>
#include <optional>

#include "engine/forms/records.h"

namespace velk::engine {

struct ParseContext {
  efi::HiiHandle handle = nullptr;
  // A form without a parent in any other form set is the top page of another driver.
  std::span<const Guid> board_form_sets;
  // Where such top pages go.
  uint16_t designated_parent = kRootPage;
  // During a `SendForm` call that names its package lists: the form set that it wants first, or a zero GUID.
  std::optional<Guid> requested_form_set;

  std::function<std::u16string(efi::StringId)> read_string = [](efi::StringId) { return std::u16string{}; };
  // Parsing goes on afterwards.
  std::function<void(const char16_t*)> report_limit = [](const char16_t*) {};
  // Told the page index at which each accepted form set begins.
  std::function<void(uint16_t)> on_form_set = [](uint16_t) {};
};

// Appends to `tables`, which must hold the root page; variables that are there already are bound, not repeated.
//   kUnsupported       not a forms package
//   kInvalidParameter  a malformed opcode or an unclosed scope; nothing was added
//   kAborted           a form set was passed over for its class, or is the driver-health one, whose pages stay
Status ParseFormPackage(FormTables& tables, const RefPtr<const FormsPackage>& package, const ParseContext& context);

}  // namespace velk::engine
