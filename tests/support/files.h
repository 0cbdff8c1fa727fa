// Access to the files that tests read and write, wherever they are started from.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velk::test {

// The full path of a file of the checkout, such as "tests/graphics/references/circle.png".
std::string SourcePath(std::string_view relative);

// The full path of a file that the build made, such as "Simulator.fv".
std::string BuildPath(std::string_view relative);

// Ends the process when the file cannot be read.
std::vector<std::byte> ReadFile(const std::string& path);

// Creates the folders on the way. Ends the process when the file cannot be written.
void WriteFile(const std::string& path, std::span<const std::byte> bytes);

}  // namespace velk::test
