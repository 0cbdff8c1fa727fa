// The user's favourite settings. Each is stored as the identity of its control and the form of its page, so that it is
// found again in another boot, and in another build of the forms. The list starts with the board's defaults until the
// user empties it; it changes in memory and is stored when setup saves.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/forms/records.h"

namespace velk::frontend {

// The unit of the stored list.
struct MarkletEntry {
  uint16_t second_key = 0;
  uint16_t first_key = 0;
  efi::FormId form_id = 0;

  friend bool operator==(const MarkletEntry&, const MarkletEntry&) = default;
};
static_assert(sizeof(MarkletEntry) == 6);

// Null for a control that is not on a page of the board's forms, or that stands for a list.
std::optional<MarkletEntry> EntryOf(const engine::ControlRecord& control);
// The control that the entry names, while its form has it; a favourite whose control has gone stays stored unshown.
const engine::ControlRecord* FindFavouriteControl(const MarkletEntry& entry);

class Favourites {
 public:
  std::span<const MarkletEntry> entries() const { return entries_; }
  // Each returns whether it changed the list: a favourite is never there twice.
  bool Add(const MarkletEntry& entry);
  bool Remove(const MarkletEntry& entry);
  void Clear() { entries_.clear(); }
  // The board's defaults that its forms have, after those already there.
  void AddDefaults();

  // What "Markl" holds; a short tail is not an entry.
  void LoadFrom(Bytes stored);
  Bytes bytes() const;

 private:
  std::vector<MarkletEntry> entries_;
};

// The run's list, loaded on first use: the stored one, or else the defaults unless the user has emptied it.
Favourites& RunFavourites();
// Each is remembered at once, whether setup then saves or not: the defaults come back only after "Recover Default".
void DeleteAllFavourites();
void RestoreDefaultFavourites();
// Records that the list is not empty by the user's choice.
void MarkFavouritesNotEmptied();
// On a save that went through. No favourites deletes the stored list.
void StoreFavourites();

}  // namespace velk::frontend
