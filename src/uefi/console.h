// The text console and the standard pointer: keys in, characters out.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

enum class ScanCode : uint16_t {
  kNone = 0x00,
  kUp,
  kDown,
  kRight,
  kLeft,
  kHome,
  kEnd,
  kInsert,
  kDelete,
  kPageUp,
  kPageDown,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kEscape,
};

inline constexpr char16_t kCharBackspace = 0x08;
inline constexpr char16_t kCharTab = 0x09;
inline constexpr char16_t kCharEnter = 0x0D;

struct InputKey {
  ScanCode scan_code;
  char16_t character;

  friend constexpr bool operator==(const InputKey&, const InputKey&) = default;
};

inline constexpr uint32_t kShiftStateValid = 0x80000000;
inline constexpr uint32_t kRightShift = 0x001;
inline constexpr uint32_t kLeftShift = 0x002;
inline constexpr uint32_t kRightControl = 0x004;
inline constexpr uint32_t kLeftControl = 0x008;
inline constexpr uint32_t kRightAlt = 0x010;
inline constexpr uint32_t kLeftAlt = 0x020;
inline constexpr uint32_t kRightLogo = 0x040;
inline constexpr uint32_t kLeftLogo = 0x080;
inline constexpr uint32_t kMenuKey = 0x100;
inline constexpr uint32_t kSysRequest = 0x200;

inline constexpr uint8_t kToggleStateValid = 0x80;
inline constexpr uint8_t kScrollLock = 0x01;
inline constexpr uint8_t kNumLock = 0x02;
inline constexpr uint8_t kCapsLock = 0x04;

struct KeyData {
  InputKey key;
  uint32_t shift_state;
  uint8_t toggle_state;
};
static_assert(sizeof(KeyData) == 12);

struct SimpleTextInputProtocol {
  static constexpr Guid kGuid = "387477C1-69C7-11D2-8E39-00A0C969723B"_guid;

  Status(EFIAPI* Reset)(SimpleTextInputProtocol* self, Boolean extended);
  Status(EFIAPI* ReadKeyStroke)(SimpleTextInputProtocol* self, InputKey* key);
  Event wait_for_key;
};

using KeyNotify = Status(EFIAPI*)(KeyData* key);

struct SimpleTextInputExProtocol {
  static constexpr Guid kGuid = "DD9E7534-7762-4698-8C14-F58517A625AA"_guid;

  Status(EFIAPI* Reset)(SimpleTextInputExProtocol* self, Boolean extended);
  Status(EFIAPI* ReadKeyStrokeEx)(SimpleTextInputExProtocol* self, KeyData* key);
  Event wait_for_key;
  Status(EFIAPI* SetState)(SimpleTextInputExProtocol* self, const uint8_t* toggle_state);
  Status(EFIAPI* RegisterKeyNotify)(SimpleTextInputExProtocol* self, const KeyData* key, KeyNotify notify,
                                    void** registration);
  Status(EFIAPI* UnregisterKeyNotify)(SimpleTextInputExProtocol* self, void* registration);
};

// In console text, these switch the following characters to one cell or to two.
inline constexpr char16_t kNarrowCharacters = 0xFFF0;
inline constexpr char16_t kWideCharacters = 0xFFF1;

struct SimpleTextOutputMode {
  int32_t max_mode;
  int32_t mode;
  int32_t attribute;
  int32_t cursor_column;
  int32_t cursor_row;
  Boolean cursor_visible;
};

struct SimpleTextOutputProtocol {
  static constexpr Guid kGuid = "387477C2-69C7-11D2-8E39-00A0C969723B"_guid;

  Status(EFIAPI* Reset)(SimpleTextOutputProtocol* self, Boolean extended);
  Status(EFIAPI* OutputString)(SimpleTextOutputProtocol* self, const char16_t* text);
  Status(EFIAPI* TestString)(SimpleTextOutputProtocol* self, const char16_t* text);
  Status(EFIAPI* QueryMode)(SimpleTextOutputProtocol* self, size_t mode, size_t* columns, size_t* rows);
  Status(EFIAPI* SetMode)(SimpleTextOutputProtocol* self, size_t mode);
  Status(EFIAPI* SetAttribute)(SimpleTextOutputProtocol* self, size_t attribute);
  Status(EFIAPI* ClearScreen)(SimpleTextOutputProtocol* self);
  Status(EFIAPI* SetCursorPosition)(SimpleTextOutputProtocol* self, size_t column, size_t row);
  Status(EFIAPI* EnableCursor)(SimpleTextOutputProtocol* self, Boolean visible);
  SimpleTextOutputMode* mode;
};

struct SimplePointerMode {
  uint64_t resolution_x;
  uint64_t resolution_y;
  uint64_t resolution_z;
  Boolean left_button;
  Boolean right_button;
};

struct SimplePointerState {
  int32_t relative_x;
  int32_t relative_y;
  int32_t relative_z;
  Boolean left_button;
  Boolean right_button;
};

struct SimplePointerProtocol {
  static constexpr Guid kGuid = "31878C87-0B75-11D5-9A4F-0090273FC14D"_guid;

  Status(EFIAPI* Reset)(SimplePointerProtocol* self, Boolean extended);
  Status(EFIAPI* GetState)(SimplePointerProtocol* self, SimplePointerState* state);
  Event wait_for_input;
  SimplePointerMode* mode;
};

}  // namespace velk::efi
