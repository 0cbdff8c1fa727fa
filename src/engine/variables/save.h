// The operations that end or undo a series of edits. Where one takes a `question`, it is put to the user first, unless
// it is null, and No changes nothing.
#pragma once

#include "base/status.h"
#include "uefi/types.h"

namespace velk::engine {

struct MessageTableRecord;

// The event groups through which other drivers follow these operations.
inline constexpr efi::Guid kBeforeSaveGroup = "F7AE935C-E0CF-42C6-A634-E92D73AEB107"_guid;
inline constexpr efi::Guid kAfterSaveGroup = "D84BEFF0-159A-4B60-9AB9-AC5C474BD3B1"_guid;
inline constexpr efi::Guid kOrderChangedGroup = "1B6BC809-C986-4937-934F-1EA58622FE50"_guid;
inline constexpr efi::Guid kPreviousValuesGroup = "AD138458-C1BF-4D2A-A806-6DFDA004024F"_guid;
inline constexpr efi::Guid kDefaultsLoadedGroup = "855FBEB3-0535-4A69-9B6C-2A90E5739707"_guid;

// Leaving setup while this is set resets the platform.
bool ResetNeeded();
void SetResetNeeded(bool needed);

bool ChangesSaved();
void SetChangesSaved(bool saved);

// The save. Writes every variable, changed or not, and returns the first failure, or kAborted when a condition of the
// forms refuses the values. In both cases the user has been told, and setup should stay open.
Status SaveBootAndDriverOptions();

// True when everything was written.
bool SaveChanges(const MessageTableRecord* question);
bool SaveChangesAndExit();

// True when setup is to be left.
bool DiscardChangesAndExit();

// A change of language is stored at once. This makes the stored language the one that a discard returns to.
void KeepLanguageForDiscard();

// Rebuilds the cache from storage and takes back the language. False when the user declined.
bool LoadPreviousValues(bool ask);

}  // namespace velk::engine
