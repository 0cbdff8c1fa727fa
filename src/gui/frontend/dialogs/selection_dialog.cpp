#include "gui/frontend/dialogs/selection_dialog.h"

#include "engine/forms/records.h"
#include "engine/hii_strings.h"
#include "gui/frontend/dialogs/confirm_dialog.h"
#include "gui/frontend/dialogs/dialog.h"
#include "gui/frontend/dialogs/dialog_look.h"
#include "gui/frontend/items/plain_items.h"

namespace velk::frontend {
namespace {

using namespace dialog;

// The help above the list may take three lines.
constexpr int kHelpLines = 3;
constexpr int kHelpLineHeight = 18;
constexpr int kListY = kTextY + kHelpLines * kHelpLineHeight + kFrameInset * 2;
constexpr int kListHeight = 300;
constexpr int kBandHeight = BandHeightBelow(kListY + kListHeight);

constexpr LayoutRow kLayout[] = {kPageRow, kBackdropRow, kBandRow, kTitleRow, kTextRow, kListRow, kOkRow, kCancelRow};
constexpr auto kLook =
    AttributeTable(Band(kBandHeight), Texts(), Node(kList, ChoiceList(kListY, kListHeight)), Buttons(kBandHeight));

bool IsListed(const efi::SelectionEntry& entry) {
  return entry.kind != efi::SelectionKind::kKeyOnly && entry.kind != efi::SelectionKind::kExit &&
         entry.string_id != efi::kSelectionKeyOnlyId;
}

std::u16string OptionalText(efi::HiiHandle strings, efi::StringId id) {
  return id == engine::kNoString ? u"" : engine::HiiText(strings ? strings : engine::kEngineStrings, id);
}

uint16_t FirstEntryWithKey(std::span<const efi::SelectionEntry> entries, efi::StringId key) {
  return static_cast<uint16_t>(std::ranges::find(entries, key, &efi::SelectionEntry::string_id) - entries.begin());
}

std::optional<size_t> WaitForChoice(SelectionRequest request) {
  ModalDialog popup{BuildItemTree(kLayout, kLook)};
  std::optional<size_t> chosen;
  const auto dismiss = [&] { popup.End(); };
  const auto choose = [&](size_t row) {
    chosen = row;
    popup.End();
  };
  SetLabel(popup[kTitle], request.title);
  SetLabel(popup[kText], request.help);
  popup[kList].SetData<ListItem>(
      ListItem::Content{.entries = std::move(request.entries), .on_choice = choose, .on_escape = dismiss});
  SetButton(popup[kOk], strings::kOk, dismiss);
  SetButton(popup[kCancel], strings::kCancel, dismiss);
  popup.Run();
  return chosen;
}

}  // namespace

std::optional<size_t> RunDialog(SelectionRequest request) {
  if (!request.entries.empty()) return WaitForChoice(std::move(request));
  Ask({.title = strings::kError, .message = strings::kNoValidFile}, CONFIRM_ACTION_CLOSE);
  return std::nullopt;
}

Status EFIAPI ShowSelectionPopup(efi::HiiHandle strings, uint16_t title_id, uint16_t help_id,
                                 efi::SelectionEntry* entries, size_t count, uint16_t* selection) {
  if (!entries || !selection) return Status::kInvalidParameter;
  const std::span all{entries, static_cast<uint16_t>(count)};
  SelectionRequest request{.title = OptionalText(strings, title_id), .help = OptionalText(strings, help_id)};
  std::vector<efi::StringId> keys;
  for (const efi::SelectionEntry& entry : all) {
    if (IsListed(entry)) request.entries.push_back(OptionalText(strings, keys.emplace_back(entry.string_id)));
  }
  const std::optional<size_t> row = RunDialog(std::move(request));
  *selection = keys.empty() ? 0 : FirstEntryWithKey(all, keys[row.value_or(0)]);
  return row ? Status::kSuccess : Status::kUnsupported;
}

}  // namespace velk::frontend
