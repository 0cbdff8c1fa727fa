#include "textui/setup/page.h"

#include <new>

#include "engine/expressions/conditions.h"
#include "engine/forms/current_tables.h"
#include "engine/hii_strings.h"
#include "engine/settings/save.h"
#include "resources/string_ids.h"
#include "textui/controls/label_control.h"

namespace velk::textui {
namespace {

using engine::kEngineStrings;
using enum FrameKind;

struct ExitLabel {
  efi::StringId prompt;
  efi::StringId help;
};

// What the root page shows in place of its own controls. Choosing one does nothing of itself: the legend and the hot
// keys carry the ways out.
constexpr ExitLabel kExitLabels[] = {
    {strings::kLoadFailSafeTitle, strings::kLoadFailSafeHelp},
    {strings::kLoadOptimizedTitle, strings::kLoadOptimizedHelp},
    {strings::kSaveAndExitTitle, strings::kSaveAndExitHelp},
    {strings::kExitWithoutSavingTitle, strings::kExitWithoutSavingHelp},
    {strings::kSaveAndResetTitle, strings::kSaveAndResetHelp},
    {strings::kResetWithoutSavingTitle, strings::kResetWithoutSavingHelp},
};

// The areas in the order in which they are offered an action.
constexpr FrameKind kActionOrder[] = {kControlArea, kTitle, kHelp, kLegend, kMenuBar, kStatus};

bool IsEscape(const ActionRecord& action) {
  return (action.key() || action.pointer()) && action.code() == engine::ACTION_ESCAPE;
}

}  // namespace

Status Page::Initialize(const engine::PageRecord& record) {
  hii_handle_ = record.hii_handle;
  page_index_ = record.page_index;
  parent_page_ = record.parent_page;
  Status status = Status::kSuccess;
  const FrameLayoutTable& layout = CurrentFrameLayout();
  for (size_t i = 0; i < layout.size(); ++i) {
    std::unique_ptr<Frame> frame{new (std::nothrow) Frame{state_, layout[i], page_index_}};
    if (!frame) continue;
    status = FillFrame(*frame, record);
    frames_[i] = std::move(frame);
  }
  return status;
}

Status Page::DrawObject() {
  UpdateHelpText();
  SetFrameContent(kTitle, kEngineStrings, strings::kUtilityTitle);
  SetFrameContent(kLegend, kEngineStrings, strings::kKeyLegend);
  if (state_.leave_page) state_.leave_reason = LeaveReason::kNone;
  Frame* controls = FindFrame(kControlArea);
  if (controls && controls->selected_control() && controls->selected_control()->editing()) {
    Ignore(controls->Draw(), "an open pop-up that cannot be drawn still answers its keys");
    return Status::kSuccess;
  }
  // A draw that moves the selection off a control that went away changes the help, so the areas are drawn again.
  for (size_t pass = 0; pass < kFramesPerPage && DrawFrames(); ++pass) UpdateHelpText();
  return Status::kSuccess;
}

Status Page::HandleObjectAction(ActionRecord& action) {
  for (const FrameKind kind : kActionOrder) {
    Frame* frame = FindFrame(kind);
    if (frame && frame->HandleAction(action) == Status::kSuccess) return Status::kSuccess;
  }
  if (engine::IsPageNavigationLocked(page_index_)) {
    if (action.key()) action.ClearAction();
    return Status::kUnsupported;
  }
  if (!IsEscape(action) || page_index_ == parent_page_) return Status::kUnsupported;
  // A top-level page has no page above it.
  if (parent_page_ == engine::kRootPage) return Status::kNotFound;
  return GoUp();
}

void Page::SetFrameContent(FrameKind kind, efi::HiiHandle strings, efi::StringId text) {
  const Frame* frame = FindFrame(kind);
  if (text == 0 || !frame || !frame->memo()) return;
  frame->memo()->SetString(strings, text);
}

void Page::UpdateHelpText() {
  SetFrameContent(kHelp, kEngineStrings, strings::kEmpty);
  const Frame* controls = FindFrame(kControlArea);
  const Control* selected = controls ? controls->selected_control() : nullptr;
  if (selected && selected->focused()) SetFrameContent(kHelp, selected->record().hii_handle, selected->record().help);
}

void Page::Exit() {
  if (parent_page_ == engine::kRootPage) {
    state_.exit_result = engine::DiscardChangesAndExit() ? 1 : 0;
    return;
  }
  if (page_index_ != parent_page_) Ignore(GoUp(), "the page stays when a check refuses its values, as it should");
}

Frame* Page::FindFrame(FrameKind kind) const {
  for (const auto& frame : frames_) {
    if (frame && frame->layout().kind == kind) return frame.get();
  }
  return nullptr;
}

Status Page::FillFrame(Frame& frame, const engine::PageRecord& record) {
  switch (frame.layout().kind) {
    case kControlArea:
      return CreatePageControls(frame, record);
    case kTitle:
      return frame.CreateMemo(kEngineStrings, strings::kUtilityTitle, Alignment::kCentred);
    case kStatus:
      return frame.CreateMemo(kEngineStrings, strings::kVersionLine, Alignment::kCentred);
    case kHelp:
    case kLegend:
      return frame.CreateMemo(kEngineStrings, 0, Alignment::kLeft);
    case kMenuBar:
    case kEmpty:
      return Status::kSuccess;
  }
  return Status::kInvalidParameter;
}

Status Page::CreatePageControls(Frame& frame, const engine::PageRecord& record) {
  if (page_index_ == engine::kRootPage) return CreateExitLabels(frame);
  bool selected = false;
  for (const engine::ControlRecord& control : record.controls) {
    if (Failed(frame.AddControl(control))) continue;
    if (!selected) selected = frame.SelectControl(frame.count() - 1);
  }
  return Status::kSuccess;
}

Status Page::CreateExitLabels(Frame& frame) {
  for (const ExitLabel& label : kExitLabels) {
    std::unique_ptr<LabelControl> made{new (std::nothrow) LabelControl{kEngineStrings, label.prompt, label.help}};
    if (!made) return Status::kOutOfResources;
    frame.AddMadeControl(std::move(made));
  }
  frame.SelectFirstFocusable();
  return Status::kSuccess;
}

// The page stays while a check of its values fails, whose message the check shows.
Status Page::GoUp() {
  const engine::PageRecord* record = engine::GetPageRecord(page_index_);
  if (record && engine::ReportInconsistentControl(*record)) return Status::kSuccess;
  if (Frame* controls = FindFrame(kControlArea)) controls->SelectFirstFocusable();
  state_.LeaveFor(parent_page_, LeaveReason::kOtherPage);
  return Status::kSuccess;
}

// True when the control area's selection moved while it was drawn.
bool Page::DrawFrames() {
  for (const auto& frame : frames_) {
    if (!frame) continue;
    const auto before = frame->selected();
    Ignore(frame->Draw(), "an area without anything to show stays as it is");
    if (frame->layout().kind == kControlArea && frame->selected() != before) return true;
  }
  return false;
}

}  // namespace velk::textui
