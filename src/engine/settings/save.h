// The operations that end or undo a series of edits. Where one takes a `question`, it is put to the user first, unless
// it is null, and No changes nothing.
#pragma once

#include "base/status.h"

namespace velk::engine {

struct MessageTableRecord;

// Leaving setup while this is set resets the platform.
bool ResetNeeded();
void SetResetNeeded(bool needed);

bool ChangesSaved();
void SetChangesSaved(bool saved);

// The save. Writes every variable, changed or not, runs HOOK_AFTER_SAVE, and returns the first failure of either, or
// kAborted when a condition of the forms refuses the values. In both cases the user has been told, and setup should
// stay open.
Status SaveBootAndDriverOptions();

// True when everything was written.
bool SaveChanges(const MessageTableRecord* question);
bool SaveChangesAndExit();

// True when setup is to be left: the user agreed, and the values are those of the last save.
bool DiscardChangesAndExit();

// A change of language is stored at once. This makes the stored language the one that a discard returns to.
void KeepLanguageForDiscard();

// Rebuilds the cache from storage and takes back the language. kAborted when the user declined. When the cache cannot
// be rebuilt, the edits stay; when the language cannot be stored, the user has been told.
Status LoadPreviousValues(bool ask);

}  // namespace velk::engine
