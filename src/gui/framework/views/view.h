// The node of the retained tree that everything on the screen is made of. Behaviour comes from a controller, never from
// deriving.
//
// Lifetime. Handlers rebuild the page that they stand on, so removing a view and freeing it are two steps:
// - `Remove` ends the life of a whole subtree at once. Every `WeakPtr` to its views and controllers becomes null, and
//   no event, timer, animation or listener reaches them again.
// - The memory stays until the loop is between two passes (see removed_views.h).
// A plain pointer or reference is therefore good until the running handler returns, whatever that handler calls, and
// every operation is harmless on a removed view. Only its parent may be gone.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ref_ptr.h"
#include "graphics/raster/canvas.h"
#include "gui/framework/images/image_cache.h"
#include "gui/framework/views/layout.h"
#include "gui/framework/views/notifications.h"
#include "gui/framework/views/view_content.h"
#include "gui/framework/views/view_controller.h"
#include "gui/framework/views/view_listener.h"
#include "uefi/types.h"

namespace velk::gui {

// Where a view keeps itself in its parent. The start and the end are moved inward by the alignment offset.
enum class Alignment : uint8_t { kStart = 0, kCentre = 1, kEnd = 2, kNone = 3 };

class CView final : public RefCounted {
 public:
  // Walks siblings from the back to the front. Removing the current one ends the walk.
  struct SiblingRange {
    CView* view;

    SiblingRange begin() const { return *this; }
    std::default_sentinel_t end() const { return {}; }
    CView& operator*() const { return *view; }
    void operator++() { view = view->GetNextSibling(); }
    bool operator==(std::default_sentinel_t) const { return view == nullptr; }
  };

  // A view without a parent. All others are made by `AddChild` and `Add`.
  CView();
  ~CView() override;

  // ---- The tree (view_tree.cpp). The last child is in front.

  // A new view without a controller, in this view's foreground colour. The layout is not told.
  CView& AddChild();
  // A new `Controller(*this, arguments...)` with a view of its own. The layout is told once it is fully constructed.
  template <std::derived_from<CViewController> Controller, typename... Arguments>
  Controller& Add(Arguments&&... arguments) {
    auto controller = std::make_unique<Controller>(*this, std::forward<Arguments>(arguments)...);
    Controller& added = *controller;
    Adopt(std::move(controller));
    return added;
  }
  void NotifyChildAdded(CView& child);

  // Removal is final.
  void RemoveChild(CView& child);
  void Remove();
  bool IsRemoved() const { return removed_; }
  // Views are numbered in the order in which they are made.
  uint64_t GetSerial() const { return serial_; }
  static uint64_t GetNextSerial();

  CView* GetParent() const { return parent_; }
  CView* GetFirstChild() const { return first_child_.get(); }
  CView* GetLastChild() const { return last_child_; }
  CView* GetNextSibling() const { return next_sibling_.get(); }
  CView* GetPrevSibling() const { return prev_sibling_; }
  SiblingRange Children() const { return {GetFirstChild()}; }
  bool IsDescendantOf(const CView& ancestor) const;
  CView* FindById(uint32_t id);

  void MoveChildToTop(CView& child);
  void MoveChildToBottom(CView& child);
  void BringToFront();
  void SendToBack();
  // Puts these children in this order, in front of all others.
  void ReorderChildren(std::span<CView* const> children);

  CViewController* GetController() const { return controller_; }
  template <typename Class>
  Class* GetControllerAs() const {
    return controller_ ? controller_->As<Class>() : nullptr;
  }
  // The nearest ancestor that has a controller.
  CView* GetControlledAncestor() const;

  // ---- Geometry (view_geometry.cpp). Each setter tells the listeners, the controller and the parent's layout.

  // Relative to the origin view, which is the parent unless something else is set.
  int GetX() const { return x_; }
  int GetY() const { return y_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  void SetX(int x);
  void SetY(int y);
  void SetWidth(int width);
  void SetHeight(int height);
  void SetPosition(int x, int y);
  void SetSize(int width, int height);

  int GetAbsX() const { return abs_x_; }
  int GetAbsY() const { return abs_y_; }
  int GetOffsetX(const CView& other) const { return other.abs_x_ - abs_x_; }
  int GetOffsetY(const CView& other) const { return other.abs_y_ - abs_y_; }
  // On the screen.
  graphics::IntRect GetBounds() const { return graphics::IntRect::FromSize(abs_x_, abs_y_, width_, height_); }
  graphics::IntRect GetLocalBounds() const { return {0, 0, width_, height_}; }
  bool Contains(int screen_x, int screen_y) const { return GetBounds().Contains(screen_x, screen_y); }
  bool IsOnScreen() const;

  CView* GetOrigin() const { return origin_.get(); }
  void SetOrigin(CView* origin);
  // The origin of the children that are added from now on.
  CView* GetChildOrigin() const { return child_origin_.get(); }
  void SetChildOrigin(CView* origin) { child_origin_ = origin; }
  // Makes the parent the origin, whatever child origin it names.
  void IgnoreChildOrigin() { SetOrigin(parent_); }

  Alignment GetHAlign() const { return h_align_; }
  Alignment GetVAlign() const { return v_align_; }
  void SetHAlign(Alignment alignment);
  void SetVAlign(Alignment alignment);
  int GetAlignOffsetX() const { return align_offset_x_; }
  int GetAlignOffsetY() const { return align_offset_y_; }
  void SetAlignOffsetX(int offset) { align_offset_x_ = offset; }
  void SetAlignOffsetY(int offset) { align_offset_y_ = offset; }

  // Whether the size follows the visible children, or the text of a label.
  bool IsFitBoth() const { return fit_both_; }
  bool IsFitWidth() const { return fit_width_; }
  bool IsFitHeight() const { return fit_height_; }
  void SetFitBoth(bool fit) { fit_both_ = fit; }
  void SetFitWidth(bool fit) { fit_width_ = fit; }
  void SetFitHeight(bool fit) { fit_height_ = fit; }
  // Both are added to the width that the children need.
  void SetFitExtraA(int extra) { fit_extra_a_ = extra; }
  void SetFitExtraB(int extra) { fit_extra_b_ = extra; }
  void FitToChildren();
  void FitAndRelayout(bool relayout);

  CLayout* GetLayout() const { return layout_.get(); }
  // Arranges at once. Null changes nothing.
  void SetLayout(RefPtr<CLayout> layout);
  // Runs the layout. Asked for again while it runs, it runs once more afterwards.
  void Arrange();
  // While it is paused, `Arrange` does nothing.
  void SetLayoutPaused(bool paused) { layout_paused_ = paused; }
  bool IsLayoutPaused() const { return layout_paused_; }
  // `Arrange`, and a report to the listeners.
  void Relayout();
  bool IsLayoutExcluded() const { return layout_excluded_; }
  void SetLayoutExcluded(bool excluded) { layout_excluded_ = excluded; }

  // The nearest ancestor that clips its children, else the root of the screen.
  CView* GetClipAncestor() const;
  // Moves the view into its clip ancestor. `SetKeepInside` has that done after every change of size.
  void ScrollIntoView();
  void SetKeepInside(bool keep_inside) { keep_inside_ = keep_inside; }

  // ---- Appearance (view_appearance.cpp). The setters repaint what they change.

  // The content has changed and is rendered again in the next pass.
  void Redraw();
  // The same, but it waits for the next time that anything is rendered.
  void MarkDirty();
  bool IsDirty() const { return dirty_; }
  // The place of the view and its descendants on the screen is composed again.
  void Invalidate();

  bool IsVisible() const { return visible_; }
  void SetVisible(bool visible);
  bool ClipsChildren() const { return clip_children_; }
  void SetClipChildren(bool clip);
  uint8_t GetAlpha() const { return alpha_; }
  void SetAlpha(uint8_t alpha);
  uint8_t GetEffectiveAlpha() const;

  // In degrees, clockwise about the pivot. Descendants turn with the view.
  int GetRotation() const { return rotation_; }
  int GetPivotX() const { return pivot_x_; }
  int GetPivotY() const { return pivot_y_; }
  graphics::Point GetAbsPivot() const;
  void SetRotation(int degrees);
  void SetPivotX(int x);
  void SetPivotY(int y);

  // Only a view that paints has content. Setting a colour, showing an image and the frame flags switch it on.
  bool Paints() const { return paints_; }
  void SetPaints(bool paints);
  // 0 is none.
  graphics::Colour GetBackgroundColour() const { return look_.background; }
  void SetBackgroundColour(graphics::Colour colour);
  graphics::Colour GetForegroundColour() const { return foreground_; }
  void SetForegroundColour(graphics::Colour colour);

  // Which parts of its frame a widget draws.
  bool HasGlow() const { return glow_; }
  bool HasOutline() const { return outline_; }
  bool HasFill() const { return fill_; }
  void SetGlow(bool glow);
  void SetOutline(bool outline);
  void SetFill(bool fill);
  graphics::BlurStyle GetGlowBlurStyle() const { return glow_blur_style_; }
  void SetGlowBlurStyle(graphics::BlurStyle style) { glow_blur_style_ = style; }

  // The image is stretched over the view, and only drawn while it is shown. Null is no image.
  const Image* GetImage() const { return look_.image.get(); }
  void SetImage(RefPtr<Image> image);
  void SetImageByName(std::string_view name);
  void SetImageById(const efi::Guid& package, uint16_t id);
  // Raw colours, as many as the view has pixels.
  void SetImageFromMemory(Bytes colours, const efi::Guid& key);
  bool ShowsImage() const { return look_.show_image; }
  void SetShowImage(bool show);

  // The promise that the content leaves no pixel of the view translucent.
  void SetOpaque(bool opaque) { look_.opaque = opaque; }
  // The backing bitmap is not cleared before it is rendered again.
  void SetKeepContent(bool keep) { look_.keep_content = keep; }
  void SetScale(float scale);
  void SetColourMatrix(const graphics::ColourMatrix& matrix);
  void SetColourMatrixOn(bool on);
  // While it has a shadow, the view invalidates that much more on every side.
  void SetShadow(bool shadow);
  void SetShadowSize(int size);
  // Blurs the whole screen behind the view.
  bool BlursBehind() const { return blur_behind_; }
  void SetBlurBehind(bool blur);
  // Whether a visible view of the subtree blurs what lies behind it. Such a tree can only be composed whole.
  bool HasBlurringView() const;
  // Composes the view and its descendants from one bitmap of the view's size.
  void SetCacheSubtree(bool cache);
  // The backing bitmap's pixels, to be drawn into directly; empty if there can be none.
  std::span<graphics::Pixel> GetPixels();

  // Hidden or off the screen. Such a view is not rendered and gives up its backing bitmap.
  bool IsCulled() const;
  // Brings the content of every dirty view of the subtree up to date.
  void Render();

  // ---- Events and focus (view_events.cpp)

  // These climb to the nearest view that has a controller.
  void PointerDown(const PointerEvent& event);
  void PointerUp(const PointerEvent& event);
  void PointerUpElsewhere(const PointerEvent& event);
  void PointerEnter(const PointerEvent& event);
  void PointerLeave(const PointerEvent& event);
  // These are dropped without a controller.
  void Click(const PointerEvent& event);
  void PointerButton3(const PointerEvent& event);
  void Drag(const PointerEvent& event);
  bool HandleEvent(engine::ActionCode action);
  void FocusIn();
  void FocusOut();
  void Timer(uint32_t argument);
  void Notify(NotifyCode code);
  // To the nearest ancestor that has a controller.
  void PostNotify(NotifyCode code);
  // To this view and all descendants.
  void BroadcastNotify(NotifyCode code);

  // The frontmost, deepest visible view at a point of the screen. This view counts even if it accepts no pointer.
  CView* HitTest(int screen_x, int screen_y, bool pointer_targets_only);
  bool AcceptsPointer() const { return accepts_pointer_; }
  void SetAcceptsPointer(bool accepts) { accepts_pointer_ = accepts; }
  // While this is set, neither the view nor anything in it is hit.
  void SetOutOfReach(bool out_of_reach) { out_of_reach_ = out_of_reach; }

  // `on_change` runs at the end of each pass that had such a change, for as long as both this view and `owner` live.
  CViewListener& AddListener(CView& owner, ViewChanges mask, std::function<void()> on_change);
  void RemoveListener(CViewListener& listener);
  void NotifyListeners(ViewChanges changes);

  bool IsFocusable() const { return focusable_; }
  void SetFocusable(bool focusable) { focusable_ = focusable; }
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // While this view has the focus, keys go to the next one in the focus order.
  bool HasKeyRedirect() const { return key_redirect_; }
  void SetKeyRedirect(bool redirect) { key_redirect_ = redirect; }
  // The descendant through which the focus came last.
  CView* GetFocusChild() const { return focus_child_.get(); }
  void SetFocusChild(CView* view) { focus_child_ = view; }
  // The first view that can take the focus in or below `from` (may be null) and its following, or preceding, siblings.
  static CView* FindNextFocusable(CView* from);
  static CView* FindPrevFocusable(CView* from);

  // A view that tracks the focus marks the last view of its chain of focus children.
  bool TracksFocus() const { return track_focus_; }
  void SetTrackFocus(bool track) { track_focus_ = track; }
  void UpdateFocusMark();
  CView* GetMarkedView() const { return marked_view_.get(); }
  bool IsMarked() const { return marked_; }

  // For the owner's use.
  uint32_t GetId() const { return id_; }
  void SetId(uint32_t id) { id_ = id; }
  bool HasMenuFlag() const { return menu_flag_; }
  void SetMenuFlag(bool flag) { menu_flag_ = flag; }

 private:
  friend class CViewController;
  friend class Compositor;

  using PointerHandler = void (CViewController::*)(const PointerEvent&);

  void SetController(CViewController& controller) { controller_ = &controller; }
  void Adopt(std::unique_ptr<CViewController> controller);
  void Link(RefPtr<CView> child, CView* previous);
  RefPtr<CView> Unlink(CView& child);
  void Retire();

  void Move(int& coordinate, int value, ViewChanges change, void (CViewController::*handler)());
  void Resize(int& length, int value, ViewChanges change, void (CViewController::*handler)());
  void Report(ViewChanges change, void (CViewController::*handler)(), bool changed);
  void FollowOrigin();
  void UpdateAbsolutePosition();
  void Align();

  // Repaints the view's place both before and after the property has changed.
  template <typename T>
  void ChangeCoverage(T& property, T value) {
    if (property == value) return;
    Invalidate();
    property = value;
    Invalidate();
  }
  void SwitchContent(bool& part, bool on);
  bool MayShowOnScreen() const;
  bool HoldsBlur() const;
  // For the view that ends: it blurs nothing more.
  void ForgetBlur();
  graphics::IntRect GetSubtreeExtent() const;
  graphics::IntRect ApplyRotationAndClip(graphics::IntRect area) const;
  void InvalidateArea(graphics::IntRect area);
  void RenderContent();
  void ReleaseBacking();

  template <typename... Parameters, typename... Arguments>
  void Tell(void (CViewController::*handler)(Parameters...), Arguments&&... arguments) {
    if (controller_ && !removed_) (controller_->*handler)(std::forward<Arguments>(arguments)...);
  }
  void Climb(PointerHandler handler, const PointerEvent& event);
  static CView* FindFocusable(CView* from, CView* (CView::*step)() const, CView* (CView::*entry)() const);
  CView* GetInnerFocusChild() const;
  void SetMarked(bool marked);

  uint64_t serial_;
  CView* parent_ = nullptr;
  RefPtr<CView> first_child_;
  CView* last_child_ = nullptr;
  RefPtr<CView> next_sibling_;
  CView* prev_sibling_ = nullptr;
  // Set while the controller is still being constructed, and so before it can be owned.
  CViewController* controller_ = nullptr;
  std::unique_ptr<CViewController> owned_controller_;
  bool removed_ = false;

  int x_ = 0;
  int y_ = 0;
  int width_ = 0;
  int height_ = 0;
  int abs_x_ = 0;
  int abs_y_ = 0;
  WeakPtr<CView> origin_;
  WeakPtr<CView> child_origin_;
  Alignment h_align_ = Alignment::kNone;
  Alignment v_align_ = Alignment::kNone;
  int align_offset_x_ = 0;
  int align_offset_y_ = 0;
  int fit_extra_a_ = 0;
  int fit_extra_b_ = 0;
  bool fit_both_ = false;
  bool fit_width_ = false;
  bool fit_height_ = false;
  bool keep_inside_ = false;

  RefPtr<CLayout> layout_;
  bool layout_excluded_ = false;
  bool layout_paused_ = false;
  bool arranging_ = false;
  bool arrange_due_ = false;
  bool fit_due_ = false;

  ViewLook look_;
  ViewContent content_;
  std::optional<graphics::Bitmap> subtree_cache_;
  graphics::Colour foreground_ = graphics::kTransparent;
  int rotation_ = 0;
  int pivot_x_ = 0;
  int pivot_y_ = 0;
  int shadow_size_ = 0;
  uint8_t alpha_ = graphics::kOpaque;
  graphics::BlurStyle glow_blur_style_ = graphics::BlurStyle::kNormal;
  bool visible_ = true;
  bool clip_children_ = false;
  bool paints_ = false;
  bool glow_ = false;
  bool outline_ = true;
  bool fill_ = true;
  bool shadow_ = false;
  bool blur_behind_ = false;
  bool cache_subtree_ = false;
  bool dirty_ = true;
  // Something in the subtree may hold a backing bitmap.
  bool rendered_ = false;

  std::vector<RefPtr<CViewListener>> listeners_;
  WeakPtr<CView> focus_child_;
  WeakPtr<CView> marked_view_;
  uint32_t id_ = 0;
  bool accepts_pointer_ = false;
  bool out_of_reach_ = false;
  bool focusable_ = false;
  bool enabled_ = false;
  bool key_redirect_ = false;
  bool track_focus_ = false;
  bool marked_ = false;
  bool menu_flag_ = false;
};

}  // namespace velk::gui
