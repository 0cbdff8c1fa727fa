#include "platform/text_mode.h"

namespace velk {

Status SelectTextMode(efi::SimpleTextOutputProtocol& console, size_t columns, size_t rows) {
  for (int32_t mode = 0; mode < console.mode->max_mode; ++mode) {
    size_t mode_columns = 0;
    size_t mode_rows = 0;
    if (Failed(console.QueryMode(&console, mode, &mode_columns, &mode_rows))) continue;
    if (mode_columns == columns && mode_rows == rows) return console.SetMode(&console, mode);
  }
  return Status::kUnsupported;
}

}  // namespace velk
