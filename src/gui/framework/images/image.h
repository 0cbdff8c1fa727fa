// A decoded picture, shared by the image cache and the views that show it.
#pragma once

#include <utility>

#include "base/ref_ptr.h"
#include "graphics/bitmap.h"

namespace velk::gui {

class Image : public RefCounted {
 public:
  explicit Image(graphics::Bitmap bitmap) : bitmap_{std::move(bitmap)} {}

  const graphics::Bitmap& bitmap() const { return bitmap_; }
  int width() const { return bitmap_.width(); }
  int height() const { return bitmap_.height(); }

 private:
  graphics::Bitmap bitmap_;
};

}  // namespace velk::gui
