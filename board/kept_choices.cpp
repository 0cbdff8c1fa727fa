#include "board/kept_choices.h"

#include <algorithm>

#include "base/text.h"
#include "platform/debug.h"
#include "platform/events.h"
#include "platform/variables.h"
#include "resources/board_ids.h"
#include "uefi/board/event_groups.h"

namespace velk::board {
namespace {

constexpr Guid kBoardVariables = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;
constexpr VariableId kTimeout = places::kPromptTimeout.variable;
constexpr VariableId kKeptTimeout{u"KeptTimeout", kBoardVariables};
constexpr VariableId kLanguage{u"PlatformLang"};
constexpr VariableId kKeptLanguage{u"KeptLanguage", kBoardVariables};

struct KeptChoice {
  VariableId variable;
  VariableId kept;
};

constexpr KeptChoice kKeptChoices[] = {{kTimeout, kKeptTimeout}, {kLanguage, kKeptLanguage}};

void EFIAPI KeepChoices(efi::Event, void*) {
  for (const auto& [variable, kept] : kKeptChoices) {
    if (const auto value = ReadVariable(variable))
      LogFailure(u"Keeping a saved choice for the next start", WriteVariable(kept, efi::kPersistentBootOnly, *value));
  }
}

// Only a language of the board's own list is put back.
bool IsBoardLanguage(Bytes code) {
  return std::ranges::contains(kLanguages, AsciiFromBytes(code), [](const char* language) { return language; });
}

Status RestoreLanguage() {
  const auto code = ReadVariable(kKeptLanguage);
  if (!code || !IsBoardLanguage(*code)) return Status::kSuccess;
  return WriteVariable(kLanguage, efi::kPersistentRuntime, *code);
}

}  // namespace

Status RestoreKeptChoices() {
  const auto seconds = ReadVariableAs<uint16_t>(kKeptTimeout).value_or(defaults::kPromptTimeout);
  TRY(WriteVariable(kTimeout, efi::kPersistentRuntime, BytesOf(seconds)));
  TRY(RestoreLanguage());
  TRY(Event::WatchProtocol(efi::kAfterSaveGroup, KeepChoices)).Release();
  return Status::kSuccess;
}

}  // namespace velk::board
