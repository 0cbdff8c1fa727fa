#include "textui/controls/ordered_list_control.h"

#include <algorithm>
#include <cstring>

#include "engine/browser/callbacks.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/hii_strings.h"
#include "engine/variables/value_place.h"
#include "engine/variables/variable_cache.h"
#include "engine/variables/variable_index.h"
#include "platform/debug.h"
#include "textui/screen/text_screen.h"

namespace velk::textui {
namespace {

using enum engine::ActionCode;

// The value of the entry at `index` of stored bytes, each `width` wide.
uint64_t EntryAt(Bytes stored, size_t index, size_t width) {
  uint64_t value = 0;
  std::memcpy(&value, stored.subspan(index * width, width).data(), std::min(width, sizeof value));
  return value;
}

uint64_t LowBytes(uint64_t value, size_t width) {
  return width >= sizeof value ? value : value & ((uint64_t{1} << (8 * width)) - 1);
}

// The orders whose entries are option numbers of two bytes, whatever their options say.
bool HasNumberEntries(uint32_t variable) {
  return variable == engine::kBootOrderVariable || variable == engine::kLegacyOrderVariable;
}

}  // namespace

Status OrderedListControl::Initialize(const engine::ControlRecord& record) {
  TRY(PopupSelectControl::Initialize(record));
  record_.help = engine::GetQuestionHelpId(record_.question());
  RefreshEntries();
  return Status::kSuccess;
}

Result<int> OrderedListControl::GetHeight(const FrameMetrics* frame) {
  RefreshEntries();
  return std::max(PromptRows(frame), static_cast<int>(entries_.size()));
}

Status OrderedListControl::DrawObject() {
  if (list_) return list_->Draw();
  const std::optional<Look> look = CurrentLook();
  if (!look) return Status::kUnsupported;
  RefreshEntries();
  DrawPrompt(look->prompt);
  for (size_t i = 0; i < entries_.size(); ++i)
    DrawBracketed(area_.row + static_cast<int>(i), engine::HiiText(options_.hii_handle, entries_[i].text), *look);
  MarkRowsDirty();
  return Drawn(*look);
}

Status OrderedListControl::HandleObjectAction(ActionRecord& action) {
  if (action.ticks()) {
    if (list_ || !CountDownIdleRefresh()) return Status::kUnsupported;
    return engine::ReadControlValue(record_);
  }
  if (record_.flags.read_only || !focused()) return Status::kUnsupported;
  if (list_) return HandleOrderListAction(action);
  if (action.pointer() && !IsTouched(*action.pointer())) return Status::kUnsupported;
  if ((action.key() || action.pointer()) && action.code() == ACTION_SELECT) return OpenOrderList();
  return Status::kUnsupported;
}

// The options that the conditions leave, put into the stored order.
void OrderedListControl::RefreshEntries() {
  options_ = engine::GetQuestionOptionList(record_);
  entries_ = options_.options;
  ReadEntries();
  if (selected_ >= entries_.size()) selected_ = 0;
}

// Only the positions that the stored value holds are compared, and each with a later entry only.
void OrderedListControl::ReadEntries() {
  const size_t width = engine::GetOrderedListEntryWidth(record_);
  const size_t stored_count = StoredEntryCount();
  auto stored = Buffer::Allocate(stored_count * width);
  if (!stored || entries_.empty() ||
      Failed(engine::ReadCachedValue(record_.variable_index, engine::GetQuestionVarOffset(record_), stored->bytes())))
    return;
  for (size_t k = 0; k + 1 < entries_.size() && k < stored_count; ++k) {
    const uint64_t value = EntryAt(stored->bytes(), k, width);
    const auto later = std::ranges::find_if(entries_.begin() + static_cast<std::ptrdiff_t>(k + 1), entries_.end(),
                                            [&](const auto& entry) { return LowBytes(entry.value, width) == value; });
    if (later != entries_.end()) std::swap(entries_[k], *later);
  }
}

size_t OrderedListControl::StoredEntryCount() const { return record_.question().Get(efi::ifr::kMaxContainers); }

Status OrderedListControl::OpenOrderList() {
  if (entries_.empty()) return Status::kSuccess;
  list_ = MakeList([this](const ControlCallbackRecord* record) {
    if (record) selected_ = std::min<size_t>(record->index, entries_.size() - 1);
  });
  if (!list_) return Status::kSuccess;
  ShowEntriesInList();
  list_->Select(static_cast<int>(selected_));
  Ignore(list_->Draw(), "a list that cannot be drawn still answers its keys");
  return Status::kSuccess;
}

// Plus and minus move the chosen entry; the list takes the rest. Escape keeps the moves as Enter does.
Status OrderedListControl::HandleOrderListAction(ActionRecord& action) {
  const auto code = action.code();
  if (const engine::PointerEvent* point = action.pointer(); point && code != ACTION_SELECT)
    return HandleDrag(*point, code);
  if (action.key() && (code == ACTION_PLUS || code == ACTION_MINUS)) {
    MoveEntry(code == ACTION_PLUS);
    return Status::kSuccess;
  }
  const Status status = list_->HandleAction(action);
  if (!item_chosen_) selected_ = static_cast<size_t>(list_->selected());
  if (!CloseListWhenDone()) return status;
  dragging_ = false;
  ApplyOrder();
  return status;
}

// Only over the list, from the row above it to the row below.
Status OrderedListControl::HandleDrag(const engine::PointerEvent& point, engine::ActionCode code) {
  const Area& box = list_->area();
  const auto row = static_cast<int>(point.row);
  const auto column = static_cast<int>(point.column);
  if (row < box.row - 1 || row > box.row + box.height || column < box.column || column > box.last_column())
    return Status::kUnsupported;
  if (code != ACTION_POINTER_6) {
    dragging_ = false;
    return Status::kUnsupported;
  }
  const int chosen_row = list_->SelectedRow();
  if (!dragging_) {
    dragging_ = row == chosen_row;
    return Status::kSuccess;
  }
  if (row != chosen_row) MoveEntry(row < chosen_row);
  return Status::kSuccess;
}

void OrderedListControl::MoveEntry(bool up) {
  if (up ? selected_ == 0 : selected_ + 1 >= entries_.size()) return;
  const size_t other = up ? selected_ - 1 : selected_ + 1;
  std::swap(entries_[selected_], entries_[other]);
  selected_ = other;
  ShowEntriesInList();
  list_->Select(static_cast<int>(selected_));
  Ignore(Draw(), "a list that cannot be drawn still answers its keys");
}

void OrderedListControl::ShowEntriesInList() {
  std::vector<efi::StringId> texts;
  for (const auto& entry : entries_) texts.push_back(entry.text);
  list_->ShowTexts(texts);
}

// The value holds at most as many entries as the question has containers; the rest of it is zero.
void OrderedListControl::ApplyOrder() {
  const uint32_t variable = record_.variable_index;
  const size_t count = std::min(entries_.size(), StoredEntryCount());
  const size_t width = HasNumberEntries(variable) ? sizeof(uint16_t) : engine::GetOrderedListEntryWidth(record_);
  const size_t size = (HasNumberEntries(variable) ? count : StoredEntryCount()) * width;
  auto value = Buffer::Allocate(size);
  if (!value || size == 0) return;
  for (size_t i = 0; i < count; ++i)
    std::memcpy(value->bytes().subspan(i * width).data(), &entries_[i].value, std::min(width, sizeof(uint64_t)));
  engine::SetOrderedListEntryCount(count);
  ReportNewValue(value->bytes());
  TellDriverOfChange();
}

}  // namespace velk::textui
