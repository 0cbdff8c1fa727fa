// The rows of the Monitor page, each of which shows a reading as the text of its first option.
#pragma once

#include "base/status.h"
#include "uefi/hii.h"

namespace velk::board {

// Takes a new reading for that row, and shows it when `show` is set. Does nothing for any other question.
Status RefreshMonitorRow(efi::QuestionId question, bool show);

}  // namespace velk::board
