#include "textui/controls/popup_list_control.h"

#include <algorithm>

#include "base/keys.h"
#include "engine/forms/ifr_accessors.h"
#include "engine/hii_strings.h"
#include "engine/pages/control_values.h"
#include "textui/screen/drawing.h"
#include "textui/screen/text_layout.h"

namespace velk::textui {
namespace {

using efi::SelectionEntry;
using efi::SelectionKind;
using enum engine::ActionCode;

// The cells of the screen that items, titles and the box leave free.
constexpr int kColumnsBesideItems = 6;
constexpr int kColumnsBesideTitle = 9;
constexpr int kRowsBesideBox = 10;
constexpr int kTitleMargin = 3;

constexpr char16_t kArrowUp = u'▲';
constexpr char16_t kArrowDown = u'▼';
constexpr int kUp = -1;
constexpr int kDown = 1;

bool IsSeparator(const SelectionEntry& entry) { return entry.string_id == efi::kSelectionSeparatorId; }

bool IsChosenBy(const SelectionEntry& entry, const efi::KeyRecord& key) {
  if (entry.kind == SelectionKind::kDimmed || entry.kind == SelectionKind::kExit) return false;
  return entry.shortcut != efi::KeyEntry{} && MatchKey(key, entry.shortcut);
}

}  // namespace

bool IsOrdinary(const SelectionEntry& entry) {
  return !IsSeparator(entry) && !IsHidden(entry) && entry.kind != SelectionKind::kDimmed;
}

bool IsHidden(const SelectionEntry& entry) {
  return entry.kind == SelectionKind::kKeyOnly || entry.kind == SelectionKind::kExit;
}

PopupListControl::~PopupListControl() { RestoreTextScreen(std::move(saved_screen_)); }

Status PopupListControl::Initialize(const engine::ControlRecord& record) {
  TRY(PopupControl::Initialize(record));
  const engine::QuestionOptions list = engine::GetQuestionOptionList(record);
  std::vector<SelectionEntry> options;
  for (const auto& option : list.options) options.push_back({.string_id = option.text});
  Fill(list.hii_handle, std::move(options));
  LoadTitle(record.hii_handle, engine::GetQuestionPromptId(record.question()));
  ComputeBoxSize();
  return Status::kSuccess;
}

void PopupListControl::SetItems(ListDescriptor descriptor) {
  RestoreTextArea(saved_screen_, {0, 0, Columns(), Rows()});
  item_mode_ = true;
  Fill(descriptor.strings, std::move(descriptor.items));
  if (descriptor.title != 0) LoadTitle(descriptor.strings, descriptor.title);
  std::u16string help = descriptor.help != 0 ? engine::HiiText(descriptor.strings, descriptor.help) : u"";
  if (!help.empty()) area_.width = std::max(area_.width, WidestLine(help) + kPopupPadding);
  UseFooterMode(std::move(help));
  ComputeBoxSize();
}

Status PopupListControl::DrawObject() {
  TRY(PopupControl::DrawObject());
  ScrollToSelection();
  for (int row = 0; row < std::min(window_rows(), shown_count_); ++row) DrawItem(first_shown_ + row);
  if (scrolls()) DrawScrollBar();
  return Status::kSuccess;
}

Status PopupListControl::HandleObjectAction(ActionRecord& action) {
  if (!action.key()) return Status::kUnsupported;
  const int page = item_mode_ ? 0 : window_rows() - 1;
  switch (const auto code = action.code()) {
    case ACTION_UP:
    case ACTION_DOWN:
      Step(code == ACTION_UP ? kUp : kDown);
      break;
    case ACTION_PAGE_UP:
    case ACTION_PAGE_DOWN:
      Select(selected_ + (code == ACTION_PAGE_UP ? -page : page));
      break;
    case ACTION_SELECT:
      if (shown_count_ > 0) Choose(selected_);
      break;
    case ACTION_ESCAPE:
      ReportCancellation();
      break;
    default:
      FollowShortcut(*action.key());
  }
  return Status::kSuccess;
}

void PopupListControl::ShowTexts(std::span<const efi::StringId> texts) {
  for (size_t i = 0; i < std::min(texts.size(), static_cast<size_t>(shown_count_)); ++i) items_[i].string_id = texts[i];
}

void PopupListControl::Select(int index) { selected_ = std::clamp(index, 0, std::max(shown_count_ - 1, 0)); }

// Leaves the width at that of the widest item.
void PopupListControl::Fill(efi::HiiHandle strings, std::vector<SelectionEntry> items) {
  item_strings_ = strings;
  items_ = std::move(items);
  shown_count_ = static_cast<int>(std::ranges::find_if(items_, IsHidden) - items_.begin());
  selected_ = 0;
  int widest = 0;
  for (const SelectionEntry& item : std::span{items_}.first(shown_count_))
    widest = std::max(widest, CellsOf(engine::HiiText(strings, item.string_id)));
  area_.width = std::min(widest, Columns() - kColumnsBesideItems);
}

void PopupListControl::LoadTitle(efi::HiiHandle strings, efi::StringId id) {
  SetTitle(std::u16string{CutToWidth(engine::HiiText(strings, id), Columns() - kColumnsBesideTitle)});
  if (!title().empty()) area_.width = std::max(area_.width, CellsOf(title()) + kTitleMargin + kPopupPadding);
}

void PopupListControl::ComputeBoxSize() {
  area_.height = std::min(shown_count_ + kFrameCells, std::max(Rows() - kRowsBesideBox, kFrameCells + 1));
  area_.width += kPopupPadding + (scrolls() ? 1 : 0);
  if (!saved_screen_) saved_screen_ = SaveTextScreen();
}

// A step past the window's end scrolls by one row; a jump puts the selection at the top where the list allows it.
void PopupListControl::ScrollToSelection() {
  const int past_window = first_shown_ + window_rows();
  const bool jumped = selected_ > past_window && selected_ + window_rows() <= shown_count_;
  if (selected_ < first_shown_ || jumped) {
    first_shown_ = selected_;
  } else if (selected_ >= past_window) {
    first_shown_ = selected_ - window_rows() + 1;
  }
  first_shown_ = std::clamp(first_shown_, 0, std::max(shown_count_ - window_rows(), 0));
}

void PopupListControl::DrawScrollBar() const {
  const auto draw = [this](int offset, char16_t character) {
    DrawText({area_.last_column() - 1, area_.row + 1 + offset}, {&character, 1}, attribute());
  };
  const int rows = window_rows();
  const int thumb_start = 1 + rows * first_shown_ / shown_count_;
  const int thumb_end = 1 + rows * (first_shown_ + rows - 1) / shown_count_;
  draw(0, kArrowUp);
  for (int offset = 1; offset < rows - 1; ++offset)
    draw(offset, offset >= thumb_start && offset < thumb_end ? kFullBlock : kLightShade);
  draw(rows - 1, kArrowDown);
}

void PopupListControl::DrawItem(int index) const {
  constexpr Rule kOpenSeparator{kSeparatorRule.left, kSeparatorRule.middle, kSeparatorRule.middle};
  const SelectionEntry& item = items_[index];
  const int row = area_.row + 1 + index - first_shown_;
  if (item_mode_ && IsSeparator(item)) {
    if (scrolls()) return DrawRule({area_.column, row}, area_.width - kFrameCells, kOpenSeparator);
    return DrawRule({area_.column, row}, area_.width, kSeparatorRule);
  }
  Attribute colors = index == selected_ ? kWhite : attribute();
  if (item.kind == SelectionKind::kDimmed) colors = background_ | kLightGray;
  const int room = area_.width - kPopupPadding - (scrolls() ? 1 : 0);
  DrawText({area_.column + kFrameCells, row}, CutToWidth(engine::HiiText(item_strings_, item.string_id), room), colors);
}

void PopupListControl::Step(int direction) {
  int index = selected_ + direction;
  while (index >= 0 && index < shown_count_ && IsPassedOver(index)) index += direction;
  selected_ = index >= 0 && index < shown_count_ ? index : WrappedSelection(direction);
}

// The first item from the other end that the cursor can rest on.
int PopupListControl::WrappedSelection(int direction) const {
  for (int step = 0; step < shown_count_; ++step) {
    const int index = direction == kDown ? step : shown_count_ - 1 - step;
    if (!IsPassedOver(index)) return index;
  }
  return 0;
}

bool PopupListControl::IsPassedOver(int index) const { return item_mode_ && !IsOrdinary(items_[index]); }

// The search starts at the selection and goes round once.
void PopupListControl::FollowShortcut(const efi::KeyRecord& key) {
  const int count = static_cast<int>(items_.size());
  for (int step = 0; step < count; ++step) {
    const int index = (selected_ + step) % count;
    if (!IsChosenBy(items_[index], key)) continue;
    if (!IsHidden(items_[index])) selected_ = index;
    return Choose(index);
  }
}

}  // namespace velk::textui
