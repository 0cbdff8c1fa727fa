// The Human Interface Infrastructure: package lists, the protocols that store and render them, and the protocols
// through which a form browser and the drivers behind the forms exchange settings. IFR opcodes are in uefi/ifr.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/graphics_output.h"
#include "uefi/status.h"
#include "uefi/types.h"

namespace velk::efi {

using HiiHandle = void*;
using StringId = uint16_t;
using QuestionId = uint16_t;
using FormId = uint16_t;

// ---- Packages ----

enum class HiiPackageType : uint8_t {
  kAll = 0x00,
  kGuid = 0x01,
  kForms = 0x02,
  kStrings = 0x04,
  kFonts = 0x05,
  kImages = 0x06,
  kSimpleFonts = 0x07,
  kDevicePath = 0x08,
  kKeyboardLayout = 0x09,
  kEnd = 0xDF,
};

// Opens every package; the length counts the header too.
struct HiiPackageHeader {
  uint8_t length_bytes[3];
  HiiPackageType type;

  static constexpr HiiPackageHeader Of(HiiPackageType type, uint32_t length) {
    return {{static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length >> 16)},
            type};
  }
  constexpr uint32_t length() const { return length_bytes[0] | length_bytes[1] << 8 | length_bytes[2] << 16; }
};
static_assert(sizeof(HiiPackageHeader) == 4);

// Followed by the packages, of which the last has the type kEnd. The length counts the header too.
struct HiiPackageListHeader {
  // LoadImage installs the list of an image's "HII" resource on the image handle under this protocol.
  static constexpr Guid kGuid = "6A1EE763-D47A-43B4-AABE-EF1DE2AB56FC"_guid;

  Guid list_guid;
  uint32_t length;
};
static_assert(sizeof(HiiPackageListHeader) == 20);

#pragma pack(push, 1)
// Followed by the terminated ASCII language code; the string blocks start at `string_info_offset`.
struct HiiStringPackageHeader {
  HiiPackageHeader header;
  uint32_t header_size;
  uint32_t string_info_offset;
  char16_t language_window[16];
  StringId language_name;
};
static_assert(sizeof(HiiStringPackageHeader) == 46);
#pragma pack(pop)

enum class HiiStringBlock : uint8_t {
  kEnd = 0x00,
  kStringScsu = 0x10,
  kStringUcs2 = 0x14,
  kDuplicate = 0x20,
  kSkip2 = 0x21,
  kSkip1 = 0x22,
};

inline constexpr size_t kGlyphWidth = 8;
inline constexpr size_t kGlyphHeight = 19;

// Followed by the narrow glyphs, then the wide ones.
struct HiiSimpleFontPackageHeader {
  HiiPackageHeader header;
  uint16_t narrow_glyph_count;
  uint16_t wide_glyph_count;
};

struct NarrowGlyph {
  char16_t character;
  uint8_t attributes;
  uint8_t rows[kGlyphHeight];
};
static_assert(sizeof(NarrowGlyph) == 22);

struct WideGlyph {
  static constexpr uint8_t kWideAttribute = 0x02;

  char16_t character;
  uint8_t attributes;
  uint8_t left_rows[kGlyphHeight];
  uint8_t right_rows[kGlyphHeight];
  uint8_t padding[3];
};
static_assert(sizeof(WideGlyph) == 44);

// ---- Database ----

enum class HiiNotifyType : size_t { kNewPack = 1, kRemovePack = 2, kExportPack = 4, kAddPack = 8 };

using HiiDatabaseNotify = Status(EFIAPI*)(HiiPackageType type, const Guid* package_guid,
                                          const HiiPackageHeader* package, HiiHandle handle, HiiNotifyType event);

struct HiiDatabaseProtocol {
  static constexpr Guid kGuid = "EF9FC172-A1B2-4693-B327-6D32FC416042"_guid;
  using Self = const HiiDatabaseProtocol;

  Status(EFIAPI* NewPackageList)(Self* self, const HiiPackageListHeader* list, Handle driver, HiiHandle* handle);
  Status(EFIAPI* RemovePackageList)(Self* self, HiiHandle handle);
  Status(EFIAPI* UpdatePackageList)(Self* self, HiiHandle handle, const HiiPackageListHeader* list);
  Status(EFIAPI* ListPackageLists)(Self* self, HiiPackageType type, const Guid* package_guid, size_t* byte_size,
                                   HiiHandle* handles);
  Status(EFIAPI* ExportPackageLists)(Self* self, HiiHandle handle, size_t* size, HiiPackageListHeader* buffer);
  Status(EFIAPI* RegisterPackageNotify)(Self* self, HiiPackageType type, const Guid* package_guid,
                                        HiiDatabaseNotify notify, HiiNotifyType event, Handle* registration);
  Status(EFIAPI* UnregisterPackageNotify)(Self* self, Handle registration);
  Status(EFIAPI* FindKeyboardLayouts)(Self* self, uint16_t* byte_size, Guid* layouts);
  Status(EFIAPI* GetKeyboardLayout)(Self* self, const Guid* layout_guid, uint16_t* size, void* layout);
  Status(EFIAPI* SetKeyboardLayout)(Self* self, const Guid* layout_guid);
  Status(EFIAPI* GetPackageListHandle)(Self* self, HiiHandle handle, Handle* driver);
};

// ---- Strings and fonts ----

struct FontInfo {
  uint32_t style;
  uint16_t size;
  char16_t name[1];
};

struct HiiStringProtocol {
  static constexpr Guid kGuid = "0FD96974-23AA-4CDC-B9CB-98D17750322A"_guid;
  using Self = const HiiStringProtocol;

  Status(EFIAPI* NewString)(Self* self, HiiHandle handle, StringId* id, const char* language,
                            const char16_t* language_name, const char16_t* text, const FontInfo* font);
  Status(EFIAPI* GetString)(Self* self, const char* language, HiiHandle handle, StringId id, char16_t* text,
                            size_t* byte_size, FontInfo** font);
  Status(EFIAPI* SetString)(Self* self, HiiHandle handle, StringId id, const char* language, const char16_t* text,
                            const FontInfo* font);
  Status(EFIAPI* GetLanguages)(Self* self, HiiHandle handle, char* languages, size_t* size);
  Status(EFIAPI* GetSecondaryLanguages)(Self* self, HiiHandle handle, const char* primary, char* languages,
                                        size_t* size);
};

struct FontDisplayInfo {
  // Bits of `mask`: take the system's font, size, style or colours instead of those given here.
  static constexpr uint32_t kSystemFont = 0x01;
  static constexpr uint32_t kSystemSize = 0x02;
  static constexpr uint32_t kSystemStyle = 0x04;
  static constexpr uint32_t kSystemForeground = 0x10;
  static constexpr uint32_t kSystemBackground = 0x20;

  BltPixel foreground;
  BltPixel background;
  uint32_t mask;
  FontInfo font;
};
static_assert(sizeof(FontDisplayInfo) == 20);

struct ImageOutput {
  uint16_t width;
  uint16_t height;
  BltPixel* bitmap;  // With kHiiDirectToScreen this is the graphics output protocol instead.
};

struct HiiRowInfo {
  size_t start_index;
  size_t end_index;
  size_t line_height;
  size_t line_width;
  size_t baseline_offset;
};

inline constexpr uint32_t kHiiOutClip = 0x01;
inline constexpr uint32_t kHiiOutWrap = 0x02;
inline constexpr uint32_t kHiiOutTransparent = 0x10;
inline constexpr uint32_t kHiiIgnoreIfNoGlyph = 0x20;
inline constexpr uint32_t kHiiIgnoreLineBreak = 0x40;
inline constexpr uint32_t kHiiDirectToScreen = 0x80;

struct HiiFontProtocol {
  static constexpr Guid kGuid = "E9CA4775-8657-47FC-97E7-7ED65A084324"_guid;
  using Self = const HiiFontProtocol;

  Status(EFIAPI* StringToImage)(Self* self, uint32_t flags, const char16_t* text, const FontDisplayInfo* look,
                                ImageOutput** image, size_t x, size_t y, HiiRowInfo** rows, size_t* row_count,
                                size_t* columns);
  Status(EFIAPI* StringIdToImage)(Self* self, uint32_t flags, HiiHandle handle, StringId id, const char* language,
                                  const FontDisplayInfo* look, ImageOutput** image, size_t x, size_t y,
                                  HiiRowInfo** rows, size_t* row_count, size_t* columns);
  Status(EFIAPI* GetGlyph)(Self* self, char16_t character, const FontDisplayInfo* look, ImageOutput** image,
                           size_t* baseline);
  Status(EFIAPI* GetFontInfo)(Self* self, void** position, const FontDisplayInfo* wanted, FontDisplayInfo** found,
                              const char16_t* text);
};

// ---- Configuration ----

// Every `results` and `config` string handed out is pool memory that the caller frees.
struct HiiConfigRoutingProtocol {
  static constexpr Guid kGuid = "587E72D7-CC50-4F79-8209-CA291FC1A10F"_guid;
  using Self = const HiiConfigRoutingProtocol;

  Status(EFIAPI* ExtractConfig)(Self* self, const char16_t* request, const char16_t** progress, char16_t** results);
  Status(EFIAPI* ExportConfig)(Self* self, char16_t** results);
  Status(EFIAPI* RouteConfig)(Self* self, const char16_t* configuration, const char16_t** progress);
  Status(EFIAPI* BlockToConfig)(Self* self, const char16_t* request, const void* block, size_t block_size,
                                char16_t** config, const char16_t** progress);
  Status(EFIAPI* ConfigToBlock)(Self* self, const char16_t* response, void* block, size_t* block_size,
                                const char16_t** progress);
  Status(EFIAPI* GetAltConfig)(Self* self, const char16_t* response, const Guid* guid, const char16_t* name,
                               const void* device_path, const uint16_t* default_id, char16_t** results);
};

enum class BrowserAction : size_t {
  kChanging = 0,
  kChanged = 1,
  kRetrieve = 2,
  kFormOpen = 3,
  kFormClose = 4,
  kDefaultStandard = 0x1000,
  kDefaultManufacturing = 0x1001,
};

enum class BrowserActionRequest : size_t {
  kNone = 0,
  kReset = 1,
  kSubmit = 2,
  kExit = 3,
  kFormSubmitExit = 4,
  kFormDiscardExit = 5,
  kFormApply = 6,
  kFormDiscard = 7,
};

// The least room behind the `value` of a callback: that of its largest fixed member, a reference.
inline constexpr size_t kCallbackValueSize = 22;

struct HiiConfigAccessProtocol {
  static constexpr Guid kGuid = "330D4706-F2A0-4E4F-A369-B66FA8D54385"_guid;
  using Self = const HiiConfigAccessProtocol;

  Status(EFIAPI* ExtractConfig)(Self* self, const char16_t* request, const char16_t** progress, char16_t** results);
  Status(EFIAPI* RouteConfig)(Self* self, const char16_t* configuration, const char16_t** progress);
  // `type` is an IFR value type and says how to read `value`.
  Status(EFIAPI* Callback)(Self* self, BrowserAction action, QuestionId question, uint8_t type, void* value,
                           BrowserActionRequest* request);
};

struct ScreenDescriptor {
  size_t left_column;
  size_t right_column;
  size_t top_row;
  size_t bottom_row;
};

struct FormBrowser2Protocol {
  static constexpr Guid kGuid = "B9D4C360-BCFB-4F9B-9298-53C136982258"_guid;
  using Self = const FormBrowser2Protocol;

  Status(EFIAPI* SendForm)(Self* self, const HiiHandle* handles, size_t handle_count, const Guid* form_set, FormId form,
                           const ScreenDescriptor* screen, BrowserActionRequest* request);
  Status(EFIAPI* BrowserCallback)(Self* self, size_t* byte_size, char16_t* data, Boolean retrieve,
                                  const Guid* variable_guid, const char16_t* variable_name);
};

// Form-set classes, and the form set in which a driver offers to mend an unhealthy controller.
inline constexpr Guid kPlatformSetupFormSetGuid = "93039971-8545-4B04-B45E-32EB8326040E"_guid;
inline constexpr Guid kDriverHealthFormSetGuid = "F22FC20C-8CF4-45EB-8E06-AD4E50B95DD3"_guid;
inline constexpr Guid kUserCredentialFormSetGuid = "337F4407-5AEE-4B83-B2A7-4EADCA3088CD"_guid;

}  // namespace velk::efi
