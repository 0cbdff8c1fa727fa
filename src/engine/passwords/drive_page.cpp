/*
 * Works on a copy of the cached variable, so that the page's entry changes in one write, after the
 * chosen drive's state has been read.
 */
#include "engine/passwords/drive_page.h"

#include "engine/drive_passwords.h"
#include "engine/variables/variable_cache.h"
#include "engine/variables/variable_index.h"

namespace velk::engine {

void ShowDriveOnSecurityPage(uint32_t drive) {
  Buffer page = CopyCachedVariable(kDriveSecurityVariable);
  ConnectedDrivePasswords().ReadDriveSecurityState(page, drive);
  Ignore(WriteCacheEntryOnly(kDriveSecurityVariable, 0, page),
         "the page keeps showing the drive that it showed before");
}

}  // namespace velk::engine
