// Logs what the firmware's own HII database, font and configuration routing make of the compiled resources.
#include "platform/image_main.h"

#include "base/format.h"
#include "board/board.h"
#include "board/qemu_loader.h"
#include "board/setup/setup_forms.h"
#include "board/setup/stores.h"
#include "embedded/firmware_volume.h"
#include "platform/debug.h"
#include "platform/device_path.h"
#include "platform/firmware.h"
#include "platform/pool.h"
#include "platform/protocols.h"
#include "resources/board_ids.h"
#include "resources/string_ids.h"

namespace velk {
namespace {

// The log carries only ASCII.
std::u16string Hex(Bytes bytes) {
  std::u16string text;
  for (std::byte byte : bytes) text += Format(u"%02x", std::to_integer<uint8_t>(byte));
  return text;
}

// A second copy of the driver's package list, from the image that carries one.
Result<efi::HiiHandle> AddDriverStrings() {
  auto* database = TRY(LocateProtocol<efi::HiiDatabaseProtocol>());
  const efi::Handle image = HandlesWith(efi::HiiPackageListHeader::kGuid).back();
  const efi::Handle owner = TRY(InstallInterface("4C9A17E3-85B2-4D60-9F3E-D1706A2BC854"_guid, nullptr));
  efi::HiiHandle handle = nullptr;
  TRY(database->NewPackageList(database, TRY(HandleProtocol<efi::HiiPackageListHeader>(image)), owner, &handle));
  return handle;
}

Result<std::u16string> ReadString(efi::HiiHandle handle, efi::StringId id, const char* language) {
  auto* hii = TRY(LocateProtocol<efi::HiiStringProtocol>());
  const Buffer text = TRY(ReadSized([&](size_t* size, void* data) {
    return hii->GetString(hii, language, handle, id, static_cast<char16_t*>(data), size, nullptr);
  }));
  return TextFromBytes(text);
}

// Every text of one language as the firmware reads it back, as a checksum over each found id and its text, and their
// number. The driver has fewer strings than this.
constexpr efi::StringId kLastIdLooked = 2048;

Status LogAllTexts(efi::HiiHandle handle) {
  for (const char* language : board::kLanguages) {
    std::u16string texts;
    size_t count = 0;
    for (efi::StringId id = 1; id <= kLastIdLooked; ++id) {
      const auto text = ReadString(handle, id, language);
      if (!text) continue;
      texts += char16_t{id};
      texts += *text;
      texts += u'\0';
      ++count;
    }
    const Bytes bytes = TextBytes(texts);
    uint32_t checksum = 0;
    TRY(BootServices().CalculateCrc32(bytes.data(), bytes.size(), &checksum));
    DebugPrint(u"texts %a %08x %d", language, checksum, count);
  }
  return Status::kSuccess;
}

// A text beyond ASCII written over a placeholder, which keeps the wide form, read back.
Status LogRewrittenText(efi::HiiHandle handle, efi::StringId id) {
  auto* hii = TRY(LocateProtocol<efi::HiiStringProtocol>());
  constexpr std::u16string_view kText = u"3,60 GHz \u2192 45 \u00b0C";
  for (const char* language : board::kLanguages) {
    TRY(hii->SetString(hii, handle, id, language, std::u16string{kText}.c_str(), nullptr));
    DebugPrint(u"rewritten %a %s", language, Hex(TextBytes(TRY(ReadString(handle, id, language)))));
  }
  return Status::kSuccess;
}

Status LogString(const char* owner, efi::HiiHandle handle, efi::StringId id) {
  for (const char* language : board::kLanguages) {
    DebugPrint(u"%a %a %s", owner, language, Hex(TextBytes(TRY(ReadString(handle, id, language)))));
  }
  return Status::kSuccess;
}

Status LogGlyphWidth(char16_t character) {
  auto* font = TRY(LocateProtocol<efi::HiiFontProtocol>());
  PoolPtr<efi::ImageOutput> glyph;
  const Status status = font->GetGlyph(font, character, nullptr, std::out_ptr(glyph), nullptr);
  DebugPrint(u"glyph %x: %d", uint16_t{character}, status == Status::kSuccess ? glyph->width : 0);
  return status;
}

Result<std::u16string> RequestFor(const board::Place& place) {
  auto* database = TRY(LocateProtocol<efi::HiiDatabaseProtocol>());
  efi::Handle driver = nullptr;
  TRY(database->GetPackageListHandle(database, board::SetupFormsHandle(), &driver));
  std::u16string name;
  for (char16_t character : place.variable.name) name += Format(u"%04x", uint16_t{character});
  return Format(u"GUID=%s&NAME=%s&PATH=%s&OFFSET=%x&WIDTH=%x", Hex(BytesOf(place.variable.vendor)), name,
                Hex(TRY(DevicePath::OfHandle(driver)).bytes()), place.offset, place.width);
}

Status ReadAndChangeSetting() {
  auto* routing = TRY(LocateProtocol<efi::HiiConfigRoutingProtocol>());
  const std::u16string request = TRY(RequestFor(board::places::kReceiveBuffer));
  const char16_t* progress = nullptr;
  PoolPtr<char16_t> response;
  TRY(routing->ExtractConfig(routing, request.c_str(), &progress, std::out_ptr(response)));
  const std::u16string_view text = response.get();
  DebugPrint(u"setting %s", text.substr(text.find(u"VALUE="), std::u16string_view{u"VALUE=0000"}.size()));
  return routing->RouteConfig(routing, (request + u"&VALUE=0200").c_str(), &progress);
}

// Routing reads the forms to answer, so this is also its verdict on them.
Status ExtractEveryStore() {
  auto* routing = TRY(LocateProtocol<efi::HiiConfigRoutingProtocol>());
  for (const board::Store& store : board::Stores()) {
    if (store.is_efi_store || store.size == 0) continue;
    const char16_t* progress = nullptr;
    PoolPtr<char16_t> response;
    TRY(routing->ExtractConfig(routing, TRY(RequestFor({store.variable, 0, store.size})).c_str(), &progress,
                               std::out_ptr(response)));
  }
  return Status::kSuccess;
}

Status ReadAndSaveTimeout() {
  constexpr Guid kSettingsSaved = "D84BEFF0-159A-4B60-9AB9-AC5C474BD3B1"_guid;
  DebugPrint(u"time-out %d", TRY(ReadVariableAs<uint16_t>({u"Timeout"})));
  TRY(WriteVariable({u"Timeout"}, efi::kPersistentRuntime, BytesOf(uint16_t{7})));
  SignalEventGroup(kSettingsSaved);
  return Status::kSuccess;
}

Status CheckResources() {
  TRY(LogString("board", board::SetupFormsHandle(), board::strings::kExit));
  const efi::HiiHandle driver = TRY(AddDriverStrings());
  TRY(LogString("driver", driver, strings::kYes));
  TRY(LogAllTexts(driver));
  TRY(LogRewrittenText(driver, strings::kCpuFrequencyValue));
  for (char16_t character : {u'Д', u'是', u'예'}) TRY(LogGlyphWidth(character));
  DebugPrint(u"languages %a", AsciiFromBytes(TRY(ReadVariable({u"PlatformLangCodes"}))));
  DebugPrint(u"indications %r",
             WriteVariable({u"OsIndicationsSupported"}, efi::kVolatileRuntime, BytesOf(uint64_t{1})));
  TRY(ExtractEveryStore());
  TRY(ReadAndSaveTimeout());
  return ReadAndChangeSetting();
}

}  // namespace

Status ImageMain(efi::Handle image, efi::SystemTable* system_table) {
  TRY(board::PrepareQemu(image, *system_table, embedded::FirmwareVolume()));
  TRY(board::BringUpBoard(image, *system_table));
  DebugPrint(u"resources checked: %r", CheckResources());
  for (;;) asm("hlt");
}

}  // namespace velk
