// The switches with which a board shows or hides single items of setup and of the start-up screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace velk::boot {

// Offsets into "SIBoardItemControl".
enum class BoardItem : size_t {
  kBootMenuKey = 1,
  kStartupPrompt = 7,
  kNoHeaderPicture = 9,
  kMasterPasswordStatus = 21,
  kInternetUpdate = 24,
};

// Nothing when the variable cannot be read.
std::optional<uint8_t> ReadItemControl(BoardItem item);

}  // namespace velk::boot
