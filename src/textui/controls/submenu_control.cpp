#include "textui/controls/submenu_control.h"

#include <algorithm>

#include "engine/actions.h"
#include "engine/browser/callbacks.h"
#include "engine/color_scheme.h"
#include "engine/expressions/conditions.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/hii_strings.h"
#include "textui/screen/drawing.h"
#include "textui/screen/text_layout.h"

namespace velk::textui {
namespace {

constexpr char16_t kMarker = u'►';
// The marker and the blank after it, which stand left of the control's column.
constexpr int kMarkerCells = 2;

}  // namespace

SubmenuControl::SubmenuControl() {
  const engine::ColorScheme scheme = engine::GetColorScheme();
  SetAttributes(scheme.static_foreground, scheme.static_background);
}

Status SubmenuControl::Initialize(const engine::ControlRecord& record) {
  TRY(Control::Initialize(record));
  StartRefreshCountdown();
  return Status::kSuccess;
}

Result<int> SubmenuControl::GetHeight(const FrameMetrics* frame) {
  const int width = frame ? frame->width - frame->control_margin : area_.width;
  const std::u16string text = std::u16string{kMarker, u' '} + Prompt();
  return std::max<int>(std::ssize(WrapTextToWidth(text, width)), 1);
}

Status SubmenuControl::DrawObject() {
  using enum engine::ControlState;
  const auto state = engine::GetControlConditionState(record_);
  if (!engine::IsVisibleState(state)) return Status::kUnsupported;
  const std::u16string prompt = Prompt();
  if (prompt.empty()) return Status::kOutOfResources;
  const engine::ColorScheme scheme = engine::GetColorScheme();
  Attribute foreground = focused() ? scheme.focused_prompt_foreground : scheme.prompt_foreground;
  const bool grayed = state == CONTROL_STATE_GRAYED && !focused();
  if (grayed) foreground = kDarkGray;
  const Attribute shown = foreground | (focused() ? scheme.focused_background : scheme.normal_background);
  const Position marker{area_.column - kMarkerCells, area_.row};
  const std::u16string text = std::u16string{kMarker, u' '} + prompt;
  if (area_.height < 2) {
    const int room = std::max(area_.width, 0);
    DrawText(marker, CellsOf(text) - kMarkerCells > room ? EndWithEllipsis(text, room + 1) : text, shown);
  } else {
    DrawText(marker, text.substr(0, kMarkerCells), shown);
    DrawWrappedText(area_, prompt, shown);
  }
  MarkRowsDirty();
  return grayed ? kDrawnGrayed : Status::kSuccess;
}

Status SubmenuControl::HandleObjectAction(ActionRecord& action) {
  if (action.ticks()) return CountDownRefresh() ? Status::kSuccess : Status::kUnsupported;
  if (!focused() || !IsActivation(action)) return Status::kUnsupported;
  engine::SavePreviousControlValue(nullptr);
  Report({.kind = CALLBACK_KIND_SELECT, .index = record_.target_page});
  if (record_.flags.interactive) {
    const Status answer = engine::ProcessControlChange(record_, record_.question_id, engine::ControlEvent::kChange);
    // A driver that refuses keeps the user where they are.
    if (answer != Status::kSuccess && answer != Status::kUnsupported) {
      Report({.kind = CALLBACK_KIND_SELECT, .index = record_.page_index});
      return Status::kSuccess;
    }
  }
  Report({.kind = CALLBACK_KIND_ACTIVATED});
  return Status::kSuccess;
}

// Enter, or a click inside the control.
bool SubmenuControl::IsActivation(const ActionRecord& action) const {
  if (action.code() != engine::ACTION_SELECT) return false;
  if (action.key()) return true;
  return action.pointer() && IsTouched(*action.pointer());
}

std::u16string SubmenuControl::Prompt() const {
  return engine::HiiText(record_.hii_handle, engine::GetQuestionPromptId(record_.question()));
}

}  // namespace velk::textui
