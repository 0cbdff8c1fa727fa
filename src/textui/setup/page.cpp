#include "textui/setup/page.h"

#include <algorithm>
#include <new>
#include <utility>

#include "base/scope.h"
#include "engine/color_scheme.h"
#include "engine/driver_call.h"
#include "engine/expressions/conditions.h"
#include "engine/forms/current_tables.h"
#include "engine/hii_strings.h"
#include "engine/pages/package_updates.h"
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

// The colours of the menu bar's current title and of its others.
constexpr Attribute kMenuBarCurrentBackground = 0x70;
constexpr Attribute kMenuBarCurrentForeground = 0x01;
constexpr Attribute kMenuBarForeground = 0x07;
constexpr Attribute kMenuBarBackground = 0x10;

// The controls that an area makes take its background, and the menu bar its own colours, from the default scheme,
// which is the same again afterwards. A board's handler of the scheme's hook answers with its own.
engine::ColorScheme SchemeForFrame(const FrameLayoutRow& layout) {
  engine::ColorScheme scheme = engine::DefaultColorScheme();
  for (uint8_t* background : {&scheme.static_background, &scheme.value_background, &scheme.focused_background,
                              &scheme.normal_background, &scheme.prompt_background, &scheme.popup_background})
    *background = layout.background;
  if (layout.kind == kMenuBar) {
    scheme.value_background = kMenuBarCurrentBackground;
    scheme.value_foreground = kMenuBarCurrentForeground;
    scheme.popup_foreground = kMenuBarForeground;
    scheme.popup_background = kMenuBarBackground;
  }
  return scheme;
}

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
    std::unique_ptr<Frame> frame{new (std::nothrow) Frame{state_, layout[i], page_index_, this}};
    if (!frame) continue;
    status = FillFrame(*frame, record);
    frames_[i] = std::move(frame);
  }
  return status;
}

Status Page::DrawObject() {
  FocusRequestedQuestion();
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

// Every action that the page used counts in the history, whichever page it left current.
Status Page::HandleObjectAction(ActionRecord& action) {
  Status status = OfferAction(action);
  if (engine::PackageUpdatesPending() && !IsControlEditing()) status = ApplyPackageChanges();
  if (status == Status::kSuccess) RecordWayFromHere();
  return status;
}

Status Page::OfferAction(ActionRecord& action) {
  for (const FrameKind kind : kActionOrder) {
    Frame* frame = FindFrame(kind);
    if (frame && frame->HandleAction(action) == Status::kSuccess) return Status::kSuccess;
  }
  if (engine::IsPageNavigationLocked(page_index_)) {
    if (action.key()) action.ClearAction();
    return Status::kUnsupported;
  }
  return IsEscape(action) ? Escape() : Status::kUnsupported;
}

// A top-level page goes back only where the history leads, and stays the page to leave.
Status Page::Escape() {
  if (parent_page_ == engine::kRootPage) {
    const std::optional<uint16_t> previous = PageBeforeCurrent();
    if (!previous) return Status::kNotFound;
    state_.current_page = *previous;
    return Status::kSuccess;
  }
  return page_index_ == parent_page_ ? Status::kUnsupported : GoBack();
}

// Changes that other drivers made to their forms wait while a pop-up or edit is open, and while a driver is being
// called back.
Status Page::ApplyPackageChanges() {
  if (!engine::CurrentCallbackContext()) engine::ApplyPackageUpdates();
  return Status::kSuccess;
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
  if (page_index_ != parent_page_) Ignore(GoBack(), "the page stays when a check refuses its values, as it should");
  RecordWayFromHere();
}

bool Page::IsControlEditing() const {
  return std::ranges::any_of(frames_, [](const auto& frame) {
    return frame && frame->selected_control() && frame->selected_control()->editing();
  });
}

Control* Page::FindControl(engine::ControlType type, efi::HiiHandle handle, efi::QuestionId question) const {
  const Frame* controls = FindFrame(kControlArea);
  for (size_t i = 0; controls && i < controls->count(); ++i) {
    const engine::ControlRecord& record = controls->control(i).record();
    if (record.type == type && record.hii_handle == handle && record.question_id == question)
      return &controls->control(i);
  }
  return nullptr;
}

Frame* Page::FindFrame(FrameKind kind) const {
  for (const auto& frame : frames_) {
    if (frame && frame->layout().kind == kind) return frame.get();
  }
  return nullptr;
}

Status Page::FillFrame(Frame& frame, const engine::PageRecord& record) {
  const ScopedValue frame_colours{engine::DefaultColorScheme(), SchemeForFrame(frame.layout())};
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
      return frame.CreateMenuBar(page_index_);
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

// To the page that led here, or else the one above. The page stays while a check of its values fails, whose message
// the check shows.
Status Page::GoBack() {
  const engine::PageRecord* record = engine::GetPageRecord(page_index_);
  if (record && engine::ReportInconsistentControl(*record)) return Status::kSuccess;
  if (Frame* controls = FindFrame(kControlArea)) controls->SelectFirstFocusable();
  const auto previous = PageBeforeCurrent();
  state_.LeaveFor(previous.value_or(parent_page_), LeaveReason::kOtherPage);
  return Status::kSuccess;
}

void Page::RecordWayFromHere() { state_.history.Push(page_index_, static_cast<uint16_t>(state_.current_page)); }

std::optional<uint16_t> Page::PageBeforeCurrent() const {
  return state_.history.Previous(static_cast<uint16_t>(state_.current_page));
}

// Once, on the page that the reference led to.
void Page::FocusRequestedQuestion() {
  if (state_.focus_question == 0 || state_.current_page != page_index_) return;
  const efi::QuestionId question = std::exchange(state_.focus_question, 0);
  Frame* controls = FindFrame(kControlArea);
  for (size_t i = 0; controls && i < controls->count(); ++i) {
    if (controls->control(i).record().question_id == question && controls->SelectAndShow(i)) return;
  }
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
