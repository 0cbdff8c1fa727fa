// Parses an arbitrary user-defaults image; its records must survive being written and parsed again.
#include <algorithm>

#include "engine/variables/user_defaults_image.h"

using namespace velk;
using namespace velk::engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<UserDefault> values = ParseUserDefaultsImage(BytesAt(data, size));
  const Buffer image = *BuildUserDefaultsImage(values);
  const auto same = [](const UserDefault& left, const UserDefault& right) {
    return left.index == right.index && left.Names(right.id) && SameBytes(left.data, right.data);
  };
  // Going through a list of records may not make an image grow. The floor of four bytes covers the
  // shortest inputs: one of 0 to 3 bytes may still come back as an image of 4.
  if (image.size() > std::max(size, sizeof(uint32_t))) __builtin_trap();
  if (!std::ranges::equal(values, ParseUserDefaultsImage(image), same)) __builtin_trap();
  return 0;
}
