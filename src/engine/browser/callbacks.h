// Tells the drivers behind interactive controls about edits, refreshes and defaults, and carries out what they ask for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/status.h"
#include "uefi/hii.h"

namespace velk::engine {

struct ControlRecord;

enum class ControlEvent : uint16_t {
  kChange = 1,  // CHANGING, then CHANGED.
  kRetrieve = 2,
  kFormOpen = 3,
  kFormClose = 4,
  kDefaultStandard = 0x1000,
  kDefaultManufacturing = 0x1001,
};

// An edit of an interactive control is `SavePreviousControlValue`, the write to the cache, `ProcessControlChange`.
// Null forgets the saved value.
void SavePreviousControlValue(const ControlRecord* control);

// The text just typed into a password control, which its driver gets in place of the cached bytes. Null forgets it.
void SavePreviousControlText(const ControlRecord* control, std::u16string_view text);

// The number of entries that the ordered-list control applied; 0 stands for all of the list's containers.
void SetOrderedListEntryCount(size_t count);

// Calls the driver with the control's cached value. Meanwhile the cache holds the saved previous value, and keeps it
// unless the driver answers kSuccess or kNotFound; then it takes the value as the driver left it.
Status ProcessControlChange(const ControlRecord& control, efi::QuestionId question, ControlEvent event);

// CHANGING with the question's prompt in place of a value.
Status CallQuestionCallback(const ControlRecord& control, efi::QuestionId question);

// CHANGED with a 64-bit value. What the driver requests in return is not carried out.
Status NotifyQuestionChanged(efi::HiiHandle handle, efi::QuestionId question, uint64_t number);

void SendCallbackToAllControls(ControlEvent event);

}  // namespace velk::engine
