// Where a control's value lives and how wide it is, its options, and reading it back from storage.
#pragma once

#include "engine/forms/records.h"

namespace velk::engine {

struct QuestionOption {
  efi::StringId text;
  uint64_t value;
};

struct QuestionOptions {
  efi::HiiHandle hii_handle;  // Of the texts.
  std::vector<QuestionOption> options;
};

// The options that are not suppressed now. A checkbox has "Disabled" and "Enabled".
QuestionOptions GetQuestionOptionList(const ControlRecord& control);
// The bytes of one entry, by the first option that is not suppressed; 1 without any.
size_t GetOrderedListEntryWidth(const ControlRecord& control);

bool IsEncodedPasswordQuestion(const ControlRecord& control);

// From and to the clock, the wake-up time or the cache, as the question says. Only its own fields of the time count,
// except that the clock and the wake-up time take all of them.
Result<efi::Time> ReadDateTimeValue(const ControlRecord& control);
Status WriteDateTimeValue(const ControlRecord& control, const efi::Time& time);

// Puts the stored value into the cache, silently replacing an unsaved edit; if the two agree already, an interactive
// control's driver is asked for the value. A value that cannot be read is no failure.
Status ReadControlValue(const ControlRecord& control);

}  // namespace velk::engine
