#include "textui/boxes/selection_popup.h"

#include <algorithm>
#include <iterator>

#include "base/keys.h"
#include "engine/hii_strings.h"
#include "textui/boxes/modal_loop.h"
#include "textui/controls/popup_list_control.h"

namespace velk::textui {
namespace {

using efi::SelectionEntry;
using efi::SelectionKind;
using Entries = std::span<const SelectionEntry>;

// Entries are known by their string ids, because the list has its own order.
std::optional<int> IndexOf(Entries entries, efi::StringId id) {
  const auto found = std::ranges::find(entries, id, &SelectionEntry::string_id);
  if (found == entries.end()) return std::nullopt;
  return static_cast<int>(found - entries.begin());
}

bool IsExit(const SelectionEntry& entry) { return entry.kind == SelectionKind::kExit; }

class SelectionPopup {
 public:
  SelectionPopup(ListDescriptor texts, std::span<SelectionEntry> entries, uint16_t& selection)
      : texts_(std::move(texts)), entries_(entries), selection_(selection) {}

  Status Run() {
    LoadItems();
    if (!Select(selection_ < entries_.size() ? entries_[selection_].string_id : efi::kSelectionSeparatorId))
      return Status::kUnsupported;
    list_.SetCallback([this](UiObject&, const ControlCallbackRecord* record) {
      if (record) OnPopupListItemSelected(record->index);
    });
    RunModalLoop([this] { Show(); }, [this](ActionRecord& action) { return Handle(action); });
    return *outcome_;
  }

 private:
  void LoadItems() {
    ListDescriptor descriptor = texts_;
    descriptor.items = PopupListItems(entries_);
    list_.SetItems(std::move(descriptor));
  }

  // Puts the cursor on that entry, or on the first ordinary one when it cannot rest there. False when there is none.
  bool Select(efi::StringId id) {
    const Entries items = list_.items();
    auto found = std::ranges::find_if(items, [id](auto& item) { return item.string_id == id && IsOrdinary(item); });
    if (found == items.end()) found = std::ranges::find_if(items, IsOrdinary);
    if (found != items.end()) list_.Select(static_cast<int>(found - items.begin()));
    return found != items.end();
  }

  const SelectionEntry& UnderCursor() const { return list_.items()[list_.selected()]; }

  void PublishSelection(efi::StringId id) { selection_ = IndexOf(entries_, id).value_or(selection_); }

  void Show() {
    Ignore(list_.Draw(), "a box that cannot be drawn still answers its keys");
    FlushScreenBuffer();
  }

  bool Handle(ActionRecord& action) {
    PublishSelection(UnderCursor().string_id);
    if (Failed(list_.HandleAction(action)) || outcome_) return outcome_.has_value();
    PublishSelection(UnderCursor().string_id);
    if (Cancels(action)) outcome_ = Status::kAborted;
    return outcome_.has_value();
  }

  // The keys of exit entries take the place of Escape.
  bool Cancels(const ActionRecord& action) const {
    if (std::ranges::none_of(list_.items(), IsExit)) return action.code() == engine::ACTION_ESCAPE;
    return std::ranges::any_of(list_.items(),
                               [&](auto& item) { return IsExit(item) && MatchKey(*action.key(), item.shortcut); });
  }

  void OnPopupListItemSelected(uint16_t index) {
    const SelectionEntry chosen = list_.items()[index];
    if (!chosen.callback) {
      PublishSelection(chosen.string_id);
      outcome_ = Status::kSuccess;
      return;
    }
    PublishSelection(UnderCursor().string_id);
    chosen.callback(chosen.context, &list_, &index, nullptr);
    RefreshPopupListItems();
  }

  // A callback may have changed the entries and their texts. One that hides the entry under the cursor and takes its
  // callback away thereby chooses it.
  void RefreshPopupListItems() {
    const efi::StringId id = UnderCursor().string_id;
    LoadItems();
    const auto index = IndexOf(list_.items(), id);
    const SelectionEntry entry = index ? list_.items()[*index] : SelectionEntry{};
    if (IsHidden(entry) && !entry.callback) {
      outcome_ = Status::kSuccess;
    } else if (!Select(id)) {
      outcome_ = Status::kAborted;
    } else if (entry.kind == SelectionKind::kDimmed) {
      list_.Select(*index);
      ActionRecord down{efi::KeyRecord{.key = {efi::ScanCode::kDown, 0}}};
      Ignore(list_.HandleAction(down), "at the last row the selection stays where it is");
    }
  }

  ListDescriptor texts_;
  std::span<SelectionEntry> entries_;
  uint16_t& selection_;
  PopupListControl list_;
  std::optional<Status> outcome_;
};

}  // namespace

Status DisplaySelectionPopup(efi::HiiHandle strings, uint16_t title_id, uint16_t help_id, SelectionEntry* entries,
                             size_t count, uint16_t* selection) {
  if (!entries || !selection || count > UINT16_MAX) return Status::kInvalidParameter;
  const ListDescriptor texts{strings ? strings : engine::kEngineStrings, title_id, help_id, {}};
  return SelectionPopup{texts, {entries, count}, *selection}.Run();
}

std::vector<SelectionEntry> PopupListItems(std::span<SelectionEntry> entries) {
  for (SelectionEntry& entry : entries) {
    if (entry.string_id == efi::kSelectionKeyOnlyId) entry.kind = SelectionKind::kKeyOnly;
  }
  std::vector<SelectionEntry> items;
  std::ranges::remove_copy_if(entries, std::back_inserter(items), IsHidden);
  std::ranges::copy_if(entries, std::back_inserter(items), IsHidden);
  return items;
}

}  // namespace velk::textui
