// What views look like, and which part of the screen each change makes stale.
#include <cstddef>
#include <utility>

#include "gui/framework/views/view.h"
#include "gui/framework/views/view_screen.h"

namespace velk::gui {
namespace {

// Of all views that exist, those that blur what lies behind them. Without one, no subtree need be searched for it.
size_t g_blurring_views = 0;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): this file's count

}  // namespace

using graphics::IntRect;

void CView::Redraw() { GetViewScreen().RequestRedraw(*this); }

void CView::MarkDirty() {
  NotifyListeners(kMarkedDirty);
  dirty_ = true;
}

void CView::Invalidate() {
  if (visible_ && !removed_ && MayShowOnScreen()) InvalidateArea(GetSubtreeExtent());
}

// A subtree that has not been rendered since its backing was released has nothing on the screen, and its first
// rendering marks what it covers; so a page that is being built is not marked view by view. Only a blur acts on the
// screen without pixels of its own.
bool CView::MayShowOnScreen() const { return rendered_ || !content_.area().IsEmpty() || HoldsBlur(); }

bool CView::HoldsBlur() const {
  if (g_blurring_views == 0) return false;
  if (blur_behind_) return true;
  for (const CView& child : Children()) {
    if (child.HoldsBlur()) return true;
  }
  return false;
}

// Everything that the view and its descendants may cover, before the view's own rotation and clip.
IntRect CView::GetSubtreeExtent() const {
  IntRect extent = GetBounds();
  if (clip_children_ && rotation_ == 0) return extent;
  for (const CView& child : Children()) {
    if (child.visible_) extent = extent.Joined(child.ApplyRotationAndClip(child.GetSubtreeExtent()));
  }
  return extent;
}

// Takes an area as the view's children see it to where its parent sees it.
IntRect CView::ApplyRotationAndClip(IntRect area) const {
  if (area.IsEmpty()) return {};
  if (rotation_ != 0) {
    const auto turned = RotatedBounds(ToRect(area), static_cast<float>(rotation_), GetAbsPivot());
    area = area.Joined(RoundOut(turned).Grown(1));
  }
  if (clip_children_) area = area.Intersection(GetBounds());
  return shadow_ ? area.Joined(area.Grown(shadow_size_)) : area;
}

// Runs at every change of every view, up the whole tree: most views on the way neither turn nor clip. An area that
// comes to nothing, as that of a view without a size or one that its parent clips away, changes no pixel or cache
// above, unless the subtree blurs: a blur changes all that lies behind it, wherever the view itself is.
void CView::InvalidateArea(IntRect area) {
  ViewScreen& surface = GetViewScreen();
  const CView* root = surface.GetRootView();
  CView* view = this;
  for (; view && view->visible_ && !area.IsEmpty(); view = view->parent_) {
    view->subtree_cache_.reset();
    if (view->rotation_ != 0 || view->clip_children_ || view->shadow_) area = view->ApplyRotationAndClip(area);
    if (view == root) surface.AddDirtyRect(area);
  }
  if (!view || !view->visible_ || !HasBlurringView()) return;
  for (; view; view = view->parent_) view->subtree_cache_.reset();
  surface.InvalidateAll();
}

bool CView::HasBlurringView() const {
  if (!visible_ || g_blurring_views == 0) return false;
  if (blur_behind_) return true;
  if (!IsOnScreen()) return false;
  for (const CView& child : Children()) {
    if (child.HasBlurringView()) return true;
  }
  return false;
}

void CView::SetVisible(bool visible) {
  ChangeCoverage(visible_, visible);
  Redraw();
  Arrange();
  if (parent_) parent_->Relayout();
}

void CView::SetClipChildren(bool clip) {
  ChangeCoverage(clip_children_, clip);
  Redraw();
}

void CView::SetAlpha(uint8_t alpha) {
  if (std::exchange(alpha_, alpha) != alpha) Invalidate();
}

uint8_t CView::GetEffectiveAlpha() const {
  return parent_ ? MultiplyAlphas(parent_->GetEffectiveAlpha(), alpha_) : alpha_;
}

graphics::Point CView::GetAbsPivot() const {
  return {static_cast<float>(abs_x_ + pivot_x_), static_cast<float>(abs_y_ + pivot_y_)};
}

void CView::SetRotation(int degrees) { ChangeCoverage(rotation_, degrees); }
void CView::SetPivotX(int x) { ChangeCoverage(pivot_x_, x); }
void CView::SetPivotY(int y) { ChangeCoverage(pivot_y_, y); }
void CView::SetShadow(bool shadow) { ChangeCoverage(shadow_, shadow); }
void CView::SetShadowSize(int size) { ChangeCoverage(shadow_size_, size); }
void CView::SetCacheSubtree(bool cache) { ChangeCoverage(cache_subtree_, cache); }

void CView::SetBlurBehind(bool blur) {
  if (blur != blur_behind_) blur ? ++g_blurring_views : --g_blurring_views;
  ChangeCoverage(blur_behind_, blur);
  GetViewScreen().InvalidateAll();
}

void CView::ForgetBlur() {
  if (std::exchange(blur_behind_, false)) --g_blurring_views;
}

void CView::SetPaints(bool paints) {
  if (std::exchange(paints_, paints) != paints) Redraw();
}

void CView::SetBackgroundColour(graphics::Colour colour) {
  look_.background = colour;
  SwitchContent(paints_, true);
}

void CView::SetForegroundColour(graphics::Colour colour) {
  foreground_ = colour;
  SwitchContent(paints_, true);
}

void CView::SetGlow(bool glow) { SwitchContent(glow_, glow); }
void CView::SetOutline(bool outline) { SwitchContent(outline_, outline); }
void CView::SetFill(bool fill) { SwitchContent(fill_, fill); }
void CView::SetShowImage(bool show) { SwitchContent(look_.show_image, show); }

void CView::SwitchContent(bool& part, bool on) {
  part = on;
  if (on) paints_ = true;
  Redraw();
}

void CView::SetImage(RefPtr<Image> image) {
  look_.image = std::move(image);
  Redraw();
}

void CView::SetImageByName(std::string_view name) { SetImage(GetImageCache().GetByName(name)); }
void CView::SetImageById(const efi::Guid& package, uint16_t id) { SetImage(GetImageCache().GetById(package, id)); }
void CView::SetImageFromMemory(Bytes colours, const efi::Guid& key) {
  SetImage(GetImageCache().GetFromMemory(colours, width_, height_, key));
}

void CView::SetScale(float scale) {
  look_.scale = scale;
  Redraw();
}

void CView::SetColourMatrix(const graphics::ColourMatrix& matrix) {
  look_.colour_matrix = std::make_unique<graphics::ColourMatrix>(matrix);
  Redraw();
}

void CView::SetColourMatrixOn(bool on) {
  look_.colour_matrix_on = on;
  Redraw();
}

std::span<graphics::Pixel> CView::GetPixels() {
  paints_ = true;
  look_.lends_pixels = true;
  RenderContent();
  return content_.pixels();
}

bool CView::IsCulled() const {
  if (!visible_) return true;
  const CView* root = GetViewScreen().GetRootView();
  if (!root) return false;
  const auto misses = [](int start, int length, int limit) {
    return (start < 0 && start + length < 0) || start > limit;
  };
  return misses(abs_x_, width_, root->width_) || misses(abs_y_, height_, root->height_);
}

void CView::Render() {
  if (IsCulled()) return ReleaseBacking();
  rendered_ = true;
  if (dirty_) RenderContent();
  for (CView& child : Children()) child.Render();
}

void CView::RenderContent() {
  const IntRect old_area = content_.area();
  if (paints_) {
    content_.Render(look_, GetLocalBounds(), controller_);
  } else {
    content_ = {};
  }
  dirty_ = false;
  const IntRect stale = old_area.Joined(content_.area());
  if (!stale.IsEmpty()) InvalidateArea(stale.Moved(abs_x_, abs_y_));
}

void CView::ReleaseBacking() {
  if (!std::exchange(rendered_, false)) return;
  content_ = {};
  subtree_cache_.reset();
  dirty_ = true;
  for (CView& child : Children()) child.ReleaseBacking();
}

}  // namespace velk::gui
