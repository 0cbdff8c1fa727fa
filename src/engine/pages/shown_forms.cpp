#include "engine/pages/shown_forms.h"

namespace velk::engine {
namespace {

// Set and restored only by `ScopedShownForms`, so that it is empty whenever no `SendForm` is running.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): its scope alone writes it, and restores it
ShownFormList shown_forms;

}  // namespace

ScopedShownForms::ScopedShownForms(ShownFormList list) : enclosing_(shown_forms, std::move(list)) {}

const ShownFormList& ShownForms() { return shown_forms; }

}  // namespace velk::engine
