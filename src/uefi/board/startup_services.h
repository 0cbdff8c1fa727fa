// What the driver offers the board and other drivers during start-up: the flow itself, messages and modal boxes.
#pragma once

#include "uefi/board/key_code.h"
#include "uefi/hii.h"
#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

enum class StartupPhase : uint64_t {
  STARTUP_PHASE_NONE = 0,         // The start-up flow has not begun.
  STARTUP_PHASE_TEXT_SCREEN = 1,  // The text start-up screen is being set up.
  STARTUP_PHASE_LOGO = 2,
  STARTUP_PHASE_WAIT_KEYS = 3,  // The boot options are known and the time-out may run.
  STARTUP_PHASE_SETUP = 4,
  STARTUP_PHASE_GRAPHICAL = 5,  // Graphical setup runs, or a secure-boot message is shown.
  STARTUP_PHASE_BOOT_MENU = 6,
  STARTUP_PHASE_BOOTING = 7,
};

// The low nibble of a box's type byte. The high nibble aligns the body: centred unless one of the last two is added.
enum MessageBoxType : uint8_t {
  MSGBOX_TYPE_NONE = 0,
  MSGBOX_TYPE_OK = 1,
  MSGBOX_TYPE_OK_CANCEL = 2,
  MSGBOX_TYPE_YES_NO = 3,
  MSGBOX_TYPE_CUSTOM = 4,
  MSGBOX_TYPE_PROGRESS = 5,
  MSGBOX_TYPE_MASK = 0x0F,
  MSGBOX_ALIGN_LEFT = 0x10,
  MSGBOX_ALIGN_RIGHT = 0x20,
};

// A box answers with the index of the chosen button.
inline constexpr uint8_t kBoxAnswerYes = 0;  // Also "Ok".
inline constexpr uint8_t kBoxAnswerNo = 1;   // Also "Cancel", and Escape in every box.
inline constexpr uint8_t kBoxUnanswered = 0xFF;

inline constexpr size_t kMaxBoxOptions = 4;

// An option box's flags are one of these, to which `kBoxClearsScreen` may be added. Any other value is plain.
enum class BoxColorClass : uint32_t {
  kPlain = 0,
  kInformation = 1,
  kSuccess = 3,
  kWarning = 4,
  kError = 5,
  kNotice = 6,
  kQuietNotice = 7,
};
inline constexpr uint32_t kBoxClearsScreen = 0x1000;

enum class ProgressBoxOperation : uint8_t { kOpen = 1, kUpdate = 2, kClose = 3 };

// The only mode of `ShowStartupMessageInline`.
inline constexpr size_t kMessageAtCursor = 1;

enum class SelectionKind : uint8_t {
  kOrdinary = 0,
  kDimmed = 1,   // Shown, but passed over.
  kKeyOnly = 2,  // Not shown; its key chooses it.
  kExit = 3,     // Not shown; its key, in place of Escape, cancels the pop-up.
};

// These two cannot name an entry's text: the first draws a line, the second makes the entry key-only.
inline constexpr uint16_t kSelectionSeparatorId = 0;
inline constexpr uint16_t kSelectionKeyOnlyId = 1;

// Runs when its entry is chosen, and the pop-up stays open. It may change the entries. `index` counts in the list as
// shown, where key-only and exit entries come last; `value` is null.
using SelectionCallback = void(EFIAPI*)(void* context, void* list, uint16_t* index, void* value);

struct SelectionEntry {
  uint16_t string_id = 0;  // Also the entry's identity.
  KeyEntry shortcut{};
  SelectionCallback callback = nullptr;
  void* context = nullptr;
  SelectionKind kind = SelectionKind::kOrdinary;
};
static_assert(offsetof(SelectionEntry, shortcut) == 4 && offsetof(SelectionEntry, callback) == 16);
static_assert(offsetof(SelectionEntry, kind) == 32 && sizeof(SelectionEntry) == 40);

// Any other value filters nothing. The first three let punctuation through.
enum class TextFilter : uint8_t { kNone = 0, kDigits = 1, kLetters = 2, kLettersAndDigits = 3, kCheckFunction = 4 };

struct TextBoxField {
  uint16_t label_id = 0;
  uint8_t max_length = 0;
  TextFilter filter = TextFilter::kNone;
  Boolean hidden = false;
  char16_t* buffer = nullptr;  // Room for `max_length` + 1 characters: the initial text in, the entered text out.
};
static_assert(offsetof(TextBoxField, hidden) == 4 && offsetof(TextBoxField, buffer) == 8 && sizeof(TextBoxField) == 16);

// Whether `character` may be appended to `text`, which is that of field number `field`.
using CharacterCheck = Boolean(EFIAPI*)(uint16_t field, char16_t character, const char16_t* text);

struct StartupServicesProtocol {
  static constexpr Guid kGuid = "8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF"_guid;

  Status(EFIAPI* RunStartupFlow)();
  Status(EFIAPI* ShowStartupMessage)(const char16_t* text);
  Status(EFIAPI* ShowStartupMessageInline)(const char16_t* text, size_t mode);
  Status(EFIAPI* DrawStartupTextAt)(const char16_t* text, size_t x, size_t y, size_t position_code, uint32_t foreground,
                                    uint32_t background);
  Status(EFIAPI* StartupMessageBox)(const char16_t* title, const char16_t* text, uint8_t type, uint8_t* answer);
  Status(EFIAPI* SwitchToTextStartupScreen)();
  Status(EFIAPI* SetStartupCursorPosition)(size_t column, size_t row);
  Status(EFIAPI* GetStartupCursorPosition)(size_t* column, size_t* row);
  Status(EFIAPI* StartProgressBar)(size_t x, size_t y, size_t width, size_t height, size_t steps);
  Status(EFIAPI* AdvanceProgressBar)();
  StartupPhase(EFIAPI* GetStartupPhase)();
  Status(EFIAPI* StartupTimedInfoBox)(const char16_t* title, const char16_t* text, size_t seconds, Event* timer);
  Status(EFIAPI* SetStartupTextAttribute)(uint8_t attribute);
  Status(EFIAPI* StartupSelectionPopup)(HiiHandle strings, uint16_t title_id, uint16_t help_id, SelectionEntry* entries,
                                        size_t count, uint16_t* selection);
  // `options` are string ids of the driver's own package.
  Status(EFIAPI* StartupOptionBox)(const char16_t* title, const char16_t* message, const char16_t* footer,
                                   uint32_t flags, uint8_t type, const uint16_t* options, uint16_t option_count,
                                   const KeyEntry* keys, uint16_t key_count, uint8_t* answer, KeyEntry* key);
  Status(EFIAPI* StartupProgressBox)(ProgressBoxOperation operation, const char16_t* title, const char16_t* message,
                                     const char16_t* footer, size_t percentage, void** box, KeyEntry* key);
  Status(EFIAPI* GetStartupTextAttribute)(uint8_t* attribute);
  Status(EFIAPI* StartupTextEntryBox)(HiiHandle strings, uint16_t title_id, TextBoxField* fields, uint16_t count,
                                      CharacterCheck check);

  // The size of the text screen in cells.
  size_t screen_rows;
  size_t screen_columns;
};
static_assert(offsetof(StartupServicesProtocol, screen_rows) == 18 * sizeof(void*));
static_assert(sizeof(StartupServicesProtocol) == 160);

}  // namespace velk::efi
