// The base of every control and container: a state, a look for each state, a value, and an owner to report to.
//
// A widget is made with `parent_view.Add<Class>()`. Its owner then calls `Bind` once with the owner's part, and again
// with what has changed whenever the item changes. A widget tells the parts of its own through the single setters.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "gui/widgets/base/attributes.h"
#include "gui/widgets/base/smooth_scroll.h"
#include "gui/widgets/base/values.h"
#include "gui/widgets/base/widget_base.h"
#include "gui/widgets/base/widget_events.h"
#include "gui/widgets/base/widget_style.h"

namespace velk::gui {

// An inactive widget is grayed, and takes neither the focus nor an activation. A dimmed one looks inactive and ignores
// the pointer, yet the keys can still bring the focus to it: its owner lights it up again when it gets there.
enum class WidgetState : uint8_t { kNormal = 0, kInactive = 1, kHidden = 2, kDimmed = 3 };

// Who a widget reports to, and its looks. Given once, after the widget is made.
struct WidgetOwner {
  ActionId id = ActionId::kNone;
  AttributeList attributes;
  // Null when the owner does not listen.
  OwnerCallback callback;
};

struct WidgetValue {
  ValueType type = VALUE_NONE;
  Bytes bytes;
};

// What a widget is told of its item. The parts that are given are applied in the order in which they are listed; a
// given state also enters the widget into the focus order, or tells it of the new state.
struct WidgetBinding {
  std::optional<WidgetOwner> owner;
  std::optional<ValueRecord> record;
  std::optional<WidgetValue> value;
  std::optional<bool> focusable;
  std::optional<WidgetState> state;
};

class CWidget : public CWidgetBase {
 public:
  static constexpr ClassRecord kClass{u"CWidget"};

  explicit CWidget(CView& parent);
  ~CWidget() override;

  // An override calls this first, and then walks the list for its own attributes.
  virtual void ApplyAttributes(AttributeList attributes);
  // A change shows at the next `RefreshStateLook`.
  WidgetStyle& style() { return style_; }
  const WidgetStyle& style() const { return style_; }
  // Where the widget's children or its text go; null if nowhere.
  virtual CView* GetContentView() { return nullptr; }

  void Bind(WidgetBinding binding);

  void SetOwnerContext(ActionId id) { action_id_ = id; }
  ActionId GetActionId() const { return action_id_; }
  void SetOwnerCallback(OwnerCallback callback) { callback_ = std::move(callback); }

  virtual void SetValueRecord(ValueRecord record) { value_record_ = std::move(record); }
  const ValueRecord& GetValueRecord() const { return value_record_; }
  virtual void SetValueType(ValueType type) { value_type_ = type; }
  ValueType GetValueType() const { return value_type_; }
  // Keeps a copy. No bytes are no value; so an empty text needs its terminator.
  virtual void SetUserData(Bytes value);
  Bytes GetUserData() const { return user_data_; }

  virtual void SetState(WidgetState state);
  WidgetState GetState() const { return state_; }
  bool IsActive() const { return state_ == WidgetState::kNormal; }
  bool TakesKeyFocus() const { return IsActive() || state_ == WidgetState::kDimmed; }
  bool IsHovered() const { return hovered_; }
  bool IsFocused() const { return focused_; }
  // A container that tracks the focus has marked it as the one that had the focus last.
  bool IsCurrent() const { return current_; }
  // Buttons and switches then show their inactive look, from the next `RefreshStateLook` on.
  bool IsPressed() const { return pressed_; }
  void SetPressed(bool pressed) { pressed_ = pressed; }
  // By state, hover and focus.
  Look GetLook() const;
  // Here, gives the frame the colours of the look.
  virtual void RefreshStateLook();

  void SetFocusable(bool focusable) { GetView().SetFocusable(focusable); }
  // A focusable widget joins the focus order, or tells it of its new state.
  void RegisterFocusable();
  virtual void Activate() {}

  // Tell the nearest container, and switch the cursor over a widget that can be activated.
  virtual void OnHoverIn(const PointerEvent& event);
  virtual void OnHoverOut(const PointerEvent& event);
  void OnPointerEnter(const PointerEvent& event) final { OnHoverIn(event); }
  void OnPointerLeave(const PointerEvent& event) final { OnHoverOut(event); }
  // Tell the nearest container.
  void OnFocusIn() override;
  void OnFocusOut() override;
  // Uses the navigation keys by posting them as notifications.
  bool HandleEvent(engine::ActionCode action) override;
  // Passes on the focus notifications and NOTIFY_SCROLL_INTO_VIEW.
  void OnNotify(NotifyCode code) override;
  void OnMarkChanged() override { current_ = GetView().IsMarked(); }

 protected:
  bool HasCallback() const { return callback_ != nullptr; }
  // There is a callback, and an action id that names an item.
  bool HasOwner() const;
  // Whatever the action id is. A removed widget reports nothing, and its members stay good until its handler returns.
  void Report(uint32_t code, EventData data = {});
  // Only with an owner, and from a focusable widget.
  void ReportIfFocusable(uint32_t code, EventData data = {});

  // The behaviours that most controls share, for their overrides to call. The first two return whether they acted.
  bool HoverInAndRefresh(const PointerEvent& event);
  bool HoverOutAndRefresh(const PointerEvent& event);
  void FocusInAndRefresh();
  void FocusOutAndRefresh();
  void SetStateAndRefresh(WidgetState state);
  bool HandleEventActivateOnSelect(engine::ActionCode action);
  void ClickActivates();

  // Only the flags: nobody is told.
  void SetHovered(bool hovered) { hovered_ = hovered; }
  void SetFocused(bool focused) { focused_ = focused; }

  // Over 100 ms, and at once. Neither asks whether the request `IsNeeded`.
  void StartSmoothScroll(const ScrollRequest& request) { scroller_.Start(request); }
  void ScrollToChild(const ScrollRequest& request);
  void StopSmoothScroll() { scroller_.Stop(); }

 private:
  void ApplyToViews(const AttributeEntry& entry);
  void ShowCursor(bool clickable) const;

  WidgetStyle style_;
  ActionId action_id_ = ActionId::kNone;
  OwnerCallback callback_;
  ValueType value_type_ = VALUE_NONE;
  ValueRecord value_record_;
  std::vector<std::byte> user_data_;
  SmoothScroller scroller_{GetView()};
  WidgetState state_ = WidgetState::kNormal;
  bool hovered_ = false;
  bool focused_ = false;
  bool current_ = false;
  bool pressed_ = false;
};

}  // namespace velk::gui
