// Leads references that name another form set or another driver to their pages.
#pragma once

#include "engine/forms/records.h"

namespace velk::engine {

// Sets the target page and question of every such reference. `tables` must be the current tables.
void ResolveCrossFormReferences(FormTables& tables);

}  // namespace velk::engine
