// Puts the rendered contents of a tree of views together into one picture.
#pragma once

#include <cstdint>
#include <optional>

#include "graphics/raster/canvas.h"

namespace velk::gui {

class CView;

// Whether a visible view of the tree blurs what lies behind it. Such a tree can only be composed whole.
bool HasBlurringView(const CView& root);

class Compositor {
 public:
  // Replaces `area` of `picture`, which has the size of the screen; where no view paints it is black. Unless the tree
  // is `blurring`, what is hidden behind an opaque view is not drawn at all.
  static void Compose(CView& root, graphics::Bitmap& picture, const graphics::IntRect& area, bool blurring);

 private:
  // What a view inherits from its ancestors.
  struct Setting {
    uint8_t alpha = graphics::kOpaque;
    // The part of the screen being composed, while the canvas maps the screen's coordinates one to one.
    std::optional<graphics::IntRect> area;
    bool may_skip_hidden = false;
  };

  Compositor(graphics::Bitmap& picture, const graphics::IntRect& screen);

  void ComposeView(CView& view, Setting setting);
  bool Clip(const CView& view, Setting& setting);
  void ComposeLayers(CView& view, const Setting& setting);
  void ComposeFromCache(CView& view, const Setting& setting);
  std::optional<graphics::Bitmap> BuildCache(CView& view) const;
  static CView* FindCoveringChild(const CView& view, const graphics::IntRect& area);
  static bool Covers(const CView& view, const graphics::IntRect& area);

  graphics::Bitmap& picture_;
  graphics::Canvas canvas_;
  graphics::IntRect screen_;
};

}  // namespace velk::gui
