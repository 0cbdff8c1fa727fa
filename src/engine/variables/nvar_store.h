// Reads single variables out of an image of the firmware's variable store, a sequence of "NVAR" records with a table of
// GUIDs at its end. The board's default values come in this form.
#pragma once

#include <cstddef>

#include "base/bytes.h"
#include "platform/variables.h"

namespace velk::engine {

struct NvarStore {
  Bytes image;
  size_t first_record = 0;
};

// An image too small to hold a GUID is an empty store.
NvarStore NvarInitStore(Bytes image, size_t first_record = 0);

// The data of the variable's newest valid copy, as a view into the image, or kNotFound. Damaged records are passed
// over for as long as their sizes are plausible.
Result<Bytes> NvarGetVariable(const NvarStore& store, const VariableId& id);

}  // namespace velk::engine
