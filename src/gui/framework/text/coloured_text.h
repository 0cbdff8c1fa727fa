// Text with its colour escapes taken out and noted.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/colour.h"

namespace velk::gui {

class ColouredText {
 public:
  ColouredText() = default;
  explicit ColouredText(std::u16string_view text);

  std::u16string_view plain() const { return plain_; }
  // Of the character at `index` of the plain text. Before the first escape that is `initial`.
  graphics::Colour ColourAt(size_t index, graphics::Colour initial) const;

 private:
  struct Change {
    size_t index;
    graphics::Colour colour;
  };

  std::u16string plain_;
  std::vector<Change> changes_;
};

}  // namespace velk::gui
