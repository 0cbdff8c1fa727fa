#include "engine/message_table.h"

#include <array>
#include <utility>

#include "resources/string_ids.h"

namespace velk::engine {
namespace {

using namespace strings;

constexpr MessageTableRecord Row(efi::StringId title, efi::StringId message) {
  return {.title = title, .message = message};
}

constexpr std::array kMessageTable = {
    Row(kLoadPreviousTitle, kLoadPreviousQuestion),
    Row(kLoadFailSafeTitle, kLoadFailSafeQuestion),
    Row(kLoadOptimizedTitle, kLoadOptimizedQuestion),
    Row(kSaveValuesTitle, kSaveValuesQuestion),
    Row(kSaveAndExitTitle, kSaveAndExitQuestion),
    Row(kExitWithoutSavingTitle, kExitWithoutSavingQuestion),
    Row(kSaveAndResetTitle, kSaveAndResetQuestion),
    Row(kResetWithoutSavingTitle, kResetWithoutSavingQuestion),
    Row(kGeneralHelp, kGeneralHelpText),
    Row(kSaveUserDefaultsTitle, kSaveValuesQuestion),
    Row(kRestoreUserDefaultsTitle, kRestoreUserDefaultsQuestion),
    Row(kError, kInvalidPassword),
    Row(kWarning, kClearOldPassword),
    Row(kWarning, kPasswordClearingWarning),
    Row(kWarning, kSecureBootShellWarning),
    Row(kError, kInvalidInputRange),
    Row(kWarning, kBootOptionNotDeletable),
    Row(kWarning, kBootOptionNameReserved),
    Row(kWarning, kBootOptionIncomplete),
    Row(kWarning, kDriverOptionIncomplete),
};
static_assert(kMessageTable.size() == std::to_underlying(Message::kDriverOptionIncomplete) + 1);

}  // namespace

const MessageTableRecord& MessageRecord(Message message) { return kMessageTable[std::to_underlying(message)]; }

}  // namespace velk::engine
