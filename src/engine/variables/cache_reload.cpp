#include "engine/variables/cache_reload.h"

#include <algorithm>

#include "engine/load_options.h"
#include "engine/text_setup.h"
#include "engine/variables/variable_cache.h"

namespace velk::engine {
namespace {

MutableBytes Between(MutableBytes bytes, size_t begin, size_t end) {
  return bytes.first(std::min(end, bytes.size())).subspan(std::min(begin, bytes.size()));
}

}  // namespace

bool UserConfirms(const MessageTableRecord* question) { return !question || ConnectedTextSetup().Confirm(*question); }

MutableBytes PasswordBytes(uint32_t index, MutableBytes value) {
  if (index == kPasswordVariable) return Between(value, 0, kPasswordSlotsSize);
  if (index == kDriveSecurityVariable) return Between(value, kDrivePasswordsOffset, kDriveSecurityVariableSize);
  return {};
}

Status OverwriteKeepingPasswords(uint32_t index, size_t offset, Bytes data) {
  if (VariableCache().View(index).empty()) RefreshCachedVariable(index);
  const Buffer passwords = TRY(Buffer::CopyOf(PasswordBytes(index, VariableCache().Entry(index))));
  TRY(AccessCacheEntry(kCacheWrite, VariableCache(), index, offset, data));
  CopyZeroExtended(PasswordBytes(index, VariableCache().Entry(index)), passwords);
  return Status::kSuccess;
}

void RestoreLegacySelection() {
  LoadOptions* options = ConnectedLoadOptions();
  if (!options) return;
  if (const auto selected = options->SelectedLegacyOption())
    Ignore(WriteCached(kLegacyGroupVariable, 0, *selected),
           "the selected group only decides which devices the page shows");
}

void RefreshTextSetup() {
  ConnectedTextSetup().RequestRedraw();
  ConnectedTextSetup().LeaveEditing();
}

}  // namespace velk::engine
