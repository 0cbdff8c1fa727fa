#include "gui/framework/screen/compositor.h"

#include "gui/framework/screen/box_blur.h"
#include "gui/framework/views/view.h"

namespace velk::gui {

using graphics::Bitmap;
using graphics::IntRect;

bool HasBlurringView(const CView& root) {
  if (!root.IsVisible()) return false;
  if (root.BlursBehind()) return true;
  if (!root.IsOnScreen()) return false;
  for (const CView& child : root.Children()) {
    if (HasBlurringView(child)) return true;
  }
  return false;
}

void Compositor::Compose(CView& root, Bitmap& picture, const IntRect& area, bool blurring) {
  Compositor compositor{picture, picture.bounds()};
  compositor.canvas_.ClipRect(ToRect(area));
  if (blurring || !Covers(root, area)) compositor.canvas_.Fill(graphics::kBlack);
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
  if (!cover && (setting.area ? content.Intersects(*setting.area) : !content.IsEmpty())) {
    view.content_.Draw(canvas_, view.abs_x_, view.abs_y_, setting.alpha, view.look_.Filter());
  }
  for (CView& child : CView::SiblingRange{cover ? cover : view.GetFirstChild()}) ComposeView(child, setting);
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
