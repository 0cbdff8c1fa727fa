// Puts the rendered contents of a tree of views together into one picture.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "graphics/raster/canvas.h"

namespace velk::gui {

class CView;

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

  // A part of the screen that the content of a view hides, and how many views before that one have content there.
  struct Hole {
    size_t depth;
    graphics::IntRect area;
  };

  Compositor(graphics::Bitmap& picture, const graphics::IntRect& screen);

  // Lists, in the order of composing, the views whose content meets `clip`, and the holes of those that are composed
  // as they are: opaque, upright and uncached.
  void CollectHoles(const CView& view, graphics::IntRect clip);
  // What is left of `area` after taking away the holes in front of the view.
  std::vector<graphics::IntRect> FindShownParts(const CView& view, const graphics::IntRect& area);
  void DrawContent(CView& view, const Setting& setting);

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
  std::vector<const CView*> layers_;
  std::vector<Hole> holes_;
  // The first layer that can still be composed.
  size_t next_layer_ = 0;
};

}  // namespace velk::gui
