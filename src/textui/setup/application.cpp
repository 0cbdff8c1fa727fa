/*
 * Handles the actions that work alike on every page of setup: hot keys from the engine's table,
 * and clicks on fixed areas of the screen. Initialize has to run first, and once, since it appends
 * the pages, the keys and the click areas of both screen sizes to their lists. An action is then
 * offered to the hot keys and after them to the click areas of the current size, until one does
 * not fail. The click handlers work through the engine and the current page, and leave a wish to
 * end setup in the state's exit_result.
 */
#include "textui/setup/application.h"

#include <algorithm>
#include <new>

#include "base/keys.h"
#include "engine/actions.h"
#include "engine/forms/current_tables.h"
#include "engine/hooks.h"
#include "engine/message_table.h"
#include "engine/settings/save.h"
#include "engine/variables/defaults.h"
#include "platform/debug.h"
#include "textui/boxes/message_boxes.h"
#include "textui/screen/text_screen.h"

namespace velk::textui {
namespace {

using engine::Message;

constexpr uint8_t kHelpBoxType = efi::MSGBOX_TYPE_OK | efi::MSGBOX_ALIGN_LEFT;

// Takes the first and the last cell, both of them inside: Cells(1, 3, 65, 29) is 65 wide and 27
// high.
constexpr Area Cells(int left, int top, int right, int bottom) {
  return {.column = left, .row = top, .width = right - left + 1, .height = bottom - top + 1};
}

// HotClick clears the action before it calls its handler, so a click on the help area is used up
// even though nothing is done.
void NoAction(Application& /*application*/, const Area& /*area*/, const engine::PointerEvent& /*event*/) {}

// The control area, the help area and the key legend of the two layouts.
constexpr HotClickEntry kWideHotClicks[] = {
    {Cells(1, 3, 65, 29), OnControlAreaClick},
    {Cells(67, 3, 99, 14), NoAction},
    {Cells(67, 16, 99, 29), OnLegendAreaClick},
};
// HotClicksOfScreen cuts the list of areas in half, so both tables must have the same number of
// rows.
constexpr HotClickEntry kNarrowHotClicks[] = {
    {Cells(1, 3, 52, 21), OnControlAreaClick},
    {Cells(54, 3, 78, 11), NoAction},
    {Cells(54, 13, 78, 21), OnLegendAreaClick},
};
constexpr Position kWideScreen{100, 31};
constexpr Position kNarrowScreen{80, 24};

// The lines of the key legend, counted from the legend area's top row.
enum LegendLine : int {
  // In the wide layout the legend's top row is 16, which puts this line at row 20 of the screen.
  kHelpLine = 4,
  kPreviousValuesLine = 5,
  kDefaultsLine = 6,
  kSaveLine = 7,
  kExitLine = 8,
};

bool Contains(const Area& area, const engine::PointerEvent& event) {
  const auto column = static_cast<int64_t>(event.column);
  const auto row = static_cast<int64_t>(event.row);
  return column >= area.column && column <= area.last_column() && row >= area.row && row <= area.last_row();
}

// A lock key or an empty key is taken, so that it never counts as unknown.
bool IsIgnoredKey(const efi::KeyRecord& key) { return IsLockKey(key) || IsEmptyKey(key); }

// Gives the first result that is not a failure, else the failure of the last object asked, or
// kUnsupported for an empty list.
template <typename Object>
Status FirstTaker(std::span<const std::unique_ptr<Object>> objects, ActionRecord& action) {
  Status status = Status::kUnsupported;
  for (const auto& object : objects) {
    status = object->HandleAction(action);
    if (!Failed(status)) return status;
  }
  return status;
}

}  // namespace

Status HotKey::HandleObjectAction(ActionRecord& action) {
  if (!action.key() || !MatchKey(*action.key(), entry_.key)) return Status::kUnsupported;
  // A row without a handler still takes its key, and the key then does nothing.
  if (entry_.handler) entry_.handler();
  action.ClearAction();
  return Status::kSuccess;
}

Status HotClick::HandleObjectAction(ActionRecord& action) {
  const engine::PointerEvent* event = action.pointer();
  if (!event || !application_.current_page()) return Status::kUnsupported;
  if (engine::IsPageNavigationLocked(application_.state().current_page) || !Contains(entry_.area, *event))
    return Status::kUnsupported;
  // Copied before the action is cleared, because the event belongs to the action and the handler
  // still needs it.
  const engine::PointerEvent clicked = *event;
  action.ClearAction();
  entry_.handler(application_, entry_.area, clicked);
  return Status::kSuccess;
}

Status Application::Initialize() {
  const auto& records = engine::Pages();
  if (records.empty()) return Status::kOutOfResources;
  for (size_t i = 0; i < records.size(); ++i) {
    Ignore(AddPage(records[i]), "a page that cannot be made keeps its place empty, and the others are still made");
  }
  for (const engine::SetupHotKeyEntry& entry : engine::SetupHotKeyTable()) {
    std::unique_ptr<HotKey> key{new (std::nothrow) HotKey{entry}};
    if (key) hot_keys_.push_back(std::move(key));
  }
  // The wide areas must come first, as HotClicksOfScreen tells the layouts apart by their place in
  // the list. If one area cannot be made, the count no longer matches and no area is offered at
  // all, rather than one of the wrong layout.
  for (const auto& entries : {std::span{kWideHotClicks}, std::span{kNarrowHotClicks}}) {
    for (const HotClickEntry& entry : entries) {
      std::unique_ptr<HotClick> click{new (std::nothrow) HotClick{*this, entry}};
      if (click) hot_clicks_.push_back(std::move(click));
    }
  }
  return Status::kSuccess;
}

Status Application::HandleObjectAction(ActionRecord& action) {
  const Status by_key = FirstTaker<HotKey>(hot_keys_, action);
  if (!Failed(by_key)) return by_key;
  const Status by_click = FirstTaker<HotClick>(HotClicksOfScreen(), action);
  if (!Failed(by_click)) return by_click;
  // Asked last, so that a hot key bound to such a key gets it first.
  return action.key() && IsIgnoredKey(*action.key()) ? Status::kSuccess : Status::kUnsupported;
}

// Every page keeps its place, so that a page's index is its place in the list.
Status Application::AddPage(const engine::PageRecord& record) {
  // The place is added before anything can fail, and is filled only after the page's Initialize
  // has succeeded. A failure in between leaves it null.
  pages_.emplace_back();
  if (!record.IsPresent()) return Status::kSuccess;
  std::unique_ptr<Page> page{new (std::nothrow) Page{state_}};
  if (!page) return Status::kOutOfResources;
  TRY(page->Initialize(record));
  pages_.back() = std::move(page);
  return Status::kSuccess;
}

std::span<const std::unique_ptr<HotClick>> Application::HotClicksOfScreen() const {
  const Position screen{Columns(), Rows()};
  const std::span<const std::unique_ptr<HotClick>> all{hot_clicks_};
  const size_t half = std::size(kWideHotClicks);
  // Three areas for each layout make six in all. A screen that is neither 100 by 31 nor 80 by 24
  // has no click areas.
  if (all.size() != 2 * half) return {};
  if (screen == kWideScreen) return all.first(half);
  if (screen == kNarrowScreen) return all.last(half);
  return {};
}

// Only an escape event does something here. Other clicks in the area are used up without effect.
void OnControlAreaClick(Application& application, const Area& /*area*/, const engine::PointerEvent& event) {
  if (event.kind == engine::PointerEventKind::kEscape)
    application.state().exit_result = engine::DiscardChangesAndExit() ? 1 : 0;
}

void OnLegendAreaClick(Application& application, const Area& area, const engine::PointerEvent& event) {
  const auto code = engine::MapPointerToAction(event);
  if (code != engine::ACTION_POINTER_2 && code != engine::ACTION_SELECT) return;
  // Help, previous values and defaults do nothing on the root page, while saving and leaving work
  // there too.
  const bool on_a_page = application.state().current_page != engine::kRootPage;
  // With the legend at row 16, a click on row 23 gives 7, which is the save line. Rows without a
  // line of their own fall to the default.
  switch (static_cast<int>(event.row) - area.row) {
    case kHelpLine:
      if (on_a_page) ShowConfirmBox(engine::MessageRecord(Message::kGeneralHelp), kHelpBoxType);
      return;
    case kPreviousValuesLine:
      if (on_a_page) LogFailure(u"Loading the previous values", engine::LoadPreviousValues(true));
      return;
    case kDefaultsLine:
      if (on_a_page) {
        engine::InvokeHookWithArgs(engine::HOOK_LOAD_DEFAULTS, nullptr, engine::StdDefaultsCache(),
                                   &engine::MessageRecord(Message::kLoadOptimized));
      }
      return;
    case kSaveLine: {
      // The exit result becomes 1 only after a successful save, and the changes are marked as
      // saved before it is set.
      const bool saved = engine::SaveChanges(&engine::MessageRecord(Message::kSaveAndExit));
      if (saved) engine::SetChangesSaved(true);
      application.state().exit_result = saved ? 1 : 0;
      return;
    }
    case kExitLine:
      if (Page* page = application.current_page()) page->Exit();
      return;
    default:
      return;
  }
}

}  // namespace velk::textui
