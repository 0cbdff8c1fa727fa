#include "textui/controls/menu_bar_control.h"

#include <algorithm>

#include "engine/actions.h"
#include "engine/color_scheme.h"
#include "engine/forms/current_tables.h"
#include "engine/hii_strings.h"
#include "textui/screen/drawing.h"
#include "textui/screen/text_layout.h"
#include "textui/screen/text_screen.h"

namespace velk::textui {
namespace {

using enum engine::ActionCode;

constexpr char16_t kEarlierMark = u'◄';
constexpr char16_t kLaterMark = u'►';
// The blank on either side of a title.
constexpr int kTitlePadding = 2;
constexpr int kEllipsisCells = 3;
// What a title that does not fit leaves free of the bar's width after its column.
constexpr int kCutTitleMargin = 7;
// A page of the bar's own package list that is no page.
const efi::HiiHandle kNoHandle = engine::kEngineStrings;

bool IsUsableTopLevel(const engine::PageRecord& page) {
  return page.IsPresent() && page.hii_handle != kNoHandle && page.page_index != engine::kRootPage &&
         page.parent_page == engine::kRootPage && !(page.flags & engine::kPageHasNoTab);
}

std::u16string TextOf(const MenuBarControl::Title& title) { return engine::HiiText(title.strings, title.text); }

}  // namespace

// The titles that one row shows: a run of them, and whether others come before or after.
struct MenuBarControl::Group {
  size_t first = 0;
  size_t end = 0;
  bool earlier = false;
  bool later = false;
};

MenuBarControl::MenuBarControl() {
  const engine::ColorScheme scheme = engine::GetColorScheme();
  SetAttributes(scheme.popup_foreground, scheme.popup_background);
  current_foreground_ = scheme.value_foreground;
  current_background_ = scheme.value_background;
}

// The bar's record names only its page: it has no question of its own.
Status MenuBarControl::Initialize(const engine::ControlRecord& record) {
  record_ = record;
  titles_.clear();
  current_ = 0;
  const std::optional<uint16_t> top = TopLevelPageOf(record.page_index);
  on_sub_page_ = top && *top != record.page_index;
  for (const engine::PageRecord& page : engine::Pages()) {
    if (!IsUsableTopLevel(page)) continue;
    if (top && page.page_index == *top) current_ = titles_.size();
    titles_.push_back({page.hii_handle, page.page_index, page.title});
  }
  return Status::kSuccess;
}

// Follows the parents up to a top-level page. A chain longer than the pages are many goes round in a circle.
std::optional<uint16_t> MenuBarControl::TopLevelPageOf(uint16_t page) const {
  for (size_t steps = 0; steps <= engine::Pages().size(); ++steps) {
    const engine::PageRecord* record = engine::GetPageRecord(page);
    if (!record) return std::nullopt;
    if (record->parent_page == engine::kRootPage) return page;
    page = record->parent_page;
  }
  return std::nullopt;
}

Status MenuBarControl::DrawObject() {
  const int usable = std::max(UsableWidth(), 0);
  DrawText({area_.column, area_.row}, std::u16string(usable, u' '), attribute());
  if (titles_.empty()) return Status::kSuccess;
  const Group group = GroupOfCurrent();
  if (group.earlier && !on_sub_page_)
    DrawText({area_.column, area_.row}, std::u16string{kEarlierMark, u' '}, attribute());
  DrawTitles(group);
  if (group.later && !on_sub_page_) DrawText({Columns() - 1, area_.row}, std::u16string{kLaterMark}, attribute());
  MarkScreenRowsDirty(area_.row, area_.row);
  return Status::kSuccess;
}

// A title wider than the bar counts as the bar's width.
int MenuBarControl::WidthOf(const Title& title) const {
  return std::min(CellsOf(TextOf(title)), std::max(UsableWidth() - kTitlePadding, 0)) + kTitlePadding;
}

// The titles are cut into rows that fit, and the row of the current one is shown.
MenuBarControl::Group MenuBarControl::GroupOfCurrent() const {
  const int room = UsableWidth() - kTitlePadding;
  Group group;
  int sum = 0;
  for (size_t i = 0; i < titles_.size(); ++i) {
    const int width = WidthOf(titles_[i]);
    if (sum + width >= room && i != group.first) {
      if (i > current_) {
        group.end = i;
        group.later = true;
        return group;
      }
      group = {.first = i, .earlier = true};
      sum = 0;
    }
    sum += width;
  }
  group.end = titles_.size();
  return group;
}

void MenuBarControl::DrawTitles(const Group& group) const {
  const int usable = UsableWidth();
  int x = area_.column + 1;
  for (size_t i = group.first; i < group.end; ++i) {
    const bool is_current = i == current_;
    if (on_sub_page_ && !is_current) continue;
    std::u16string text = TextOf(titles_[i]);
    const bool too_wide = CellsOf(text) + x - kTitlePadding > usable - kTitlePadding;
    if (too_wide) text = EndWithEllipsis(text, std::max(usable - x - kCutTitleMargin, 0) + kEllipsisCells);
    const Attribute colours = is_current ? current_foreground_ | current_background_ : attribute();
    DrawText({x, area_.row}, u' ' + text + u' ', colours);
    x += CellsOf(text) + kTitlePadding;
    if (too_wide) return;
  }
}

Status MenuBarControl::HandleObjectAction(ActionRecord& action) {
  const engine::PageRecord* page = engine::GetPageRecord(record_.page_index);
  if (!action.key() || !page || (page->flags & engine::kPageIsModal)) return Status::kUnsupported;
  const auto code = action.code();
  if (code != ACTION_LEFT && code != ACTION_RIGHT) return Status::kUnsupported;
  if (titles_.empty()) return Status::kUnsupported;
  if (!on_sub_page_) Switch(code == ACTION_LEFT ? -1 : 1);
  return Status::kSuccess;
}

void MenuBarControl::Switch(int direction) {
  const auto count = static_cast<int>(titles_.size());
  const auto chosen = static_cast<size_t>((static_cast<int>(current_) + direction + count) % count);
  Report({.kind = CALLBACK_KIND_PAGE_SWITCH, .index = titles_[chosen].page_index});
}

}  // namespace velk::textui
