// Validates arbitrary bytes as a key variable; accepted lists must follow each other and stay inside the bytes.
#include "boot/board_hooks/signature_lists.h"

using namespace velk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Bytes bytes = BytesAt(data, size);
  size_t offset = 0;
  for (const boot::SignatureList& list : boot::ValidateSignatureLists(bytes).value_or({})) {
    const auto signature_offset = static_cast<size_t>(list.first_signature.data() - list.whole.data());
    if (list.whole.data() != bytes.data() + offset || !Fits(offset, list.whole.size(), size)) __builtin_trap();
    if (!Fits(signature_offset, list.first_signature.size(), list.whole.size())) __builtin_trap();
    offset += list.whole.size();
  }
  return 0;
}
