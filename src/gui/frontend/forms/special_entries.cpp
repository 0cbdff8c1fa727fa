/*
 * Fills in one entry of a repeated submenu, taking its repetition as a place in the list that the
 * submenu stands for. BuildSpecialControlItems picks the builder by kind, and the builder finds
 * the item at that place and writes its texts, and for some kinds its handle or target page, into
 * the entry. Most builders end in SetPrompt, which turns a missing text into false, so that the
 * entry gets no row. Nothing is kept between calls; the lists come from the startup state, the
 * variable cache and the page tables.
 */
#include "gui/frontend/forms/special_entries.h"

#include <ranges>

#include "boot/legacy/legacy_groups.h"
#include "boot/options/boot_list.h"
#include "boot/passwords/drive_page.h"
#include "engine/browser/driver_health.h"
#include "engine/browser/health_report.h"
#include "engine/forms/current_tables.h"
#include "engine/hii_strings.h"
#include "engine/pages/dynamic_pages.h"
#include "engine/variables/variable_cache.h"
#include "gui/frontend/hardware/reading_colours.h"
#include "gui/frontend/items/setup_run.h"
#include "resources/string_ids.h"

namespace velk::frontend {
namespace {

using engine::SpecialActionKind;

// In the item-list variable, after the count.
struct [[gnu::packed]] ListedItem {
  efi::HiiHandle handle;
  efi::StringId prompt;
  efi::StringId help;
};

// Gives null when n is past the end. The pointer leads to the element behind a view, so it stays
// good after the view itself is gone.
template <std::ranges::range Range>
auto* NthOf(Range&& range, size_t n) {
  const auto found = std::ranges::next(range.begin(), static_cast<ptrdiff_t>(n), range.end());
  return found == range.end() ? nullptr : &*found;
}

// An absent text clears the prompt and gives false; a text that is present but empty still counts
// as a prompt.
bool SetPrompt(ShownControl& entry, std::optional<std::u16string> prompt) {
  entry.own_prompt = std::move(prompt);
  return entry.own_prompt.has_value();
}

// The status goes into the value column, marked when it is not good.
bool SetHealthPrompt(ShownControl& entry, std::optional<std::u16string> text) {
  // The last separator splits the text, so one inside a name stays in the prompt. If it were a
  // colon and a space, "Disk: A: Failed" would give "Disk: A" and "Failed". Without a separator
  // the whole text is the prompt.
  const size_t split = text ? text->rfind(engine::kHealthStatusSeparator) : std::u16string::npos;
  if (split == std::u16string::npos) return SetPrompt(entry, std::move(text));
  const std::u16string status = text->substr(split + engine::kHealthStatusSeparator.size());
  entry.own_value = engine::IsHealthyText(status) ? status : std::u16string{kWarningColour} + status;
  return SetPrompt(entry, text->substr(0, split));
}

bool BuildListedItem(ShownControl& entry) {
  // The records follow the two-byte count without padding: repetition 2 starts at 2 + 2 *
  // sizeof(ListedItem).
  const size_t offset = sizeof(uint16_t) + entry.repetition * sizeof(ListedItem);
  const auto item = ReadAt<ListedItem>(engine::ReadVariableCachedFirst(engine::kItemListVariable), offset);
  if (!item) return false;
  // String ids count only within their own package list, so the handle must change together with
  // them.
  entry.control.hii_handle = item->handle;
  entry.control.prompt = item->prompt;
  entry.control.help = item->help;
  return true;
}

efi::StringId GroupTitleOf(const boot::BootOptionRecord& group) {
  using enum efi::BbsDeviceType;
  switch (boot::BbsTypeOf(group)) {
    case kFloppy:
      return strings::kFloppyPriorities;
    case kHardDisk:
      // USB disks come under the hard disk type as well, and the description alone tells them
      // apart.
      return group.description == u"USB" ? strings::kUsbPriorities : strings::kHardDrivePriorities;
    case kCdRom:
      return strings::kOpticalPriorities;
    case kPcmcia:
      return strings::kPcmciaPriorities;
    case kUsb:
      return strings::kUsbPriorities;
    case kNetwork:
      return strings::kNetworkPriorities;
    case kBootstrap:
      return strings::kBevPriorities;
  }
  return strings::kUnknownPriorities;
}

bool BuildLegacyGroupEntry(ShownControl& entry) {
  // The repetition counts all legacy groups, listed or not. With groups A, B and C of which B is
  // not listed, repetition 1 gives no row and repetition 2 still gives C.
  auto groups =
      SetupRun::Current().startup.boot_options.records() | std::views::filter(&boot::BootOptionRecord::IsLegacy);
  const boot::BootOptionRecord* group = NthOf(groups, entry.repetition);
  return group && group->IsListed() && SetPrompt(entry, engine::EngineText(GroupTitleOf(*group)));
}

bool BuildBootListEntry(ShownControl& entry) {
  boot::OptionTable& options = SetupRun::Current().startup.boot_options;
  const uint16_t n = entry.repetition;
  return !boot::BootListEntryDisabled(options, n) && SetPrompt(entry, boot::GetBootListEntryName(options, n));
}

bool BuildDriveEntry(ShownControl& entry) {
  const efi::StringId name =
      boot::SaveDriveSecurityState(SetupRun::Current().startup.security_drives, entry.repetition);
  return name != 0 && SetPrompt(entry, engine::EngineText(name));
}

bool IsTopPageOfOtherDriver(const engine::PageRecord& page) {
  return page.IsPresent() && (page.flags & engine::kPageOfOtherDriver);
}

// The list has one entry for each driver, so a further form that nothing leads to must not take another's place.
bool IsFirstPageOfOtherDriver(const engine::PageRecord& page) {
  // The comparison at the end is by address, so the page must be the element of engine::Pages()
  // itself; a copy would not match. For top pages with the handles A, A, B, the first and the
  // third pass.
  auto tops = engine::Pages() | std::views::filter(IsTopPageOfOtherDriver);
  const auto first = std::ranges::find(tops, page.hii_handle, &engine::PageRecord::hii_handle);
  return first != tops.end() && &*first == &page;
}

bool BuildOtherDriversEntry(ShownControl& entry) {
  auto tops = engine::Pages() | std::views::filter(IsFirstPageOfOtherDriver);
  const engine::PageRecord* page = NthOf(tops, entry.repetition);
  if (!page) return false;
  const auto texts = engine::GetFormSetTitleOfHandle(page->hii_handle);
  entry.own_prompt = engine::HiiText(page->hii_handle, page->title);
  // Without a help text in the form set, own_help stays unset and the control's own help remains
  // in use.
  if (texts && texts->help != 0) entry.own_help = engine::HiiText(page->hii_handle, texts->help);
  entry.control.target_page = page->page_index;
  return true;
}

}  // namespace

bool BuildSpecialControlItems(ShownControl& entry, SpecialActionKind kind) {
  const uint16_t n = entry.repetition;
  switch (kind) {
    case SpecialActionKind::kBootEntry:
      return BuildBootListEntry(entry);
    case SpecialActionKind::kDriverCallback:
      return BuildListedItem(entry);
    case SpecialActionKind::kLegacyGroup:
      return BuildLegacyGroupEntry(entry);
    case SpecialActionKind::kDriveSecurity:
      return BuildDriveEntry(entry);
    case SpecialActionKind::kOtherDriversPages:
      return BuildOtherDriversEntry(entry);
    case SpecialActionKind::kDriverHealth:
      return SetHealthPrompt(entry, engine::GetDriverHealthEntryText(n));
    case SpecialActionKind::kControllerHealth:
      return SetHealthPrompt(entry, engine::FormatControllerHealthText(n));
    // The other kinds keep the texts of their control and do get a row.
    default:
      return true;
  }
}

}  // namespace velk::frontend
