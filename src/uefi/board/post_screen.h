// An optional provider of the start-up screen, which takes over the driver's boxes, progress bar and password prompt.
#pragma once

#include "uefi/board/startup_services.h"
#include "uefi/system_table.h"

namespace velk::efi {

// What the driver hands over. Unless a line says otherwise, `first` is null and `second` is the item's address.
enum class PostScreenData : size_t {
  kHiiHandle = 0,       // In `first`.
  kLanguages = 3,       // The table in `first`, its length in `second`.
  kGraphicsOutput = 4,  // In `first`.
  kStartupPhase = 5,
  kLogoShown = 6,
  kImageOptions = 7,
  kDisabledBootValue = 8,
  kDisabledDriverValue = 9,
  kBootGraphicsTable = 12,
  kBootGraphicsTableKey = 13,
};

struct PostScreenLanguage {
  const char* code;
  const char16_t* wide_code;
  const char16_t* name;
  uint16_t name_id;
};

enum class PasswordOccasion : uint32_t { kBoot = 0, kSetup = 1 };

struct PostScreenProtocol {
  static constexpr Guid kGuid = "113FD31A-BE8B-418B-B034-7EAFE5C60C99"_guid;
  using Services = StartupServicesProtocol;

  decltype(Services::StartupMessageBox) MessageBox;
  decltype(Services::StartProgressBar) StartProgressBar;
  decltype(Services::AdvanceProgressBar) AdvanceProgressBar;
  decltype(Services::GetStartupPhase) GetStartupPhase;
  decltype(Services::StartupTimedInfoBox) TimedInfoBox;
  decltype(Services::StartupSelectionPopup) SelectionPopup;
  decltype(Services::StartupOptionBox) OptionBox;
  decltype(Services::StartupProgressBox) ProgressBox;
  decltype(Services::StartupTextEntryBox) TextEntryBox;
  // `password` has room for `maximum` + 1 characters. kAborted is Escape; kTimeout ends the prompt.
  Status(EFIAPI* ReadPasswordKeys)(char16_t* password, size_t maximum, size_t column, size_t row, size_t reserved);
  void(EFIAPI* DrawPasswordBox)(uint16_t title_id, size_t width, size_t* column, size_t* row);
  void(EFIAPI* ShowPasswordBoxMessage)(size_t width, uint16_t string_id, size_t column, size_t row, Boolean wait);
  Status(EFIAPI* Start)(Handle image, SystemTable* system_table);
  void* reserved;
  Status(EFIAPI* HandOver)(PostScreenData item, Boolean from_driver, void* first, void* second);
  // Answers the access level: 1 for the user, 2 for the administrator. Anything else is a refusal.
  uint64_t(EFIAPI* PromptForPassword)(PasswordOccasion occasion, size_t* tries, void* reserved);
};
static_assert(sizeof(PostScreenProtocol) == 16 * sizeof(void*));

}  // namespace velk::efi
