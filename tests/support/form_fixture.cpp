/*
 * Reads compiled form fixtures from the build folder, either as the whole package list or cut down
 * to its first package.
 */
#include "support/form_fixture.h"

#include <cstdint>
#include <string>

#include "base/byte_reader.h"
#include "support/files.h"

namespace velk::test {

std::vector<std::byte> FixturePackageList(std::string_view name) {
  return ReadFile(BuildPath("generated/fixtures/" + std::string{name} + ".hii"));
}

std::vector<std::byte> FixtureFormsPackage(std::string_view name) {
  constexpr size_t kListHeaderSize = 20;
  constexpr uint32_t kLengthMask = 0x00FFFFFF;
  const auto list = FixturePackageList(name);
  const auto forms = list.begin() + kListHeaderSize;
  // The low 24 bits of the package's first word are its length, header included, so the strings
  // behind it are left out.
  return {forms, forms + (*ReadAt<uint32_t>(list, kListHeaderSize) & kLengthMask)};
}

}  // namespace velk::test
