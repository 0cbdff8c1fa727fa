// Form sets that the build compiles from tests/**/fixtures/NAME.yaml (see docs/forms.md).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace velk::test {

// The whole package list, ready for the HII database: the forms, then their strings in English.
std::vector<std::byte> FixturePackageList(std::string_view name);

// Only the forms package, from its package header on.
std::vector<std::byte> FixtureFormsPackage(std::string_view name);

}  // namespace velk::test
