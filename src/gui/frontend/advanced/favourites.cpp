#include "gui/frontend/advanced/favourites.h"

#include <algorithm>

#include "engine/forms/board_forms.h"
#include "engine/forms/current_tables.h"
#include "engine/forms/special_action.h"
#include "engine/pages/condition_targets.h"
#include "gui/frontend/items/setup_run.h"
#include "platform/debug.h"
#include "platform/variables.h"

namespace velk::frontend {
namespace {

constexpr Guid kFavouritesGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;
constexpr VariableId kStoredFavourites{u"Markl", kFavouritesGuid};
// 1 while the user has emptied the list, so that the defaults are not put back.
constexpr VariableId kFavouritesEmptied{u"CheckFavDelAll", kFavouritesGuid};
constexpr uint8_t kEmptiedByUser = 1;
constexpr uint8_t kNotEmptied = 0;

struct DefaultFavourite {
  efi::StringId prompt;
  efi::FormId form;
};

// By the prompts that every board gives these settings: the memory profile and frequency, the processor's voltages and
// ratio, virtualisation, the onboard devices and power pages, and the boot settings.
constexpr DefaultFavourite kDefaultFavourites[] = {
    {2006, 10009}, {2052, 10009}, {1862, 10009}, {1866, 10009}, {1865, 10009}, {1869, 10009},
    {1872, 10009}, {1969, 10009}, {195, 10037},  {527, 10010},  {3027, 10010}, {38, 10015},
    {2463, 10015}, {36, 10089},   {1795, 10089}, {1240, 10015},
};

bool IsDefault(const engine::PageRecord& page, const engine::ControlRecord& control) {
  return std::ranges::any_of(kDefaultFavourites, [&](const DefaultFavourite& row) {
    return row.form == page.form_id && row.prompt == control.prompt;
  });
}

using engine::StandsForList;

bool IsPresentBoardPage(const engine::PageRecord& page) { return page.IsPresent() && engine::IsBoardPage(page); }

void RememberEmptied(uint8_t emptied) {
  if (const Status written = WriteVariable(kFavouritesEmptied, efi::kPersistentBootOnly, BytesOf(emptied));
      Failed(written))
    LogFailure(u"Remembering whether the favourites were emptied", written);
}

Favourites LoadFavourites() {
  Favourites favourites;
  if (const auto stored = ReadVariable(kStoredFavourites)) {
    favourites.LoadFrom(*stored);
  } else if (ReadVariableAs<uint8_t>(kFavouritesEmptied).value_or(kNotEmptied) == kNotEmptied) {
    favourites.AddDefaults();
  }
  return favourites;
}

struct RunList {
  Favourites favourites = LoadFavourites();
};

}  // namespace

std::optional<MarkletEntry> EntryOf(const engine::ControlRecord& control) {
  const engine::PageRecord* page = engine::GetPresentPage(control.page_index);
  if (!page || !IsPresentBoardPage(*page) || StandsForList(control)) return std::nullopt;
  return MarkletEntry{control.keys.second, control.keys.first, page->form_id};
}

const engine::ControlRecord* FindFavouriteControl(const MarkletEntry& entry) {
  const engine::PageRecord* page = engine::FindPageByFormSetAndFormId(engine::kBoardFormSet, entry.form_id);
  if (!page || !page->IsPresent()) return nullptr;
  const engine::IdentityKeys keys{entry.first_key, entry.second_key};
  const auto found = std::ranges::find(page->controls, keys, &engine::ControlRecord::keys);
  return found == page->controls.end() || StandsForList(*found) ? nullptr : &*found;
}

bool Favourites::Add(const MarkletEntry& entry) {
  if (std::ranges::contains(entries_, entry)) return false;
  entries_.push_back(entry);
  return true;
}

bool Favourites::Remove(const MarkletEntry& entry) { return std::erase(entries_, entry) != 0; }

void Favourites::AddDefaults() {
  for (const engine::PageRecord& page : engine::Pages()) {
    if (!IsPresentBoardPage(page)) continue;
    for (const engine::ControlRecord& control : page.controls) {
      if (!IsDefault(page, control)) continue;
      if (const auto entry = EntryOf(control)) Add(*entry);
    }
  }
}

void Favourites::LoadFrom(Bytes stored) {
  for (size_t offset = 0; Fits(offset, sizeof(MarkletEntry), stored.size()); offset += sizeof(MarkletEntry))
    Add(*ReadAt<MarkletEntry>(stored, offset));
}

Bytes Favourites::bytes() const { return std::as_bytes(std::span{entries_}); }

Favourites& RunFavourites() { return SetupRun::Current().Get<RunList>().favourites; }

void DeleteAllFavourites() {
  RememberEmptied(kEmptiedByUser);
  RunFavourites().Clear();
}

void RestoreDefaultFavourites() {
  Favourites& favourites = RunFavourites();
  favourites.Clear();
  favourites.AddDefaults();
  RememberEmptied(kNotEmptied);
}

void MarkFavouritesNotEmptied() { RememberEmptied(kNotEmptied); }

void StoreFavourites() {
  if (const Status stored = ReplaceVariable(kStoredFavourites, efi::kPersistentRuntime, RunFavourites().bytes());
      Failed(stored))
    LogFailure(u"Storing the favourites", stored);
}

}  // namespace velk::frontend
