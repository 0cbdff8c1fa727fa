/*
 * A frame keeps a list of controls and shows a window of it, from first_visible_ to last_visible_,
 * both included. Records become controls by way of kControlTypeMap, which also names the callback
 * that reports what the user did. A key goes to the selected control first, and moves the
 * selection or the window only if that control fails to take it; ticks are offered to all
 * controls. Drawing places the controls that fit, which settles last_visible_ anew, and looks for
 * a selection if there is none. The functions at the end carry a control's choice into the setup
 * state or the variable cache.
 */
#include "textui/setup/frame.h"

#include <algorithm>
#include <new>

#include "base/keys.h"
#include "engine/expressions/conditions.h"
#include "engine/forms/current_tables.h"
#include "engine/hii_strings.h"
#include "engine/settings/save.h"
#include "engine/setup_hot_keys.h"
#include "engine/variables/variable_cache.h"
#include "platform/debug.h"
#include "textui/controls/button_controls.h"
#include "textui/controls/menu_bar_control.h"
#include "textui/controls/ordered_list_control.h"
#include "textui/controls/popup_select_control.h"
#include "textui/controls/submenu_control.h"
#include "textui/controls/text_control.h"
#include "textui/fields/date_time_control.h"
#include "textui/fields/numeric_control.h"
#include "textui/fields/password_control.h"
#include "textui/fields/string_control.h"
#include "textui/screen/drawing.h"
#include "textui/screen/text_screen.h"
#include "textui/setup/special_actions.h"

namespace velk::textui {

// Which handler InstallCallback attaches to a control. The menu bar's has no row in
// kControlTypeMap, because CreateMenuBar asks for it directly.
enum class FrameCallback : uint8_t { kNone, kValueChanged, kPasswordChanged, kRefSelected, kMenuBarPageSelected };

namespace {

using enum engine::ActionCode;
using enum engine::ControlState;

// The two sides that a control line leaves free in its frame.
constexpr int kControlSides = 2;
constexpr uint32_t kLanguageVariable = 1;
constexpr Attribute kScrollBarAttribute = 0x71;
constexpr char16_t kUpArrow = u'▲';
constexpr char16_t kDownArrow = u'▼';

// How the frame makes the control of each type of record. A type without a row gets no control.
struct ControlTypeRow {
  engine::ControlType type;
  std::unique_ptr<Control> (*create)();
  FrameCallback callback;
};

template <typename T>
std::unique_ptr<Control> Make() {
  // Null when there is no memory, which AddControl turns into kOutOfResources.
  return std::unique_ptr<Control>{new (std::nothrow) T};
}

constexpr ControlTypeRow kControlTypeMap[] = {
    {engine::CONTROL_TYPE_SUBMENU, Make<SubmenuControl>, FrameCallback::kRefSelected},
    {engine::CONTROL_TYPE_ONE_OF, Make<PopupSelectControl>, FrameCallback::kValueChanged},
    {engine::CONTROL_TYPE_CHECKBOX, Make<PopupSelectControl>, FrameCallback::kValueChanged},
    {engine::CONTROL_TYPE_ORDERED_LIST, Make<OrderedListControl>, FrameCallback::kValueChanged},
    {engine::CONTROL_TYPE_TEXT, Make<TextControl>, FrameCallback::kNone},
    {engine::CONTROL_TYPE_SUBTITLE, Make<MemoControl>, FrameCallback::kNone},
    {engine::CONTROL_TYPE_NUMERIC, Make<NumericControl>, FrameCallback::kValueChanged},
    {engine::CONTROL_TYPE_STRING, Make<StringControl>, FrameCallback::kValueChanged},
    {engine::CONTROL_TYPE_DATE, Make<DateControl>, FrameCallback::kNone},
    {engine::CONTROL_TYPE_TIME, Make<TimeControl>, FrameCallback::kNone},
    {engine::CONTROL_TYPE_PASSWORD, Make<PasswordControl>, FrameCallback::kPasswordChanged},
    {engine::CONTROL_TYPE_ACTION, Make<ActionControl>, FrameCallback::kNone},
    {engine::CONTROL_TYPE_RESET_BUTTON, Make<ResetButtonControl>, FrameCallback::kNone},
};

const ControlTypeRow* FindControlType(engine::ControlType type) {
  const auto found = std::ranges::find(kControlTypeMap, type, &ControlTypeRow::type);
  return found == std::end(kControlTypeMap) ? nullptr : found;
}

bool IsSetupHotKey(const efi::KeyRecord& key) {
  return std::ranges::any_of(engine::SetupHotKeyTable(), [&key](const auto& row) { return MatchKey(key, row.key); });
}

// Asking has an effect: a control that accepts has the focus afterwards.
bool TakesFocus(Control& control) { return Succeeded(control.SetFocus(true)); }

void SetCell(char16_t character, Position position) {
  DrawText(position, std::u16string_view{&character, 1}, kScrollBarAttribute);
}

}  // namespace

Frame::Frame(SetupState& state, const FrameLayoutRow& layout, uint16_t page_index, const PageQueries* page)
    : state_(state), layout_(layout), page_index_(page_index), page_(page) {}

Status Frame::AddControl(const engine::ControlRecord& record) {
  const ControlTypeRow* row = FindControlType(record.type);
  if (!row) {
    if (record.type == engine::CONTROL_TYPE_NULL) ++skipped_;
    return Status::kUnsupported;
  }
  std::unique_ptr<Control> control = row->create();
  if (!control) return Status::kOutOfResources;
  // The callback is in place before Initialize runs. The control joins the list only after that
  // has succeeded, so a failed one is destroyed on return and the list stays as it was.
  InstallCallback(*control, row->callback);
  TRY(control->Initialize(record));
  AddMadeControl(std::move(control));
  return Status::kSuccess;
}

void Frame::InstallCallback(Control& control, FrameCallback callback) {
  switch (callback) {
    case FrameCallback::kNone:
      return;
    case FrameCallback::kValueChanged:
      return control.SetCallback([](UiObject& object, const ControlCallbackRecord* changed) {
        OnControlValueChanged(static_cast<const Control&>(object), changed);
      });
    case FrameCallback::kPasswordChanged:
      return control.SetCallback([](UiObject& object, const ControlCallbackRecord* changed) {
        OnPasswordChanged(static_cast<const Control&>(object), changed);
      });
    case FrameCallback::kMenuBarPageSelected:
      // The callback captures the frame itself, so the frame must stay at its address for as long
      // as its controls can call back.
      return control.SetCallback(
          [this](UiObject& /*object*/, const ControlCallbackRecord* chosen) { OnMenuBarPageSelected(state_, chosen); });
    case FrameCallback::kRefSelected:
      return control.SetCallback([this](UiObject& object, const ControlCallbackRecord* chosen) {
        const engine::ControlRecord& record = static_cast<const Control&>(object).record();
        // An activated submenu runs the special action of its record. Any other kind goes on to
        // OnRefControlSelected, as does a null record, which is turned away there.
        if (chosen && chosen->kind == CALLBACK_KIND_ACTIVATED)
          return Ignore(RunSpecialControlAction(record, state_),
                        "the page that the submenu chose is current either way");
        OnRefControlSelected(state_, record, chosen);
      });
  }
}

void Frame::AddMadeControl(std::unique_ptr<Control> control) {
  const auto margin = CurrentControlColumns().control_margin;
  control->SetDimensions(ControlWidth(), 1);
  control->SetFrameKind(layout_.kind);
  control->SetPage(page_);
  // The list's size before the push is the new control's index, which gives it a row of its own
  // until PlaceControls sets the real one.
  control->SetPosition({layout_.column + margin, layout_.row + static_cast<int>(controls_.size())});
  controls_.push_back(std::move(control));
  scroll_bar_ = false;
  // A new control is one row high until the frame measures its controls when it draws.
  const int room = layout_.height - (layout_.bordered ? kControlSides : 0);
  int sum = 0;
  // Counted from the top of the list, wherever the window was. A bordered frame of height 5 has
  // room for 3 rows, so with one-row controls the fourth brings the sum to 4 and last_visible_
  // stays at 2.
  last_visible_ = 0;
  for (size_t i = 0; i < controls_.size(); ++i) {
    sum += HeightOf(i);
    if (sum > room) return;
    last_visible_ = i;
  }
}

Status Frame::CreateMenuBar(uint16_t page_index) {
  auto bar = std::unique_ptr<MenuBarControl>{new (std::nothrow) MenuBarControl};
  if (!bar) return Status::kOutOfResources;
  TRY(bar->Initialize({.hii_handle = engine::kEngineStrings, .page_index = page_index, .flags = {.parsed = true}}));
  InstallCallback(*bar, FrameCallback::kMenuBarPageSelected);
  AddMadeControl(std::move(bar));
  // Keys reach only the selected control, so the bar is offered the focus at once.
  SelectControl(controls_.size() - 1);
  return Status::kSuccess;
}

Status Frame::CreateMemo(efi::HiiHandle strings, efi::StringId text, Alignment alignment) {
  auto memo = std::unique_ptr<MemoControl>{new (std::nothrow) MemoControl};
  if (!memo) return Status::kOutOfResources;
  const int border = layout_.bordered ? 1 : 0;
  // The help area's memo leaves the column at its right for the marks of a scrolled text.
  const int narrower = layout_.kind == FrameKind::kHelp ? 1 : 0;
  memo->SetString(strings, text);
  TRY(memo->SetAlignment(alignment));
  memo->SetFrameKind(layout_.kind);
  memo->SetPosition({layout_.column + border, layout_.row + border});
  // The memo fills the frame inside its border: in a bordered help frame 33 wide and 12 high it
  // gets 30 columns and 10 rows.
  memo->SetDimensions(layout_.width - 2 * border - narrower, layout_.height - 2 * border);
  memo->SetAttributes(layout_.foreground, layout_.background);
  // Only borrowed: the list owns the memo, and this pointer is good for as long as the memo stays
  // in it.
  memo_ = memo.get();
  controls_.push_back(std::move(memo));
  return Status::kSuccess;
}

Status Frame::DrawObject() {
  if (!layout_.visible || controls_.empty()) return Status::kUnsupported;
  if (!PrepareSelection()) {
    Ignore(control(*selected_).Draw(), "an open pop-up that cannot be drawn still answers its keys");
    return Status::kSuccess;
  }
  // The order of the steps matters. Blanks come first, to clear rows that hidden or shortened
  // controls leave behind. Heights come before places, since they decide what fits. The selection
  // is sought after that, because PlaceControls may have taken it away.
  DrawBlankRows();
  if (layout_.kind == FrameKind::kControlArea) MeasureControls();
  PlaceControls();
  if (!selected_) SelectFirstIn(first_visible_, last_visible_);
  for (size_t i = first_visible_; i <= last_visible_; ++i)
    Ignore(control(i).Draw(), "a control that cannot be drawn leaves its rows blank");
  if (layout_.kind == FrameKind::kControlArea) DrawScrollBar();
  MarkScreenRowsDirty(layout_.row, layout_.row + layout_.height);
  return Status::kSuccess;
}

Status Frame::HandleObjectAction(ActionRecord& action) {
  if (controls_.empty()) return Status::kUnsupported;
  if (action.key()) return HandleKey(action);
  if (action.ticks()) return HandleTicks(action);
  return Status::kUnsupported;
}

bool Frame::SelectControl(size_t index) {
  // The new control has to accept the focus before the others lose it, so a refusal leaves the old
  // selection as it was.
  if (index >= controls_.size() || !TakesFocus(control(index))) return false;
  // Goes through all the others, not just the one selected before, so that no second control is
  // left with the focus.
  for (size_t i = 0; i < controls_.size(); ++i) {
    if (i != index) Ignore(control(i).SetFocus(false), "a control always gives the focus up");
  }
  selected_ = index;
  return true;
}

bool Frame::SelectAndShow(size_t index) {
  if (!SelectControl(index)) return false;
  if (index < first_visible_ || index > last_visible_) {
    first_visible_ = index;
    LastFromFirst();
  }
  return true;
}

bool Frame::SelectFirstFocusable() {
  // The size is one past the last index, which is allowed: SelectFirstIn also stops at the end of
  // the list.
  if (!SelectFirstIn(0, controls_.size())) return false;
  first_visible_ = 0;
  return true;
}

Status Frame::MoveSelection(bool up) {
  const Status moved = up ? MoveUp() : MoveDown();
  if (Failed(moved)) {
    // Both moves fail only when no control is shown, so there is no window worth keeping.
    first_visible_ = last_visible_ = 0;
    return moved;
  }
  EndMove();
  return Status::kSuccess;
}

void Frame::PageUp() {
  if (first_visible_ > 0) {
    // Ten shown one-row controls in a frame of height 5 make windows of 4. From the window 2 to 5,
    // the new last control is 1 and the first is 0. As that is the top, the window is then filled
    // downwards to 0 to 3 instead of staying half empty.
    last_visible_ = first_visible_ - 1;
    FirstFromLast();
    if (first_visible_ == 0) LastFromFirst();
  }
  if (!SelectFirstIn(first_visible_, last_visible_)) Deselect();
}

void Frame::PageDown() {
  if (last_visible_ + 1 < controls_.size()) {
    // In the same list, the window 4 to 7 first becomes 8 to 9. That reaches the end, so it is
    // filled upwards to 6 to 9.
    first_visible_ = last_visible_ + 1;
    LastFromFirst();
    if (last_visible_ + 1 == controls_.size()) FirstFromLast();
  }
  // Paging down selects the last control in the window that takes the focus, and paging up the
  // first, each at the edge it moves towards.
  if (!SelectLastIn(first_visible_, last_visible_)) Deselect();
}

FrameMetrics Frame::Metrics() const {
  return {.column = layout_.column, .width = layout_.width, .control_margin = CurrentControlColumns().control_margin};
}

int Frame::ControlWidth() const {
  if (layout_.kind == FrameKind::kMenuBar) return layout_.width;
  return std::max(layout_.width - CurrentControlColumns().control_margin - kControlSides, 0);
}

bool Frame::IsShown(size_t index) const {
  return engine::IsVisibleState(engine::GetControlConditionState(control(index).record()));
}

// The control at end is not counted, so that a call with 0 and first_visible_ gives the rows
// hidden above the window.
int Frame::ShownHeight(size_t begin, size_t end) const {
  int sum = 0;
  for (size_t i = begin; i < end; ++i) {
    if (IsShown(i)) sum += HeightOf(i);
  }
  return sum;
}

void Frame::Deselect() {
  if (selected_) Ignore(control(*selected_).SetFocus(false), "a control always gives the focus up");
  selected_.reset();
}

// Hidden controls at the window's edges belong to the window, and so does its first control, however tall it is.
void Frame::LastFromFirst() {
  last_visible_ = first_visible_;
  int sum = 0;
  for (size_t i = first_visible_; i < controls_.size(); ++i) {
    if (!IsShown(i)) {
      last_visible_ = i;
      continue;
    }
    // The sum has to stay below the frame's height: at height 5, a fifth one-row control would
    // bring it to 5 and ends the search, so four fit. The first control is exempt, or a tall one
    // could never be reached.
    if (sum + HeightOf(i) >= layout_.height && i != first_visible_) return;
    last_visible_ = i;
    sum += HeightOf(i);
  }
}

void Frame::FirstFromLast() {
  first_visible_ = last_visible_;
  int sum = 0;
  // The index is unsigned, so it is tested before it is lowered; this way 0 is still visited and
  // the loop then ends.
  for (size_t i = last_visible_ + 1; i-- > 0;) {
    if (!IsShown(i)) {
      first_visible_ = i;
      continue;
    }
    if (sum + HeightOf(i) >= layout_.height && i != last_visible_) return;
    first_visible_ = i;
    sum += HeightOf(i);
  }
}

bool Frame::SelectFirstIn(size_t from, size_t to) {
  for (size_t i = from; i <= to && i < controls_.size(); ++i) {
    if (SelectControl(i)) return true;
  }
  return false;
}

bool Frame::SelectLastIn(size_t from, size_t to) {
  // The end may lie past the list. Starting from the smaller of to + 1 and the size makes the
  // first index tried a valid one.
  for (size_t i = std::min(to + 1, controls_.size()); i-- > from;) {
    if (SelectControl(i)) return true;
  }
  return false;
}

Status Frame::MoveUp() {
  // Without a selection, or with one above the window, the search starts at the window's first
  // control and so goes straight on to what lies above.
  size_t start = std::max(selected_.value_or(first_visible_), first_visible_);
  while (start != first_visible_) {
    if (SelectControl(--start)) return Status::kSuccess;
  }
  for (size_t i = first_visible_; i-- > 0;) {
    if (!IsShown(i)) continue;
    // The window moves even if this control refuses the focus, so that lines which cannot be
    // selected still scroll into view. EndMove then drops a selection that was left outside.
    first_visible_ = i;
    SelectControl(i);
    LastFromFirst();
    return Status::kSuccess;
  }
  // Nothing is shown above the window, so the move wraps round to the last shown control, and the
  // window is built upwards from there.
  for (size_t i = controls_.size(); i-- > 0;) {
    if (!IsShown(i)) continue;
    last_visible_ = i;
    FirstFromLast();
    SelectLastIn(first_visible_, i);
    return Status::kSuccess;
  }
  return Status::kUnsupported;
}

Status Frame::MoveDown() {
  // The mirror of MoveUp: without a selection, or with one below the window, the search starts at
  // the window's last control.
  size_t start = std::min(selected_.value_or(last_visible_), last_visible_);
  while (start != last_visible_) {
    if (SelectControl(++start)) return Status::kSuccess;
  }
  for (size_t i = last_visible_ + 1; i < controls_.size(); ++i) {
    if (!IsShown(i)) continue;
    // The new control becomes the window's last, so the window moves down no further than it must
    // to show it.
    last_visible_ = i;
    SelectControl(i);
    FirstFromLast();
    return Status::kSuccess;
  }
  for (size_t i = 0; i < controls_.size(); ++i) {
    if (!IsShown(i)) continue;
    // The window starts at 0 rather than at i. The controls before i are hidden and take no rows,
    // and with them in the window it counts as being at the top.
    first_visible_ = 0;
    LastFromFirst();
    SelectFirstIn(i, last_visible_);
    return Status::kSuccess;
  }
  return Status::kUnsupported;
}

// A window that moved past the selection takes it away; the next draw seeks a new one.
void Frame::EndMove() {
  if (selected_ && (*selected_ < first_visible_ || *selected_ > last_visible_)) Deselect();
}

// Pages until the window stops moving, which it does at the end or when a page cannot move it.
void Frame::ScrollToEnd(bool to_top) {
  // With the window already at that end nothing happens, and the selection stays where it is.
  while (to_top ? first_visible_ > 0 : last_visible_ + 1 < controls_.size()) {
    const size_t before = to_top ? first_visible_ : last_visible_;
    to_top ? PageUp() : PageDown();
    if ((to_top ? first_visible_ : last_visible_) == before) return;
  }
}

Status Frame::HandleKey(ActionRecord& action) {
  if (selected_) {
    const Status taken = control(*selected_).HandleAction(action);
    if (!Failed(taken)) return taken;
  }
  const auto code = action.code();
  // The selected control has not taken the key, which would now act beyond it. If an inconsistent
  // control is reported on the current page, the key is used up by that and neither the selection
  // nor the window moves.
  if (code != ACTION_NONE || IsSetupHotKey(*action.key())) {
    const engine::PageRecord* page = engine::GetPageRecord(state_.current_page);
    if (page && engine::ReportInconsistentControl(*page)) {
      action.ClearAction();
      return Status::kSuccess;
    }
  }
  switch (code) {
    case ACTION_UP:
    case ACTION_DOWN:
      return MoveSelection(code == ACTION_UP);
    case ACTION_PAGE_UP:
      PageUp();
      return Status::kSuccess;
    case ACTION_PAGE_DOWN:
      PageDown();
      return Status::kSuccess;
    case ACTION_HOME:
    case ACTION_END:
      ScrollToEnd(code == ACTION_HOME);
      return Status::kSuccess;
    default:
      return Status::kUnsupported;
  }
}

Status Frame::HandleTicks(ActionRecord& action) {
  bool taken = false;
  // The assignment does not stop at the first taker, so the tick is offered to each control. Only
  // kSuccess counts as taken here, while HandleKey accepts any result that is not a failure.
  for (const auto& each : controls_) taken |= each->HandleAction(action) == Status::kSuccess;
  return taken ? Status::kSuccess : Status::kUnsupported;
}

// False while the selected control holds the keys in an open pop-up or edit, which is then drawn alone.
bool Frame::PrepareSelection() {
  if (!selected_) return true;
  Control& chosen = control(*selected_);
  if (chosen.editing()) return false;
  // A control in the normal state is offered the focus again, and loses the selection if it
  // refuses. The help frame is the exception: its control stays selected and so goes on getting
  // the keys.
  if (engine::GetControlConditionState(chosen.record()) == CONTROL_STATE_NORMAL && !TakesFocus(chosen) &&
      layout_.kind != FrameKind::kHelp)
    selected_.reset();
  return true;
}

void Frame::MeasureControls() {
  const FrameMetrics metrics = Metrics();
  for (size_t i = 0; i < controls_.size(); ++i) {
    if (!IsShown(i)) continue;
    // A control that cannot tell its height, or gives less than one row, counts as one row.
    const int height = std::max(control(i).GetHeight(&metrics).value_or(1), 1);
    control(i).SetDimensions(ControlWidth(), height);
  }
  // The bar is still on from the last draw, but everything fits by now. Without the return to the
  // top, the controls above the window would stay out of sight although there is room for them.
  if (scroll_bar_ && ShownHeight(0, controls_.size()) <= layout_.usable_rows()) first_visible_ = 0;
}

// The first control of the window is always placed, cut to the frame when it is taller.
void Frame::PlaceControls() {
  // With the frame at row 3 and 4 usable rows, the bottom is 7. Heights of 2, 1 and 3 bring y to
  // 5, 6 and 9, so the third control is left out and the second is the last visible one. A first
  // control 6 rows high is cut to 4.
  const int bottom = layout_.row + layout_.usable_rows();
  int y = layout_.row;
  last_visible_ = first_visible_;
  for (size_t i = first_visible_; i < controls_.size(); ++i) {
    Control& each = control(i);
    const int top = y;
    if (IsShown(i)) {
      y += HeightOf(i);
      if (i != first_visible_ && y > bottom) break;
      if (y > bottom) each.SetDimensions(each.area().width, std::max(bottom - top, 1));
    }
    last_visible_ = i;
    // The control's state may have changed since it was selected. DrawObject looks for another
    // selection once the controls are placed.
    if (selected_ == i && engine::GetControlConditionState(each.record()) != CONTROL_STATE_NORMAL) Deselect();
    each.SetPosition({each.area().column, top});
  }
}

void Frame::DrawBlankRows() const {
  if (!HasBlankLine()) return;
  const std::u16string blanks(layout_.width, u' ');
  for (int row = layout_.row; row < layout_.row + layout_.usable_rows(); ++row)
    DrawText({layout_.column, row}, blanks, layout_.foreground | layout_.background);
}

// Where the thumb lies on the bar. The bar's rows are those of the frame's usable rows, counted from the frame's row.
struct Frame::ScrollBar {
  // The rows top and end lie just outside the thumb, which fills the rows between them.
  int top = 0;
  int end = 0;
  int thumb = 0;
  int extra = 0;
};

// Proportional to the heights of the shown controls before the window's first and last control. Where the window
// reaches an end of the content, the thumb is moved to agree with it.
Frame::ScrollBar Frame::PlaceThumb(int total) const {
  const int height = layout_.height;
  const int usable = layout_.usable_rows();
  const int track = height - 2;
  const int before_first = ShownHeight(0, first_visible_);
  const int before_last = ShownHeight(0, last_visible_);
  // The bar is on only when the total exceeds the usable rows, so the total can equal the height
  // only in a frame with fewer usable rows than that.
  const bool corrects_end = total == height;
  if (corrects_end) total = height + 1;
  ScrollBar bar;
  // The total is 0 when no control is shown, and must not be divided by.
  if (total != 0) {
    // Take a frame at row 3 with 20 rows, all usable, and 40 one-row controls. The track is 18 and
    // the thumb 20 * 18 / 40 = 9. At the top of the list, 19 rows come before the window's last
    // control, so top is 3 and end is 3 + 9 = 12. That leaves room for 8 cells only, so end
    // becomes 13 below, and the thumb fills rows 4 to 12.
    bar.top = layout_.row + usable * before_first / total;
    bar.end = layout_.row + usable * before_last / total;
    bar.thumb = usable * track / total;
    bar.extra = (usable * track % total) * track > track / 2 ? 1 : 0;
  }
  const bool at_an_end = (last_visible_ + 1 < controls_.size() && bar.top > track) || last_visible_ == LastShown() ||
                         (first_visible_ > 0 && bar.top == layout_.row);
  if (corrects_end && at_an_end && layout_.row + before_first < track) {
    // In this case the thumb moves one row for each row that is scrolled.
    bar.top = layout_.row + before_first;
    bar.end = bar.top + bar.thumb + 1;
  }
  // However long the list is, the thumb keeps one cell; the next step then puts end two rows after
  // top.
  if (bar.end - bar.top < 2 || bar.thumb == 0) bar.thumb = 1;
  if (bar.end - bar.top - 1 != bar.thumb) {
    // A thumb that would run past the track is moved up, not shortened.
    if (bar.top + bar.thumb + 1 > layout_.row + track) bar.top = layout_.row + height - bar.thumb - 3;
    bar.end = bar.top + bar.thumb + 1;
  }
  return bar;
}

size_t Frame::LastShown() const {
  for (size_t i = controls_.size(); i-- > 0;) {
    if (IsShown(i)) return i;
  }
  // No index equals the size, so a comparison with last_visible_ fails when nothing is shown.
  return controls_.size();
}

void Frame::DrawScrollBar() {
  const int total = ShownHeight(0, controls_.size());
  const int height = layout_.height;
  const int usable = layout_.usable_rows();
  const bool was_on = scroll_bar_;
  // One control alone does not turn the bar on, however tall it is. Between the two cases the flag
  // keeps its value.
  if (scroll_bar_ && total <= usable)
    scroll_bar_ = false;
  else if (!scroll_bar_ && controls_.size() > 1 && total > usable)
    scroll_bar_ = true;
  // The flag is settled before this return, because MeasureControls reads it at the next draw.
  if (!HasBlankLine() || height <= 1) return;
  if (!scroll_bar_ && !was_on) return;

  const int column = layout_.column + layout_.width;
  if (!scroll_bar_) {
    // The bar has just been turned off, so its cells are blanked this once. At the next draw
    // was_on is false and the column is left alone.
    for (int k = 1; k <= usable; ++k) SetCell(u' ', {column, layout_.row + k - 1});
    return;
  }
  const ScrollBar bar = PlaceThumb(total);
  int thumb_cells = bar.thumb + bar.extra;
  for (int k = 1; k <= usable; ++k) {
    const int row = layout_.row + k - 1;
    char16_t mark = kLightShade;
    // The arrows hold the first and the last usable row, even where the thumb would cover them.
    if (k == 1)
      mark = kUpArrow;
    else if (k == usable)
      mark = kDownArrow;
    else if (row > bar.top && row < bar.end && thumb_cells > 0) {
      mark = kFullBlock;
      --thumb_cells;
    }
    SetCell(mark, {column, row});
  }
}

void OnRefControlSelected(SetupState& state, const engine::ControlRecord& control,
                          const ControlCallbackRecord* record) {
  if (!record || record->kind != CALLBACK_KIND_SELECT || !engine::GetPresentPage(record->index)) return;
  const efi::QuestionId question = control.target_question;
  // The question is looked up on the target page first, so that one which this page lacks is not
  // handed on as the focus.
  if (question != 0 && engine::FindControlByQuestionId(record->index, question)) state.focus_question = question;
  state.LeaveFor(record->index, LeaveReason::kOtherPage);
}

void OnMenuBarPageSelected(SetupState& state, const ControlCallbackRecord* record) {
  if (!record || record->kind != CALLBACK_KIND_PAGE_SWITCH || !engine::GetPresentPage(record->index)) return;
  state.LeaveFor(record->index, LeaveReason::kMenuBar);
  // Cleared after LeaveFor, so that the history ends up empty whatever that call does to it.
  state.history.Clear();
}

void OnControlValueChanged(const Control& control, const ControlCallbackRecord* record) {
  if (!record || record->kind != CALLBACK_KIND_VALUE || record->variable_index >= engine::VariableCount()) return;
  // The record's size may be larger than the bytes it holds, and first must not be asked for more
  // than there are: a size of 8 with 4 bytes held writes 4.
  const Bytes value = record->value.first(std::min<size_t>(record->size, record->value.size()));
  // A failed write is only logged, and the steps below still run.
  LogFailure(u"Keeping a changed value", engine::WriteCachedValue(record->variable_index, record->offset, value));
  if (record->variable_index == kLanguageVariable)
    LogFailure(u"Keeping the language", engine::WriteCacheEntryOnly(kLanguageVariable, record->offset, value));
  if (control.record().flags.reset_required) engine::SetResetNeeded(true);
}

}  // namespace velk::textui
