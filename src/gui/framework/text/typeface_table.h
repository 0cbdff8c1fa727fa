// The fonts that labels choose from by id. The front-end fills the table for the length of a run.
#pragma once

#include <optional>

#include "base/ref_ptr.h"
#include "graphics/typeface.h"
#include "uefi/types.h"

namespace velk::gui {

void AddTypeface(const Guid& id, RefPtr<graphics::Typeface> typeface);
void ClearTypefaces();

// The first one added stands in for an id that is missing or unknown. Null, the built-in font, if the table is empty.
RefPtr<graphics::Typeface> FindTypeface(const std::optional<Guid>& id);

}  // namespace velk::gui
