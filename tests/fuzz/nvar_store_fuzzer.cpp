// Looks a variable up in an arbitrary store image; what is found must lie inside the image.
#include "engine/variables/nvar_store.h"

using namespace velk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Bytes image = BytesAt(data, size);
  const auto found = engine::NvarGetVariable(engine::NvarInitStore(image), {u"A", Guid{}});
  if (found && !Fits(static_cast<size_t>(found->data() - image.data()), found->size(), size)) __builtin_trap();
  return 0;
}
