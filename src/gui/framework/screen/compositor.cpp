#include "gui/framework/screen/compositor.h"

#include <algorithm>

#include "gui/framework/display/box_blur.h"
#include "gui/framework/views/view.h"

namespace velk::gui {

using graphics::Bitmap;
using graphics::IntRect;

namespace {

// Replaces the pieces that `hole` touches by what is left of them: up to four each.
void CutOut(std::vector<IntRect>& pieces, const IntRect& hole) {
  for (size_t index = pieces.size(); index-- > 0;) {
    const IntRect piece = pieces[index];
    const IntRect common = piece.Intersection(hole);
    if (common.IsEmpty()) continue;
    pieces[index] = pieces.back();
    pieces.pop_back();
    const IntRect rests[] = {{piece.left, piece.top, piece.right, common.top},
                             {piece.left, common.bottom, piece.right, piece.bottom},
                             {piece.left, common.top, common.left, common.bottom},
                             {common.right, common.top, piece.right, common.bottom}};
    for (const IntRect& rest : rests) {
      if (!rest.IsEmpty()) pieces.push_back(rest);
    }
  }
}

}  // namespace

void Compositor::Compose(CView& root, Bitmap& picture, const IntRect& area, bool blurring) {
  Compositor compositor{picture, picture.bounds()};
  compositor.canvas_.ClipRect(ToRect(area));
  if (blurring || !Covers(root, area)) compositor.canvas_.Fill(graphics::kBlack);
  // A blur needs all that lies behind it.
  if (!blurring) compositor.CollectHoles(root, area);
  compositor.ComposeView(root, {.area = area, .may_skip_hidden = !blurring});
}

Compositor::Compositor(Bitmap& picture, const IntRect& screen) : picture_{picture}, canvas_{picture}, screen_{screen} {}

void Compositor::ComposeView(CView& view, Setting setting) {
  if (!view.visible_) return;
  if (view.blur_behind_) BoxBlurBitmap(picture_);
  if (!view.GetBounds().Intersects(screen_)) return;
  setting.alpha = MultiplyAlphas(setting.alpha, view.alpha_);

  const auto saved = canvas_.Save();
  if (view.clip_children_ && !Clip(view, setting)) return;
  if (view.rotation_ != 0) {
    canvas_.Rotate(static_cast<float>(view.rotation_), view.GetAbsPivot());
    setting.area.reset();
  }
  view.cache_subtree_ ? ComposeFromCache(view, setting) : ComposeLayers(view, setting);
}

// Returns whether anything is left to compose.
bool Compositor::Clip(const CView& view, Setting& setting) {
  if (setting.area) setting.area = setting.area->Intersection(view.GetBounds());
  if (setting.area && setting.area->IsEmpty()) return false;
  canvas_.ClipRect(ToRect(view.GetBounds()));
  return true;
}

void Compositor::ComposeLayers(CView& view, const Setting& setting) {
  const bool may_skip = setting.may_skip_hidden && setting.area && setting.alpha == graphics::kOpaque;
  CView* cover = may_skip ? FindCoveringChild(view, *setting.area) : nullptr;
  const IntRect content = view.content_.area().Moved(view.abs_x_, view.abs_y_);
  if (!cover && (setting.area ? content.Intersects(*setting.area) : !content.IsEmpty())) DrawContent(view, setting);
  for (CView& child : CView::SiblingRange{cover ? cover : view.GetFirstChild()}) ComposeView(child, setting);
}

void Compositor::DrawContent(CView& view, const Setting& setting) {
  const auto draw = [&] { view.content_.Draw(canvas_, view.abs_x_, view.abs_y_, setting.alpha, view.look_.Filter()); };
  if (!setting.area) return draw();
  const IntRect content = view.content_.area().Moved(view.abs_x_, view.abs_y_).Intersection(*setting.area);
  for (const IntRect& part : FindShownParts(view, content)) {
    const auto saved = canvas_.Save();
    canvas_.ClipRect(ToRect(part));
    draw();
  }
}

void Compositor::CollectHoles(const CView& view, IntRect clip) {
  if (!view.visible_ || !view.GetBounds().Intersects(screen_)) return;
  if (view.alpha_ != graphics::kOpaque || view.rotation_ != 0 || view.cache_subtree_) return;
  if (view.clip_children_) clip = clip.Intersection(view.GetBounds());
  if (view.content_.area().Moved(view.abs_x_, view.abs_y_).Intersects(clip)) {
    if (!view.look_.Filter()) {
      for (const IntRect& part : view.content_.OpaqueParts()) {
        const IntRect hole = part.Moved(view.abs_x_, view.abs_y_).Intersection(clip);
        if (!hole.IsEmpty()) holes_.push_back({layers_.size(), hole});
      }
    }
    layers_.push_back(&view);
  }
  for (const CView& child : view.Children()) CollectHoles(child, clip);
}

std::vector<IntRect> Compositor::FindShownParts(const CView& view, const IntRect& area) {
  std::vector<IntRect> parts{area};
  const auto layer = std::ranges::find(layers_.begin() + static_cast<ptrdiff_t>(next_layer_), layers_.end(), &view);
  if (layer == layers_.end()) return parts;
  next_layer_ = static_cast<size_t>(layer - layers_.begin()) + 1;
  const auto in_front = std::ranges::upper_bound(holes_, next_layer_ - 1, {}, &Hole::depth);
  for (auto hole = in_front; hole != holes_.end() && !parts.empty(); ++hole) {
    if (hole->area.Intersects(area)) CutOut(parts, hole->area);
  }
  return parts;
}

void Compositor::ComposeFromCache(CView& view, const Setting& setting) {
  if (!view.subtree_cache_) view.subtree_cache_ = BuildCache(view);
  if (!view.subtree_cache_) return ComposeLayers(view, setting);
  canvas_.DrawBitmap(*view.subtree_cache_, view.subtree_cache_->bounds(), ToRect(view.GetBounds()),
                     {.colour = graphics::WithAlpha(graphics::kBlack, setting.alpha)});
}

std::optional<Bitmap> Compositor::BuildCache(CView& view) const {
  auto cache = Bitmap::Create(view.width_, view.height_);
  if (!cache) return std::nullopt;
  Compositor inner{*cache, screen_};
  inner.canvas_.Translate(-view.abs_x_, -view.abs_y_);
  inner.ComposeLayers(view, {.area = view.GetBounds(), .may_skip_hidden = false});
  return std::move(*cache);
}

CView* Compositor::FindCoveringChild(const CView& view, const IntRect& area) {
  CView* child = view.last_child_;
  while (child && !Covers(*child, area)) child = child->prev_sibling_;
  return child;
}

// Whether composing the view is sure to replace every pixel of `area`.
bool Compositor::Covers(const CView& view, const IntRect& area) {
  if (!view.visible_ || !view.GetBounds().Contains(area)) return false;
  if (view.alpha_ != graphics::kOpaque || view.rotation_ != 0) return false;
  const bool opaque = view.content_.IsOpaque() && !view.look_.Filter();
  return opaque || FindCoveringChild(view, area);
}

}  // namespace velk::gui
